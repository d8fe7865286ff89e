/*
 * Turns one table rule and the card level's bonuses into the numbers a cast uses, then times the
 * rule's hits. start either acts at once or fills m_listHurt, the queue that tick drains,
 * LateHurtTime shifts and stop empties. Both paths end in doAction, which SkillFix carries out,
 * and DoChildAction passes an action on to the child rules. The table row is only read here, so
 * bonuses go into this object's own copies.
 */
#include "combat/SkillTargetData.h"

#include <typeinfo>

#include "battle/GameData.h"
#include "battle/defs/CardManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/BulletObject.h"
#include "combat/LineBulletObject.h"
#include "combat/SkillData.h"
#include "combat/SkillFix.h"
#include "combat/SkillTargetBase.h"

namespace HotFix_Common {

// Bonus ids without a case of their own are matched against the hit effects. Effects {1: -50} with
// bonuses {1: -10, 7: 5} become {1: -60, 7: 5}.
SkillTargetData::SkillTargetData(SkillData* skill, const SkillTargetBase* rule, const BonusMap* bonus)
    : m_skill(skill), m_skillTargetBase(rule) {
  // A null rule stops here, which is why later methods use m_skillTargetBase unchecked.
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
        // Divided as Fix64, so the fraction survives: with a ratio of 100, a bonus of 50 adds 0.5,
        // not 0.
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
        // Only the first effect with the id takes the bonus; a second record with the same id
        // keeps its value.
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
  // The search runs before the lock changes because a fan is aimed at the unit the caster has
  // locked so far. When nothing is found, the caster keeps that lock.
  if (caster && caster->m_type != CardType::Magic) {
    getTargets(m_listLockedTargets);
    if (!m_listLockedTargets.empty()) caster->setLockedAttackUnit(m_listLockedTargets.front().m_target);
  }
  m_nHurtIndex = 0;
  if (m_fixAttackIdx == Fix64::Zero) {
    doAction(target, replaceMaker);
    return;
  }
  // Attack index 2 with hit times 0 and 0.5 queues 2 and 2.5. Times are appended in row order and
  // tick looks only at the front, so they must ascend.
  for (Fix64 h : m_skillTargetBase->m_stHitIndex) m_listHurt.push_back(m_fixAttackIdx + h);
}

void SkillTargetData::stop() { m_listHurt.clear(); }

// Resets the count only; pending hits and locked targets stay.
void SkillTargetData::Clear() { m_nHurtIndex = 0; }

void SkillTargetData::Destory() {
  // The bullets stay with the battle's arena; their views go and the rule
  // forgets them.
  for (BulletObject* bullet : m_cacheBullets)
    if (bullet) bullet->Clear();
  m_cacheBullets.clear();
  for (auto& child : m_listChildren) child->Destory();
}

void SkillTargetData::LateHurtTime(Fix64 dt) {
  for (Fix64& h : m_listHurt) h += dt;
}

void SkillTargetData::tick(Fix64 elapsed) {
  if (m_listHurt.empty() || elapsed < m_listHurt.front()) return;
  // Removed before acting, so the action cannot meet its own entry again. With 2 and 2.5 queued
  // and elapsed at 3, this call handles 2 and the next one 2.5.
  m_listHurt.erase(m_listHurt.begin());
  // The target and replacing player given to start are not kept for queued hits.
  doAction(nullptr, nullptr);
}

void SkillTargetData::doAction(const TargetObject* target, Player* replaceMaker) {
  SkillFix::doAction(this, target, replaceMaker);
}

HurtObject SkillTargetData::makeHurtObject(const std::vector<HitEffect>& effects, BattleUnitObject* target) {
  return SkillFix::makeHurtObject(this, effects, target);
}

void SkillTargetData::DoChildAction(const TargetObject* target, SkillTargetData* parent) {
  const SkillTargetBase& parentRow = LockStep::deref(LockStep::deref(parent).m_skillTargetBase);
  for (std::size_t i = 0; i < m_listChildren.size(); ++i) {
    SkillTargetData& child = *m_listChildren[i];
    const SkillTargetBase& row = *child.m_skillTargetBase;
    if (!target && row.m_stForceOnParent) continue;
    switch (row.m_stTarget) {
      // The child acts on the caster at distance 0, whatever the parent hit.
      case TargetType::Self: {
        const TargetObject self(LockStep::deref(m_skill).m_unit, Fix64::Zero);
        child.doAction(&self, nullptr);
        break;
      }
      case TargetType::Enemy:
        // Under a single-target parent only a single-target child takes the
        // parent's target; any other child searches its own.
        if (parentRow.m_stTargetPos != TargetPosType::Single || row.m_stTargetPos == TargetPosType::Single)
          child.doAction(target, nullptr);
        else
          child.doAction(nullptr, nullptr);
        break;
      // The parent's target must also pass the child's own armour mask; without a target the child
      // does nothing.
      case TargetType::All: {
        if (!target) break;
        const BattleUnitObject& unit = LockStep::deref(target->m_target);
        if (!child.checkTargetArmor(LockStep::deref(unit.m_unitBase).m_unitArmor)) break;
        child.doAction(target, nullptr);
        break;
      }
      default:
        child.doAction(target, nullptr);
        break;
    }
  }
}

CardBasePtr SkillTargetData::GetRandomCard(MakeUnitRace race, MakeUnitCardType cardType, Player* player) {
  Player& p = LockStep::deref(player);
  if (race == MakeUnitRace::Me) race = static_cast<MakeUnitRace>(static_cast<int>(p.m_raceType));
  int catalog = 0;
  int minEnergy = 0;
  const int maxEnergy = 5;
  if (GameData::g_GameType == RoomSingle) {
    // The first soldier from a box comes from the cards marked for it.
    const int picks = p.m_nPickBoxTimes;
    // Counted for any card type, so the marked catalogue applies only if the very first pick is a
    // soldier. After another type, picks is 1 and a soldier comes from catalogue 0.
    p.m_nPickBoxTimes = picks + 1;
    const bool firstSoldier = picks == 0 && cardType == MakeUnitCardType::Solider;
    if (p.m_bAiOpen) {
      catalog = firstSoldier ? 16384 : 0;
      minEnergy = 3;
    } else {
      catalog = firstSoldier ? 8192 : 0;
    }
  }
  return CardManager::Instance().GetRandomCard(race, cardType, catalog, minEnergy, maxEnergy);
}

BulletObject* SkillTargetData::GetFreeBullet() const {
  // The exact typeid matters because a LineBulletObject is also a BulletObject and must not be
  // handed out as a plain one.
  for (BulletObject* bullet : m_cacheBullets)
    if (bullet && bullet->m_bEnd && typeid(*bullet) == typeid(BulletObject)) return bullet;
  return nullptr;
}

LineBulletObject* SkillTargetData::GetFreeLineBullet() const {
  for (BulletObject* bullet : m_cacheBullets)
    if (bullet && bullet->m_bEnd && typeid(*bullet) == typeid(LineBulletObject))
      return static_cast<LineBulletObject*>(bullet);
  return nullptr;
}

bool SkillTargetData::CheckTargetArmor(int armor, int skillTargetArmor) {
  if (armor == 0) return false;
  if (skillTargetArmor == 0) return true;
  // Armour 2 passes mask 6 (2 & 6 is 2), but armour 3 fails mask 2 (3 & 2 is 2, not 3).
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
  // A fan or circle distance of 0 is returned as 0 here, whereas getTargets then falls back to the
  // skill's reach.
  if (shape == TargetPosType::Fan || shape == TargetPosType::Circle) return m_fixTargetDis;
  return m_skill ? m_skill->m_fixAttackDistance : Fix64::Zero;
}

}  // namespace HotFix_Common
