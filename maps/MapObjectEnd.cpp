// The end of the battle: who won, the score, and the hand-over to the frame
// exchange.

#include <cstdint>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/ports/BattleServices.h"
#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

void MapObject::GameToEnd(int win, bool surrender) {
  GameData::g_bBattleEnd = true;
  const Scores scores = GetResult(win);
  FrameExchange::Current().GameToEnd(&scores, GetScore());

  // The battle visibly slows down once it is decided.
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (Troop* troop : troops.listTroops())
    for (Player* p : troop->m_listPlayer)
      for (BattleUnitObject* unit : p->m_listUnits)
        if (unit->m_viewController && !unit->m_viewController->CheckViewAnimationIsNull())
          unit->m_viewController->SetTimeScale(0.2f);

  if (surrender) {
    FloatTextUtils& tips = *BattleServices::Current().floatTexts;
    if (GameData::g_bRplayMode) {
      tips.ShowImageTips("bt_surrender_2");
    } else {
      const Player* local = troops.LocalPlayer;
      if (local && local->IsLocal() && !local->m_bSurrender) tips.ShowImageTips("bt_surrender_1");
    }
  }
}

void MapObject::GameToExit() {
  const Scores scores = GetResult(-1);
  FrameExchange::Current().GameToExit(&scores);
}

MapObject::Scores MapObject::GetResult(int value) {
  Scores result;
  const TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (const Troop* troop : troops.listTroops()) {
    if (troop->IsTreasure()) continue;
    const int troopValue = value == -1 ? (troop->IsDie() ? 0 : 1) : value;
    for (const Player* p : troop->m_listPlayer) {
      if (p->m_nPlayerId == PlayerCrystal::ID) continue;
      Packet::GameResultPacket::PlayerScorePacket& entry = result.emplace_back();
      entry.set_playerid(p->m_nPlayerId);
      entry.set_race(static_cast<int>(p->m_raceType));
      // Giving up or leaving loses for that player alone.
      entry.set_win(p->m_bSurrender || p->m_bExit ? 0 : troopValue);
    }
  }
  return result;
}

int MapObject::GetScore() {
  // Wrapping 32-bit sums, as the result's integers are: a hero whose hit
  // points do not fit an int counts as the smallest int and must not make
  // the sum undefined.
  std::uint32_t cards = 0;
  std::uint32_t hp = 0;
  const TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (const Troop* troop : troops.listTroops()) {
    if (troop->IsTreasure()) continue;
    for (const Player* p : troop->m_listPlayer) {
      if (p->m_nPlayerId == PlayerCrystal::ID) continue;
      cards += static_cast<std::uint32_t>(p->m_cardsInHands.ListNormalCard().size() + p->m_listDecks.size());
      const BattleUnitObject* hero = p->heroUnit();
      if (hero && !hero->m_bKilled) hp += static_cast<std::uint32_t>(static_cast<int>(hero->m_fixHp));
    }
  }
  return static_cast<int>(cards * 200u + hp);
}

void MapObject::OnHeroDie(UnitHero* hero) {
  const TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  bool sideDead = false;
  for (const Troop* troop : troops.listTroops())
    if (!troop->IsTreasure() && troop->IsDie()) {
      sideDead = true;
      break;
    }
  if (!sideDead) return;
  GameToEnd(-1, false);

  // The camera goes to the fallen hero and the death lines play.
  Scene& scene = Scene::Current();
  if (hero) {
    const BattleUnitObject& unit = *hero;
    GameData::g_v3CameraForceMoveTo = scene.Exists(unit.m_sceneObject) ? scene.GetLocalPosition(unit.m_sceneObject)
                                                                       : unit.m_fixv3LogicPosition.ToVector3();
  }
  if (const SceneObjectHandle canvas = scene.Find("Canvas"))
    if (const SceneObjectHandle lines = scene.FindChild(canvas, "die_lines")) {
      scene.SetActive(lines, true);
      const nlohmann::json* animator = scene.GetComponent(lines, "Animator");
      nlohmann::json slowed = animator && animator->is_object() ? *animator : nlohmann::json::object();
      slowed["speed"] = 0.3;
      scene.SetComponent(lines, "Animator", std::move(slowed));
    }
}

}  // namespace HotFix_Common
