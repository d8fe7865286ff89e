#include "combat/SkillTargetData.h"

#include "battle/GameData.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"

namespace HotFix_Common {

SkillTargetData::SkillTargetData(SkillData* skill, const SkillTargetBase* rule, const BonusMap* bonus)
    : m_skill(skill), m_skillTargetBase(rule) {
  const SkillTargetBase& row = LockStep::deref(rule);
  m_fixTargetDis = row.m_stTargetDistance;
  m_fixDuration = row.m_stDuration;
  m_fixInterval = row.m_stInterval;
  m_fixAttackIdx = row.m_stAttackIndex;
  m_listEffects = row.m_stHitEffects;
  if (!bonus) return;
  for (const auto& [id, amount] : *bonus) {
    switch (id) {
      case 17:
        m_fixTargetDis += Fix64(amount) / Fix64(GameData::g_nDistanceRatio);
        break;
      case 20:
        m_fixAttackIdx += Fix64(amount);
        break;
      case 21:
        m_fixDuration += Fix64(amount);
        break;
      case 28:
        m_fixInterval += Fix64(amount);
        break;
      default: {
        bool found = false;
        for (HitEffect& effect : m_listEffects) {
          if (effect.m_id == id) {
            effect.m_value += Fix64(amount);
            found = true;
            break;
          }
        }
        if (!found) m_listEffects.emplace_back(id, Fix64(amount));
        break;
      }
    }
  }
}

SkillTargetData::~SkillTargetData() = default;

void SkillTargetData::AddChildTarget(std::unique_ptr<SkillTargetData> child) {
  m_listChildren.push_back(std::move(child));
}

void SkillTargetData::start(const TargetObject* target, Player* replaceMaker) {
  BattleUnitObject* caster = m_skill ? m_skill->m_unit : nullptr;
  if (caster && caster->m_type != CardType::Magic) {
    m_listLockedTargets = getTargets();
    if (!m_listLockedTargets.empty()) caster->setLockedAttackUnit(m_listLockedTargets.front().m_target);
  }
  m_nHurtIndex = 0;
  if (m_fixAttackIdx == Fix64::Zero) {
    doAction(target, replaceMaker);
    return;
  }
  for (Fix64 h : m_skillTargetBase->m_stHitIndex) m_listHurt.push_back(m_fixAttackIdx + h);
}

void SkillTargetData::stop() { m_listHurt.clear(); }

void SkillTargetData::Clear() { m_nHurtIndex = 0; }

void SkillTargetData::Destory() {
  // The bullets stay with the battle's arena; the rule only forgets them.
  m_cacheBullets.clear();
  for (auto& child : m_listChildren) child->Destory();
}

void SkillTargetData::LateHurtTime(Fix64 dt) {
  for (Fix64& h : m_listHurt) h += dt;
}

void SkillTargetData::tick(Fix64 elapsed) {
  if (m_listHurt.empty() || elapsed < m_listHurt.front()) return;
  m_listHurt.erase(m_listHurt.begin());
  doAction(nullptr, nullptr);
}

std::vector<TargetObject> SkillTargetData::getTargets() {
  // The target search (range, shape, filters) comes with the combat rules;
  // until then a rule finds nobody and locks nothing.
  return {};
}

void SkillTargetData::doAction(const TargetObject* /*target*/, Player* /*replaceMaker*/) {
  // The hit execution comes with the combat rules; the count is what the
  // skill's end reads (a cast whose rules never acted drops its picture).
  ++m_nHurtIndex;
}

bool SkillTargetData::CheckTargetArmor(int armor, int skillTargetArmor) {
  if (armor == 0) return false;
  if (skillTargetArmor == 0) return true;
  return (armor & skillTargetArmor) == armor;
}

bool SkillTargetData::CheckRace(int race, int skillTargetRace) {
  return skillTargetRace == 0 || race == skillTargetRace;
}

bool SkillTargetData::checkTargetArmor(int armor) const {
  return CheckTargetArmor(armor, m_skillTargetBase->m_stTargetArmor);
}

bool SkillTargetData::checkRace(int race) const { return CheckRace(race, m_skillTargetBase->m_stTargetRace); }

bool SkillTargetData::checkEffectiveArmor(int armor) const {
  return CheckTargetArmor(armor, m_skillTargetBase->m_stEffectiveArmor);
}

Fix64 SkillTargetData::AttackDistance() const {
  const TargetPosType shape = m_skillTargetBase->m_stTargetPos;
  if (shape == TargetPosType::Fan || shape == TargetPosType::Circle) return m_fixTargetDis;
  return m_skill ? m_skill->m_fixAttackDistance : Fix64::Zero;
}

}  // namespace HotFix_Common
