// Player: the unit list, the per-frame update and the enemy-hero vision check.

#include <string>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/FogWar.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitFactory.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

void Player::updateLogic(Fix64 dt) {
  takeCardFromDeck();
  addEnergyFreq();
  // By index, with the count read again before each step: a unit added
  // during the loop is updated in this frame, and a unit that leaves the
  // list moves the later ones up (the next one then waits a frame). Every
  // client walks the list this way.
  for (std::size_t i = 0; i < m_listUnits.size(); ++i) m_listUnits[i]->updateLogic(dt);
  // A killed unit still casting stays until its skill completes.
  for (std::size_t i = m_listUnits.size(); i-- > 0;) {
    BattleUnitObject* unit = m_listUnits[i];
    if (unit->IsDie()) RemoveUnit(unit);
  }
  Respawn();
}

void Player::LogicOnEnd(Fix64 /*dt*/) { UpdateEnemyHeroInVision(); }

void Player::AdjustPosition() {
  for (std::size_t i = 0; i < m_listUnits.size(); ++i)
    if (!m_listUnits[i]->m_bKilled) m_listUnits[i]->AdjustPosition();
}

void Player::updateRenderPosition(float interpolation) {
  for (BattleUnitObject* unit : m_listUnits) unit->updateRenderPosition(interpolation);
}

void Player::recordLastPos() {
  for (BattleUnitObject* unit : m_listUnits) unit->recordLastPos();
}

std::vector<BattleUnitObject*> Player::createUnit(UnitCreateParams& ucp, int amount, const CardLevelEffectPtr& effect,
                                                  bool /*delayIn*/) {
  std::vector<BattleUnitObject*> made;
  // Units made while another unit is being placed (its creation skill acting
  // at once) nest here. The unit table refuses named chains that loop; a
  // chain of random draws can still repeat itself, so its depth is bounded.
  if (s_creationDepth >= kMaxNestedCreation) {
    LogTools::LogError("creation of unit " + std::to_string(ucp.unitId) + " refused: nested " +
                       std::to_string(s_creationDepth) + " creations deep");
    return made;
  }
  struct Nesting {
    Nesting() { ++s_creationDepth; }
    ~Nesting() { --s_creationDepth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
  } nesting;
  const FixVector3 position = ucp.position;
  for (int i = 0; i < amount; ++i) {
    // The unit kind may move the point; every unit starts from the request.
    ucp.position = position;
    BattleUnitObject* unit = UnitFactory::make(&ucp, this, effect);
    if (!unit) continue;
    AddUnit(unit);
    if (unit->m_type == CardType::Hero && !m_hero)
      if (auto* hero = dynamic_cast<UnitHero*>(unit)) m_hero = hero;
    made.push_back(unit);
  }
  return made;
}

void Player::AddBuilding(int id, const FixVector3& pos) {
  UnitCreateParams ucp(id, CardType::none);
  ucp.position = pos;
  createUnit(ucp, 1, nullptr, false);
}

void Player::AddRandomTreasure(const FixVector3& pos) { AddBuilding(4001, pos); }

void Player::AddUnit(BattleUnitObject* unit) {
  if (!unit) return;
  unit->PlaceInBattle();
  m_listUnits.push_back(unit);
  if (GameData::g_troopManager) GameData::g_troopManager->unitGrid().Added(this, unit);
  // From here the unit is drawn where it stands, not slid in from elsewhere.
  unit->recordLastPos();
  if (!unit->m_unitBase || unit->m_unitBase->m_unitType != CardType::Magic) AddUnitToFogWar(unit);
}

void Player::RemoveUnit(BattleUnitObject* unit) {
  for (auto it = m_listUnits.begin(); it != m_listUnits.end(); ++it)
    if (*it == unit) {
      m_listUnits.erase(it);
      if (GameData::g_troopManager) GameData::g_troopManager->unitGrid().Removed(this, unit);
      break;
    }
  RemoveUnitFromFogWar(unit);
}

void Player::AddUnitToFogWar(BattleUnitObject* unit) {
  if (!unit || !m_troop || m_troop->m_troopId == TroopManager::TreasureTroopId) return;
  if (GameData::g_bRplayMode || m_troop->m_bHasLocal)
    LockStep::deref(GameData::g_troopManager).GetFogWar().AddRevealer(unit);
}

void Player::RemoveUnitFromFogWar(BattleUnitObject* unit) {
  if (!unit || !GameData::g_troopManager) return;
  GameData::g_troopManager->GetFogWar().RemoveRevealer(unit);
}

void Player::UpdateEnemyHeroInVision() {
  if (GameData::g_GameType != RoomSingle || !m_hero || !GameData::g_troopManager) return;
  const FixVector3 own = m_hero->m_fixv3LogicPosition;
  const Fix64 vision = m_hero->m_fixVisionDistance;
  for (Player* enemy : GameData::g_troopManager->getEnemyPlayer(m_troop, false)) {
    const BattleUnitObject* hero = enemy->heroUnit();
    if (!hero || hero->m_bKilled) continue;
    if (FixVector3::Distance(own, hero->m_fixv3LogicPosition) <= vision) {
      if (!m_bEnemyHeroInVision) {
        m_bEnemyHeroInVision = true;
        OnEnemyHeroMoveInVision();
      }
      OnEnemyHeroInVision();
    } else {
      if (m_bEnemyHeroInVision) {
        m_bEnemyHeroInVision = false;
        OnEnemyHeroMoveOutVision();
      }
      OnEnemyHeroOutVision();
    }
  }
}

bool Player::CheckAllPlayerInitedSuccessed() const {
  for (const BattleUnitObject* unit : m_listUnits)
    if (!unit->m_viewController || unit->m_viewController->CheckViewAnimationIsNull()) return false;
  return true;
}

int Player::getUnitAmount() const {
  int amount = 0;
  for (const BattleUnitObject* unit : m_listUnits) {
    const CardType type = unit->m_unitBase ? unit->m_unitBase->m_unitType : CardType::none;
    if (type == CardType::Building || type == CardType::Magic || type == CardType::Hero) continue;
    if (unit->m_bKilled || unit->m_beckonUnit || unit->m_maker) continue;
    ++amount;
  }
  return amount;
}

BattleUnitObject* Player::getMinHpUnit() const {
  BattleUnitObject* best = nullptr;
  for (BattleUnitObject* unit : m_listUnits)
    if (!best || unit->m_fixHp < best->m_fixHp) best = unit;
  return best;
}

BattleUnitObject* Player::getMaxHpUnit() const {
  BattleUnitObject* best = nullptr;
  for (BattleUnitObject* unit : m_listUnits)
    if (!best || unit->m_fixHp > best->m_fixHp) best = unit;
  return best;
}

}  // namespace HotFix_Common
