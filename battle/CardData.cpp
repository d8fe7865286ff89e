/*
 * Fixes a card's attack range once at construction, whereas the level's effect is looked up again
 * on each call.
 */
#include "battle/CardData.h"

#include "battle/defs/UnitManager.h"

namespace HotFix_Common {

CardData::CardData(int slotId, CardBasePtr cardBase, int level, int againstCardId)
    : m_nSlotId(slotId), m_cardBase(std::move(cardBase)), m_level(level), m_againstCardId(againstCardId) {
  if (!m_cardBase) return;
  const UnitBasePtr unit = UnitManager::Instance().getUnitBaseById(m_cardBase->m_nCardId);
  if (!unit) return;
  m_fixAttackDistance = unit->m_unitAtkDistance;
  // Matching entries add up: a unit range of 5 with two entries of id 17 worth 1 and 2 gives 8.
  if (const CardLevel* l = m_cardBase->getLevelEffect(m_level))
    for (const LevelEffect_Unit& e : l->m_levelEffect->m_effectSelf)
      if (e.m_id == 17) m_fixAttackDistance = m_fixAttackDistance + e.m_value;
}

CardLevelEffectPtr CardData::getLevelEffect() const {
  if (!m_cardBase) return nullptr;
  const CardLevel* l = m_cardBase->getLevelEffect(m_level);
  return l ? l->m_levelEffect : nullptr;
}

}  // namespace HotFix_Common
