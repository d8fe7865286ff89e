/*
 * Holds one card for one player and turns it into batches of units. AcceptCard stores its own copy
 * of the card's parameters; from then on OnLogic waits until no unit of the last batch lives, runs
 * the clock down and calls CreateUnit, which has the player make the units and enters them through
 * AddUnit. The batch list and each unit's m_beckonUnit point at each other, so both sides are
 * cleared when a batch is dropped.
 */
#include "battle/units/UnitArsenalTower.h"

#include <algorithm>
#include <utility>

#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/defs/CardManager.h"
#include "battle/players/Player.h"
#include "battle/ports/UnitController.h"

namespace HotFix_Common {

namespace {

// The first batch follows the capture after this long; every later one
// follows the death of the last unit of the previous batch after kRefill.
constexpr Fix64 kFirstBatch = Fix64::FromRaw(2048);  // 0.5 s
constexpr Fix64 kRefill = Fix64(2);
// Each unit the tower makes lives this long.
constexpr int kProducedLife = 18;

}  // namespace

void UnitArsenalTower::AcceptCard(Player* maker, const UnitCreateParams& ucp, CardLevelEffectPtr effect) {
  // The first card wins. The changes below go to the tower's copy and leave the caller's record as
  // it was.
  if (m_ucp) return;
  m_ucp = ucp;
  m_effect = std::move(effect);
  m_currentPlayer = maker;
  m_ucp->hpRatio = Fix64::One;
  m_ucp->BaseDuration = Fix64(kProducedLife);
  // A float quotient, converted: the ratio's own rounding is part of the range.
  m_ucp->VisionDistance = Fix64(1200.0f / static_cast<float>(GameData::g_nDistanceRatio));
  SetPlayer(maker, false, false);
  m_fixActuallyDuration = Fix64::Zero;
  if (m_viewController) m_viewController->SetCard(ucp.unitId);
}

CardBasePtr UnitArsenalTower::GetCard() const {
  if (!m_ucp || m_ucp->unitId <= 0) return nullptr;
  return CardManager::Instance().getCardById(m_ucp->unitId);
}

void UnitArsenalTower::AddUnit(BattleUnitObject* unit) {
  if (!unit) return;
  unit->m_beckonUnit = this;
  m_listMakeUnits.push_back(unit);
}

void UnitArsenalTower::RemoveUnit(BattleUnitObject* unit) {
  auto it = std::find(m_listMakeUnits.begin(), m_listMakeUnits.end(), unit);
  if (it != m_listMakeUnits.end()) m_listMakeUnits.erase(it);
}

void UnitArsenalTower::onCreate() {
  m_type = CardType::ArsenalTower;
  m_movable = false;
  m_currentPlayer = nullptr;
  m_nextMakeTime = kFirstBatch;
  m_listMakeUnits.clear();
  createView("unit");
}

void UnitArsenalTower::OnLogic(Fix64 dt) {
  if (!m_ucp) return;
  // Killed units stay listed, and one living unit is enough to hold the clock. An empty list, as
  // before the first batch, lets it run at once.
  for (const BattleUnitObject* unit : m_listMakeUnits)
    if (!unit->m_bKilled) return;
  m_nextMakeTime -= dt;
  if (m_nextMakeTime > Fix64::Zero) return;
  for (BattleUnitObject* unit : m_listMakeUnits) unit->m_beckonUnit = nullptr;
  m_listMakeUnits.clear();
  if (OnSkillStart) OnSkillStart("attack1", nullptr, nullptr);
  CreateUnit();
  // Set even when CreateUnit made nothing, so the next try comes 2 s later, not on the next frame.
  m_nextMakeTime = kRefill;
}

void UnitArsenalTower::CreateUnit() {
  if (!m_currentPlayer) return;
  m_ucp->maker = this;
  m_ucp->UnitCreateType = UnitCreateType::None;
  for (BattleUnitObject* unit : m_currentPlayer->createUnit(*m_ucp, 1, m_effect, false)) AddUnit(unit);
}

void UnitArsenalTower::updateAfterRender(Fix64 /*dt*/) {}

bool UnitArsenalTower::canBeAttacked() const { return m_currentPlayer != nullptr; }

void UnitArsenalTower::VisitKindState(StateVisitor& visitor) const {
  visitor.Value("tower.player", m_currentPlayer ? m_currentPlayer->m_nPlayerId : 0);
  visitor.Value("tower.card", m_ucp ? m_ucp->unitId : 0);
  visitor.Value("tower.nextMake", m_nextMakeTime);
  visitor.Count("tower.batch", m_listMakeUnits.size());
}

}  // namespace HotFix_Common
