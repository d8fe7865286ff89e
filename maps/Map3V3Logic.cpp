// Three against three: the per-step rule (the local player's surrender, the
// waves, the computer players' treasure orders), the lanes and orders of the
// computer players, and what a fallen hero leaves.

#include "ai/AIOperator.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/CardManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "fixedpoint/Errors.h"
#include "fixedpoint/SRandom.h"
#include "maps/Map3V3.h"
#include "maps/Map3V3Shared.h"
#include "maps/Map3V3TroopManager.h"

namespace HotFix_Common {

void Map3V3::OnLogic() {
  Map3V3Shared::ExitOnLocalSurrender(*this);
  spawnWave();
  updateTreasureOrders(1);
  updateTreasureOrders(2);
}

void Map3V3::spawnWave() {
  Map3V3TroopManager& schedule = Map3V3TroopManager::Instance();
  const MapRespawnList* current = schedule.Current();
  if (!current || GameData::g_fixGameLogicTime < current->time) return;
  // The schedule moves on before the units are made (nothing below reads
  // it), so a wave that fails half-way is not tried again at every step.
  const MapRespawnList wave = *current;
  schedule.Next();
  Player& side1 = LockStep::deref(player1);
  Player& side2 = LockStep::deref(player2);
  for (const MapRespawnUnit& u : wave.List) {
    std::shared_ptr<const CardLevelEffect> effect =
        std::make_shared<const CardLevelEffect>(CardLevelEffect::Copy(wave.Effect.get()));
    if (u.Level > 0)
      if (const CardBasePtr card = CardManager::Instance().getCardById(u.UnitId))
        if (const CardLevel* level = card->getLevelEffect(u.Level))
          effect = CardLevelEffect::Concat(effect.get(), level->levelEffect().get(), 1);
    // Each unit walks every lane, once per side, each on its own copy of the
    // lane and of the effects.
    auto spawn = [&](Player& owner, const MapPath& lane) {
      UnitCreateParams ucp(u.UnitId, CardType::Building);
      ucp.position = getBasePosition(owner.m_troop ? owner.m_troop->m_troopId : 0);
      ucp.mapPath = std::make_shared<const MapPath>(lane.Clone());
      owner.createUnit(ucp, 1, effect->Clone(), false);
    };
    for (std::size_t l = 0; l < static_cast<std::size_t>(kSoldierLanes); ++l) {
      spawn(side1, LockStep::checkedIndex(m_listSoldierPath1, l));
      spawn(side2, LockStep::checkedIndex(m_listSoldierPath2, l));
    }
  }
}

void Map3V3::updateTreasureOrders(int troopId) {
  const Troop* troop = LockStep::deref(GameData::g_troopManager).getTroop(troopId);
  if (!troop) return;
  for (Player* p : troop->m_listPlayer) {
    auto* computer = dynamic_cast<PlayerAI*>(p);
    if (!computer || !computer->m_bAiOpen) continue;
    // A walk to a box that still stands goes on; one to a box gone is dropped.
    if (const AIOperator* first = computer->FirstOperator();
        first && first->Type() == AIOperatorType::PickTreasure && first->Target()) {
      if (!first->Target()->m_bKilled) continue;
      computer->RemoveFirstOprator();
    }
    if (computer->getUnitAmount() > 4) continue;
    if (BattleUnitObject* treasure = GetNearestTreasure(computer))
      computer->AddFirstOperator(AIOperator::PickTreasure(treasure));
  }
}

void Map3V3::SetPlayerAIOperator(Player* player) {
  auto* computer = dynamic_cast<PlayerAI*>(player);
  if (!computer) return;
  computer->LogAITrace("SetPlayerAIOperator clear");
  computer->ClearAIOperator();
  const int troopId = computer->m_troop ? computer->m_troop->m_troopId : 0;
  // The enemy's crystal: a computer of troop 2 ordered onto its own crystal
  // would walk home and attack nothing.
  computer->AddLastOperator(AIOperator::AttackUnit(GetEnemyCrystal(troopId)));
  const MapPath* lane = GetRandomPath(troopId);
  if (!lane) return;
  // Pushed to the front from the last point to the first, so the queue walks
  // the lane in order and then attacks.
  const auto& points = lane->ListPoint();
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    computer->LogAITrace("AddFirstOperator");
    computer->AddFirstOperator(AIOperator::Move(*it));
  }
}

const MapPath* Map3V3::GetRandomPath(int troopId) {
  const std::vector<MapPath>& lanes = troopId == 1 ? m_listPath1 : m_listPath2;
  if (lanes.empty()) return nullptr;
  return &LockStep::checkedIndex(lanes, SRandom::Range(0, static_cast<int>(lanes.size())));
}

BattleUnitObject* Map3V3::GetNearestTreasure(Player* player) {
  const BattleUnitObject* hero = player ? player->heroUnit() : nullptr;
  if (!hero) return nullptr;
  BattleUnitObject* best = nullptr;
  Fix64 bestDistance;
  for (BattleUnitObject* box : m_listTreasureUnit) {
    if (box->m_bKilled) continue;
    const Fix64 d = FixVector3::Distance(hero->m_fixv3LogicPosition, box->m_fixv3LogicPosition);
    // Strictly nearer replaces: the first of equals wins on every client.
    if (!best || d < bestDistance) {
      best = box;
      bestDistance = d;
    }
  }
  return best && bestDistance <= hero->m_fixVisionDistance ? best : nullptr;
}

void Map3V3::CreateTreasureBox(const FixVector3& position) {
  UnitCreateParams ucp(kTreasureBoxId, CardType::none);
  ucp.position = position;
  for (BattleUnitObject* unit : LockStep::deref(m_player).createUnit(ucp, 1, nullptr, false))
    m_listTreasureUnit.push_back(unit);
}

void Map3V3::OnHeroDie(UnitHero* hero) {
  BattleUnitObject& unit = LockStep::deref(hero);
  Player& owner = LockStep::deref(unit.m_player);
  owner.ToRespawn();
  CreateTreasureBox(unit.m_fixv3LogicPosition);
  // Energy back to the start: an excess is taken away, a shortfall given.
  const int start = GameData::g_nInitEnergy;
  if (owner.m_nEnergy > start)
    owner.decEnergy(owner.m_nEnergy - start, false);
  else if (owner.m_nEnergy < start)
    owner.addEnergy(start - owner.m_nEnergy, false);
  if (auto* computer = dynamic_cast<PlayerAI*>(&owner); computer && computer->m_bAiOpen) {
    SetPlayerAIOperator(computer);
    if (computer->m_aiSateManager) computer->m_aiSateManager->ClearCurrentAiState();
  }
}

void Map3V3::MapAILogic() {
  const Troop* troop = LockStep::deref(GameData::g_troopManager).getTroop(1);
  if (!troop) return;
  for (Player* p : troop->m_listPlayer) {
    const BattleUnitObject* hero = p->heroUnit();
    if (!hero || hero->m_bKilled) continue;
    const int r = SRandom::Range(0, 2);
    if (r + 1 < p->getUnitAmount() || !GetNearestTreasure(p)) continue;
    if (auto* computer = dynamic_cast<PlayerAI*>(p)) computer->AddFirstOperator(AIOperator());
  }
}

BattleUnitObject* Map3V3::GetNearestMagicTreasure(Player* player) {
  const BattleUnitObject* hero = player ? player->heroUnit() : nullptr;
  if (!hero) return nullptr;
  MapTreasure* best = nullptr;
  Fix64 bestDistance;
  for (const auto& record : m_listTreasure) {
    if (!record->m_unit || record->m_unit->m_bKilled || record->m_unit->unitId() != 4002 || record->OrderPlayer)
      continue;
    const Fix64 d = FixVector3::Distance(hero->m_fixv3LogicPosition, record->m_fixV3RespawnPosition);
    if (!best || d < bestDistance) {
      best = record.get();
      bestDistance = d;
    }
  }
  if (!best || bestDistance > hero->m_fixVisionDistance) return nullptr;
  best->OrderPlayer = player;
  return best->m_unit;
}

}  // namespace HotFix_Common
