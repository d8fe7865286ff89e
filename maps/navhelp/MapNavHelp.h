#pragma once
// The guided first battle (adventure map catalogue 99): a fixed script of
// steps that teaches moving the leader hero, picking up an energy crystal
// and a hero chest, placing a card on the summoning tower and around the
// hero, and fighting a computer enemy inside a shrinking poison ring; it
// ends with a congratulation prompt and the win canvas.
//
// The step machine runs in the map rule of every logic frame. Each prompt
// chain pauses the battle (no logic frames) until the player has dismissed
// its last prompt. The tutorial is single-player and local: its progress
// also waits on the pointer objects' loads (steps 1 and 16 measure only once
// the marker exists), so it is replayed alike only where the loads end alike
// (the headless objects load at once, which tests and the runner use).
//
// Split: the map's operations and the step machine (MapNavHelp.cpp), the
// prompt chains and their callbacks (MapNavHelpPrompts.cpp), the spawns,
// pointers and the ring (MapNavHelpSpawns.cpp).

#include <functional>
#include <memory>
#include <string>

#include "maps/MapObject.h"
#include "maps/navhelp/NavHelpObjects.h"

namespace HotFix_Common {

class Player;
class UnitArsenalTower;
class UnitHero;
class UnitTreasure;

class MapNavHelp : public MapObject {
 public:
  // Script ids.
  static constexpr int kTowerUnitId = 2003;
  static constexpr int kEnergyCrystalId = 4004;
  static constexpr int kHeroChestId = 4001;
  static constexpr int kCardChestId = 4002;
  static constexpr int kTowerCardId = 628;
  static constexpr int kEnemyCardId = 634;
  // The step the final prompt leaves the script at.
  static constexpr int kLastStep = 17;

  explicit MapNavHelp(const MapInfo& mapInfo = MapInfo());
  // Drops the prompt on screen: its callbacks would reach a gone map.
  ~MapNavHelp() override;

  // --- fields ---
  int m_step = 0;
  Vector3f m_location1{-5, 0, -0.5f};  // first move target
  Vector3f m_location2{3, 0, -2};      // the hero chest
  Vector3f m_location3{-0.5f, 0, -5};  // the summoning tower
  Vector3f m_location4{0, 0, 0};       // centre of the poison-ring step
  Vector3f m_location5{0, 0, 0};       // the energy crystal's marker
  NavObject m_indicator = 0;           // "LocationIndicator"
  NavObject m_circle = 0;              // "Circle" round the joystick
  NavObject m_finger = 0;              // "Finger" over a unit
  NavObject m_finger2 = 0;             // "FingerUI" over the HUD
  NavObject m_routeArrow = 0;          // "ArrowRenderer3"
  UnitTreasure* m_treasure = nullptr;  // the hero chest
  UnitArsenalTower* m_tower = nullptr;
  Player* m_player2 = nullptr;  // the computer enemy, once made
  NavObject m_taskTips = 0;     // "TaskTips"
  NavObject m_taskText = 0;     // its child "Text"
  NavObject m_winCanvas = 0;    // "BattleWinSceneCanvas", once shown

  int Step() const { return m_step; }
  // The final prompt was dismissed and the win canvas is on screen.
  bool Finished() const { return m_winCanvas != 0; }
  bool FinalPromptShown() const { return m_finalShown; }

  // --- the replaced operations of the map, in slot order ---
  void OnBattleInit() override;
  // Before step 13 only a card a summoning tower takes may be placed; any
  // other drop is refused with the image tip "bt_tips_4".
  bool OnPlayerPlaceCardBegin(Player* maker, CardData* card, Fix64 x, Fix64 y) override;
  void OnLogic() override;
  // The treasure side and its summoning tower.
  void OnBattleInited() override;
  // A side all dead: the final prompt (once); the tutorial never ends the
  // game itself.
  void OnHeroDie(UnitHero* hero) override;
  bool IsHeroEnableStrength() override { return true; }
  PickCheckResult CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max) override;

  // --- own operations ---
  void showNavHelp1();
  void showNavHelp2();
  void showNavHelp3();
  void showNavHelp4();
  void showNavHelp5();
  void showNavHelp6();
  void showNavHelp7();
  void showNavHelp8();
  void showNavHelp9();
  void Resume();
  void CreateEnergy();
  void CreateTreasure();
  void CreateEnemy();
  // The enemy's seat, built in code: one card (634), computer-controlled.
  static Packet::PlayerPacket EnemyPacket();
  void AddCard(int cardId);
  void SetTaskText(const std::string& text);
  void ShowTask();
  void HideTask();
  // The tutorial is left (the battle screen's close button): the final prompt.
  void CloseTraining() { showNavHelp9(); }

  // The local player and its hero (none headless without a person seat).
  static Player* LocalPlayer();

 private:
  void Callback1();
  void Callback2();
  void Callback3() { markerWithArrow(m_location2, "Arrow2"); }
  void Callback4() { markerWithArrow(m_location5, "Arrow3"); }
  void Callback5();
  void Callback6();
  void Callback7();
  void Callback8();
  void Callback9();
  void Callback10();
  void Callback11() { markerWithArrow(m_location1, "Arrow1"); }
  void Callback12();

  // The pointers.
  void markerWithArrow(const Vector3f& location, const std::string& arrowName);
  void clearMarker();
  void clearHudFinger();
  void destroyFinger();
  void fingerOverUnit(const BattleUnitObject& unit, const Vector3f& local);
  void hudFinger(const std::string& parentPath, const Vector3f& local, const std::string& frame, float scale);
  void moveHudFinger(const std::string& parentPath, const Vector3f& local, const std::string& frame, float scale);
  // The hero is strictly closer than 1.5 to the location.
  static bool heroNear(const Vector3f& location);
  void tickRing();

  // A load's callback that does nothing once the map is gone.
  template <class F>
  std::function<void(NavObject)> guarded(F f) {
    return [alive = std::weak_ptr<int>(m_alive), f = std::move(f)](NavObject o) {
      if (!alive.expired()) f(o);
    };
  }

  bool m_finalShown = false;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace HotFix_Common
