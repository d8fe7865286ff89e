// Hits, healing and the effect store of a battle unit, its attack speed and
// the damage windows kept for the computer players.
//
// The hit resolution itself (shields, reflection, defences, resistances and
// knock-back in doHurt) comes with the hit records of the combat rules; the
// pieces it is built from are here.


#include "battle/GameData.h"
#include "battle/defs/CardManager.h"
#include "battle/players/Player.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/ports/BuffView.h"
#include "combat/Buff.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/SkillData.h"
#include "combat/SkillEffectData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

namespace {

// A percentage kept on a unit.
Fix64 percentMultiplier(Fix64 v) { return Fix64::One + v / 100; }

// (100 + v) / 100: a buff's or halo's percentage at use.
Fix64 applyPercent(Fix64 value, Fix64 v) { return value * (Fix64(100) + v) / Fix64(100); }

}  // namespace

void BattleUnitObject::doHurt(HurtObject& /*hurt*/) {
  // Resolved by the hit rules of the combat work (HurtObject); until then a
  // hit changes nothing.
}

void BattleUnitObject::reckonEffect(const HitEffect& effect, SkillTargetData* rule) {
  const Fix64 v = effect.m_value;
  switch (effect.m_id) {
    case 26:
      DoDecHp(m_fixHp, rule && rule->m_skill ? rule->m_skill->m_unit : nullptr);
      break;
    case 30:
      m_fixOrignalHp += v;
      break;
    case 44:
      RemoveDebuff();
      break;
    case 99:
      setStatus(static_cast<Status>(static_cast<int>(v)), 1);
      break;
    default: {
      const SkillTargetBase* row = rule ? rule->m_skillTargetBase : nullptr;
      const bool additive = GameData::IsAdditive(effect.m_id);
      if (auto* stored = m_dicEffects.get(effect.m_id)) {
        SkillEffectData& data = **stored;
        if (effect.m_id == 25 || (row && row->m_stOverlay == 1)) {
          if (data.View) data.View->UpdateView();
          data.Value = additive ? data.Value + v : data.Value * percentMultiplier(v);
        }
        data.AddSkill(v, row);
      } else {
        m_dicEffects.set(effect.m_id, std::make_shared<SkillEffectData>(additive ? v : percentMultiplier(v), row));
      }
      break;
    }
  }
  if (m_viewController) m_viewController->ShowAttributeChange(effect);
}

void BattleUnitObject::setEffect(const HitEffect& effect) {
  const Fix64 v = effect.m_value;
  const bool additive = GameData::IsAdditive(effect.m_id);
  if (auto* stored = m_dicEffects.get(effect.m_id)) {
    SkillEffectData& data = **stored;
    if (data.View) data.View->UpdateView();
    data.Value = additive ? data.Value + v : data.Value * percentMultiplier(v);
    return;
  }
  m_dicEffects.set(effect.m_id, std::make_shared<SkillEffectData>(additive ? v : percentMultiplier(v), nullptr));
}

void BattleUnitObject::DoDecHp(Fix64 hp, BattleUnitObject* maker, const std::string& /*hit*/) {
  if (m_fixHp <= Fix64::Zero) return;
  const Fix64 d = Fix64::Floor(hp);
  m_fixHp -= d;
  if (m_type == CardType::Hero && maker && maker->m_unitBase && !m_listHurtInFrame2.empty() &&
      !m_listHurtInFrame3.empty()) {
    const int avoid = maker->m_unitBase->m_bAIAvoid;
    if (avoid == 2) {
      LockStep::checkedIndex(m_listHurtInFrame2, m_nHurtIndex2) += d;
      m_fixCumulativeHurtInLimit2 += d;
    }
    if (avoid == 2 || avoid == 3) {
      LockStep::checkedIndex(m_listHurtInFrame3, m_nHurtIndex3) += d;
      m_fixCumulativeHurtInLimit3 += d;
    }
  }
  if (m_fixHp <= Fix64::Zero) {
    m_fixHp = Fix64::Zero;
    Player* credited = maker ? maker->m_player : nullptr;
    switch (m_type) {
      case CardType::Soldier:
        if (m_unitCreateType != UnitCreateType::None && maker && maker != this && credited && m_unitBase) {
          CardBasePtr card = m_unitBase->m_cardBase;
          if (!card) card = CardManager::Instance().getCardById(m_unitBase->m_id);
          if (card) credited->AddKillUnitEnergy(card->m_nCardEnergy);
        }
        break;
      case CardType::Building:
        if (unitId() == 2002 && credited) credited->AddDestroyTowerTimes();
        break;
      case CardType::Hero:
        if (m_player) m_player->AddDieTimes();
        if (credited) credited->AddKillTimes();
        break;
      case CardType::ArsenalTower:
        if (credited && m_unitBase && m_unitBase->m_cardBase)
          credited->AddKillUnitEnergy(m_unitBase->m_cardBase->m_nCardEnergy);
        break;
      default:
        break;
    }
  }
  m_fixAiDecHp = m_fixOrignalHp - m_fixHp;
  if (m_viewController) m_viewController->ShowHurtText(-d);
  OnHit(d);
}

void BattleUnitObject::DoAddHp(Fix64 hp) {
  if (m_fixHp <= Fix64::Zero) return;
  const Fix64 d = Fix64::Floor(hp);
  m_fixHp += d;
  if (m_fixHp > m_fixOrignalHp) m_fixHp = m_fixOrignalHp;
  m_fixAiDecHp = m_fixOrignalHp - m_fixHp;
  if (m_viewController) {
    m_viewController->ShowHurtText(d);
    m_viewController->ShowAddHpAnimation(static_cast<int>(d));
  }
}

Fix64 BattleUnitObject::GetBuffEffectValue(int effectId) const {
  Fix64 sum;
  for (const Buff* buff : m_listBuff)
    if (!buff->isEnd()) sum += buff->GetEffectValue(effectId);
  return sum;
}

Fix64 BattleUnitObject::GetAttackRatio() const {
  Fix64 ratio = Fix64::One;
  for (const Buff* buff : m_listBuff) {
    if (buff->isEnd()) continue;
    const Fix64 v = buff->GetEffectValue(10);
    if (v != Fix64::Zero) ratio = applyPercent(ratio, v);
  }
  if (const auto* effect = m_dicEffects.get(10)) ratio = ratio * (*effect)->Value;
  for (const auto& link : m_listHalo) {
    const Fix64 v = link->m_halo->GetEffectValue(10);
    if (v != Fix64::Zero) ratio = applyPercent(ratio, v);
  }
  return ratio;
}

void BattleUnitObject::AdvanceHurtWindows() {
  // Rings of g_nAIHeroHurtInFrame slots: the slot reached is the oldest one,
  // whose damage leaves the running sum.
  auto advance = [](std::vector<Fix64>& ring, int& index, Fix64& sum) {
    if (ring.empty()) return;
    const int count = static_cast<int>(ring.size());
    index = (index < 0 || index + 1 >= count) ? 0 : index + 1;
    Fix64& slot = ring[static_cast<std::size_t>(index)];
    if (slot > Fix64::Zero) {
      sum -= slot;
      slot = Fix64::Zero;
    }
  };
  advance(m_listHurtInFrame2, m_nHurtIndex2, m_fixCumulativeHurtInLimit2);
  advance(m_listHurtInFrame3, m_nHurtIndex3, m_fixCumulativeHurtInLimit3);
}

}  // namespace HotFix_Common
