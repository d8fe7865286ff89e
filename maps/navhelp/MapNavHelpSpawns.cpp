// The guided battle's spawns, its pointers, its task panel and its ring.

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerFactory.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/UnitTreasure.h"
#include "fixedpoint/Errors.h"
#include "maps/navhelp/MapNavHelp.h"

namespace HotFix_Common {
namespace {

NavHelpObjects& objects() { return *BattleServices::Current().navHelpObjects; }

// Takes the handle by reference and zeroes it, because a non-zero handle tells the other methods
// that the object is still on screen. A handle of 0 is accepted, so callers need not test first.
void destroy(NavObject& object) {
  if (object) objects().Destroy(object);
  object = 0;
}

// Returns null when the owner makes no unit; callers must allow for it.
BattleUnitObject* createOne(Player& owner, int unitId, const FixVector3& position) {
  UnitCreateParams ucp(unitId, CardType::none);
  ucp.position = position;
  const auto made = owner.createUnit(ucp, 1, nullptr, false);
  return made.empty() ? nullptr : made.front();
}

}  // namespace

// Does nothing while a marker is held, so clearMarker has to come between two targets. The arrow
// is loaded from inside the marker's callback, since it needs the marker's handle as its end
// point. Without a local hero the arrow gets its name but no positions.
void MapNavHelp::markerWithArrow(const Vector3f& location, const std::string& arrowName) {
  if (m_indicator) return;
  objects().Instantiate(NavBundle::UiBattle, "LocationIndicator", guarded([this, location, arrowName](NavObject marker) {
                          m_indicator = marker;
                          objects().SetWorldPosition(marker, location);
                          objects().SetName(marker, "indicator");
                          objects().Instantiate(
                              NavBundle::UiMainScenes, "ArrowRenderer3", guarded([this, arrowName](NavObject arrow) {
                                m_routeArrow = arrow;
                                objects().SetName(arrow, arrowName);
                                const Player* local = LocalPlayer();
                                if (const BattleUnitObject* hero = local ? local->heroUnit() : nullptr)
                                  objects().SetArrowPositions(arrow, *hero, m_indicator);
                              }));
                        }));
}

void MapNavHelp::clearMarker() {
  // The arrow goes first, as it was set up with the indicator's handle.
  destroy(m_routeArrow);
  destroy(m_indicator);
}

void MapNavHelp::clearHudFinger() { destroy(m_finger2); }

void MapNavHelp::destroyFinger() { destroy(m_finger); }

// Does not look whether m_finger is taken: CreateEnergy and CreateTreasure test it themselves, and
// step 9 comes after step 7 has destroyed the last one.
void MapNavHelp::fingerOverUnit(const BattleUnitObject& unit, const Vector3f& local) {
  objects().Instantiate(NavBundle::UiMainScenes, "Finger", guarded([this, &unit, local](NavObject finger) {
                          m_finger = finger;
                          objects().SetParentToUnit(finger, unit, local, 1);
                        }));
}

void MapNavHelp::hudFinger(const std::string& parentPath, const Vector3f& local, const std::string& frame,
                           float scale) {
  objects().Instantiate(NavBundle::UiMainScenes, "FingerUI",
                        guarded([this, parentPath, local, frame, scale](NavObject finger) {
                          // Must be set before the move, which returns at once while the handle is
                          // 0.
                          m_finger2 = finger;
                          moveHudFinger(parentPath, local, frame, scale);
                        }));
}

// Changes the parent and frame of the one HUD finger instead of making another. The scale applies
// to the frame; the parenting itself uses 1.
void MapNavHelp::moveHudFinger(const std::string& parentPath, const Vector3f& local, const std::string& frame,
                               float scale) {
  if (!m_finger2) return;
  objects().SetParent(m_finger2, objects().Find(parentPath), local, 1);
  objects().SetFrame(m_finger2, frame, scale);
}

void MapNavHelp::SetTaskText(const std::string& text) {
  if (m_taskText) objects().SetChildText(m_taskText, text);
}

// The panel is made once and afterwards only switched on, as HideTask switches it off without
// destroying it. Its handles therefore stay usable for later task texts.
void MapNavHelp::ShowTask() {
  if (m_taskTips) {
    objects().SetActive(m_taskTips, true);
    return;
  }
  objects().Instantiate(NavBundle::BattleMap, "TaskTips", guarded([this](NavObject tips) {
                          m_taskTips = tips;
                          objects().SetParent(tips, objects().Find("Canvas/gameTime"), {0, -200, 0}, 1);
                          m_taskText = tips;  // its child "Text" takes the task text
                          objects().SetActive(tips, true);
                        }));
}

void MapNavHelp::HideTask() {
  if (m_taskTips) objects().SetActive(m_taskTips, false);
}

// The record is made even without a treasure side; its unit is then null, which step 4 reads as
// already collected.
void MapNavHelp::CreateEnergy() {
  m_mtCenterEnergyBox = std::make_unique<MapTreasure>(kEnergyCrystalId, FixVector3::Zero, 60);
  if (m_player) m_mtCenterEnergyBox->m_unit = createOne(*m_player, kEnergyCrystalId, FixVector3::Zero);
  m_mtCenterEnergyBox->OrderPlayer = nullptr;
  if (!m_finger && m_mtCenterEnergyBox->m_unit) fingerOverUnit(*m_mtCenterEnergyBox->m_unit, {0.8f, 0.8f, 0});
  ++m_step;
}

// The chest stands at m_location2, the point Callback3 marks, so pointer and chest agree. The cast
// gives null for a unit of another class, and step 7 goes on only with a real chest that was
// killed.
void MapNavHelp::CreateTreasure() {
  if (!m_treasure && m_player)
    m_treasure = dynamic_cast<UnitTreasure*>(createOne(*m_player, kHeroChestId, FixVector3(m_location2)));
  if (!m_finger && m_treasure) fingerOverUnit(*m_treasure, {1, 1, 0});
  ++m_step;
}

Packet::PlayerPacket MapNavHelp::EnemyPacket() {
  Packet::PlayerPacket p;
  p.set_playerid(1);
  p.set_nickname("robot0");
  p.set_avatar("2");
  p.set_frame(1);
  p.set_race(3);
  // The same number as the troop CreateEnemy makes for this player.
  p.set_team(2);
  p.set_aiopen(1);
  p.set_base(2);
  p.set_energyfreq(100);
  p.set_arenaladder(1);
  p.set_cardaddfreq(500);
  p.add_cards()->set_cardid(kEnemyCardId);
  p.set_aitime(100);
  p.set_unit_effects("[[[1,-6000]],[],[]]");
  return p;
}

// Makes the enemy side only if there is none, then starts the fight in either case. The troop
// lives in the battle's arena and is registered before its player is built; the manager's cache is
// cleared last, when both are in place.
void MapNavHelp::CreateEnemy() {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  if (!troops.GetEnemyTroop(LocalPlayer())) {
    Troop* troop = GameData::Arena().make<Troop>(2);
    troops.addTroop(troop);
    const Packet::PlayerPacket packet = EnemyPacket();
    m_player2 = PlayerFactory::create(&packet, troop, 2);
    troops.ClearCache();
  }
  // Lifts the stop the constructor set, so the enemy starts to act.
  AIStop = false;
  // Any time above zero turns the poison clock on; tickRing compares against it from now on.
  m_fixNextLogic = GameData::g_fixGameLogicTime;
  // Starts above the 6 that step 15 tests, which leaves the player some time to fight before the
  // ring prompt.
  GameData::g_fixPoisonRing = Fix64(9);
}

}  // namespace HotFix_Common
