#pragma once
// The player of the person holding this device. In the simulation it is a
// player like any other; what it adds is the bridge to this device's screen:
// the joystick whose direction becomes the hero's movement input (through the
// operations the frame exchange sends, never directly), the card bar, the
// place zone around the hero and the local status panel.
//
// Headless there are no views: every view call is guarded, and the player is
// still registered with the frame exchange as the local player, so that its
// operations (scripted ones included) and its result record flow as in a
// windowed client.

#include <memory>
#include <vector>

#include "battle/exchange/LocalPlayerLink.h"
#include "battle/players/Player.h"

namespace HotFix_Common {

class BattleCardUI;
class BattlePlayerPlaceZone;
class BattlePlayerStatus;
class JoystickView;

class PlayerLocal : public Player, public LocalPlayerLink {
 public:
  PlayerLocal(int playerId, int index);
  ~PlayerLocal() override;

  std::unique_ptr<JoystickView> m_joystick;
  std::vector<std::unique_ptr<BattleCardUI>> m_cardUiList;  // left to right as made
  std::unique_ptr<BattlePlayerPlaceZone> m_placeZone;        // on the current hero
  BattleCardUI* m_selectedCardUI = nullptr;
  SceneObjectHandle m_imageCardDesc;
  SceneObjectHandle m_textCardDesc;
  std::unique_ptr<BattlePlayerStatus> battlePlayerStatus;
  JoystickVector m_v2Joystick;  // a unit vector or (0, 0)

  JoystickView* joystick() const { return m_joystick.get(); }
  BattleCardUI* SelectedCardUI() const { return m_selectedCardUI; }

  // --- overrides, in slot order ---
  void OnInit() override;
  void updateLogic(Fix64 dt) override;
  void HeroRespawn() override;
  void ShowDrawCard(CardData* card) override;
  void OnHeroDie() override;

  // The stored direction while the hero is alive and can move, else (0, 0).
  JoystickVector JoystickPosition() const override;
  // The joystick's value change: a deflection longer than 0.00001 while the
  // hero can move is stored as a unit vector; anything else as (0, 0).
  void OnJoystickValueChanged(float x, float y);

  // Every rendered frame: each slot shows its hand entry, draggable when the
  // energy pays for it.
  void ShowCardList();
  void SetSelectedCard(BattleCardUI* card);
  void ShowPlaceZone(CardType type);
  void HidePlaceZone();
  void ChangePlaceZone(bool inRange);
  // True without a zone or while it is shown.
  bool PlaceZoneVisible() const;

  // --- what the frame exchange reads ---
  bool HasLivingHero() const override { return Player::HasLivingHero(); }
  std::int64_t GetStatus() const override { return Player::GetStatus(); }
  std::string GetData() const override { return Player::GetData(); }

 private:
  // Expires with the player: a view that arrives after the battle is gone
  // finds no player to call.
  std::shared_ptr<bool> m_alive;
  void onJoystickLoaded(SceneObjectHandle object);
  void onCardTemplateLoaded(SceneObjectHandle cardList, SceneObjectHandle cardTemplate);
};

}  // namespace HotFix_Common
