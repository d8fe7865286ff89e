/*
 * Delivers one hit record in a fixed order: the direct hit, the view's reaction, the splash, then
 * the units the rule makes. start() drives all of it, taking the amount, maker and splash radius
 * from the record and the buff, sound, skins and units from the rule's row. Units take the hit
 * through doHurt, the primary target with the record itself and splash targets with a reduced
 * copy.
 */
#include "combat/HurtObject.h"

#include "battle/GameData.h"
#include "battle/TargetObject.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

// A field not assigned here keeps its default in the copy, so a new member of HurtObject reaches
// bullets and splash targets only when a line is added for it.
HurtObject HurtObject::Copy(const HurtObject& other) {
  HurtObject copy;
  copy.m_fixDamage = other.m_fixDamage;
  copy.m_maker = other.m_maker;
  copy.m_target = other.m_target;
  copy.m_skillTarget = other.m_skillTarget;
  copy.m_hurtType = other.m_hurtType;
  copy.m_listEffect = other.m_listEffect;
  copy.m_strAudio = other.m_strAudio;
  return copy;
}

// A null targetObject clears the target held before instead of keeping it.
void HurtObject::start(const TargetObject* targetObject) {
  m_target = targetObject ? targetObject->m_target : nullptr;
  start();
}

// An amount of 0 or a killed target skips only the direct hit; the splash and the made units still
// follow. With a rule set, a target is therefore needed even for a record without damage, because
// its position is used further down.
void HurtObject::start() {
  if (!m_skillTarget) return;
  const SkillTargetBase& row = LockStep::deref(m_skillTarget->m_skillTargetBase);
  BattleUnitObject& target = LockStep::deref(m_target);

  if (m_fixDamage != Fix64::Zero && !target.m_bKilled) {
    // The buff goes on before the damage, so it is already there when doHurt runs.
    if (row.m_stCatalog == SkillTargetCatalog::Buff) target.addBuff(m_skillTarget);
    target.doHurt(*this);
  }

  ShowHurtAnimation();

  // Splash over every enemy of the maker's side, the primary target included
  // when it stands in its own splash. The copies keep the primary target and
  // never splash again.
  if (m_nExplode > Fix64::Zero && m_maker) {
    Troop* troop = LockStep::deref(m_maker->m_player).m_troop;
    const std::vector<Player*> enemies = LockStep::deref(GameData::g_troopManager).getEnemyPlayer(troop, true);
    // Held by value, so a splash hit that moves the primary target does not shift the circle for
    // the units still to be checked.
    const FixVector3 centre = target.m_fixv3LogicPosition;
    for (Player* player : enemies) {
      // By index, re-reading the count: a hit may make units.
      for (std::size_t i = 0; i < player->m_listUnits.size(); ++i) {
        BattleUnitObject* unit = player->m_listUnits[i];
        if (!unit->canBeAttacked()) continue;
        const UnitBase& base = LockStep::deref(unit->m_unitBase);
        if (!m_skillTarget->checkRace(base.m_unitRace) || !m_skillTarget->checkTargetArmor(base.m_unitArmor)) continue;
        // Measured between positions without the unit's width, and the edge counts: with radius 2
        // a unit at distance 2 is hit.
        if (FixVector3::Distance(centre, unit->m_fixv3LogicPosition) > m_nExplode) continue;
        // Made anew for each unit, so a change to one copy cannot reach the next. The amount is
        // passed on whole, whatever the distance from the centre.
        HurtObject copy = Copy(*this);
        unit->doHurt(copy);
      }
    }
  }

  // The rule's units come where the record lands, whatever the entry's type.
  if (!row.m_stMakeUnits.empty() && m_maker) {
    Player& player = LockStep::deref(m_maker->m_player);
    for (const MakeUnitBase& make : row.m_stMakeUnits) {
      UnitCreateParams ucp(make.m_unitId, CardType::none);
      // Read after the splash, so a target moved by it gives its new position here.
      ucp.position = target.m_fixv3LogicPosition;
      ucp.maker = m_maker;
      player.createUnit(ucp, make.m_nAmount, m_maker->getMakeUnitEffects(), false);
    }
  }
}

void HurtObject::ShowHurtAnimation() {
  // A plain record (no rule) has nothing to show.
  if (!m_skillTarget || !m_target) return;
  UnitController* view = m_target->m_viewController.get();
  if (!view || view->CheckViewAnimationIsNull()) return;
  const SkillTargetBase& row = LockStep::deref(m_skillTarget->m_skillTargetBase);
  if (row.m_stHitAudio && !row.m_stHitAudio->empty()) view->PlaySound(*row.m_stHitAudio);
  for (const HitSkin& skin : row.m_hitSkin) {
    // Written as a negation so that NaN is skipped too; the default scale 0 means no scaling.
    if (!(skin.m_fScale > 0.0f)) continue;
    const Vector3f scale = view->GetLocalScale();
    // Multiplies the scale read just before, so skins add up: factors 1.5 and 2 on a view at scale
    // 1 leave it at 3.
    view->SetLocalScale(scale.x * skin.m_fScale, scale.y * skin.m_fScale, scale.z * skin.m_fScale);
  }
}

void HurtObject::RemoveDebuff() {
  if (m_bCanRemoveDebuff && m_target) m_target->RemoveDebuff();
}

std::string HurtObject::ToString() const {
  std::string text = "damage: " + m_fixDamage.ToString();
  if (m_maker) text += ", maker: " + m_maker->UniqueId();
  if (m_target) text += ", target: " + m_target->UniqueId();
  if (m_skillTarget && m_skillTarget->m_skillTargetBase)
    text += ", skill: " + std::to_string(m_skillTarget->m_skillTargetBase->m_nId);
  text += ", hurtType: " + std::to_string(m_hurtType);
  text += ", Explode: " + m_nExplode.ToString();
  text += ", listEffect: [";
  for (std::size_t i = 0; i < m_listEffect.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(m_listEffect[i].m_id) + ":" + m_listEffect[i].m_value.ToString();
  }
  text += "]";
  return text;
}

}  // namespace HotFix_Common
