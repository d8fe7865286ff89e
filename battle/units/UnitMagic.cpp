#include "battle/units/UnitMagic.h"

#include "ai/AIAgainstCard.h"
#include "battle/defs/CardBase.h"
#include "battle/ports/UnitController.h"
#include "combat/SkillData.h"

namespace HotFix_Common {

namespace {

// The computer players' sort bit of cards whose counter passes on to the
// units the spell leaves behind.
constexpr int kPassesCounterOn = 4;

}  // namespace

void UnitMagic::killSelf() {
  if (AIAgainstCard* against = AgainstCardData()) {
    const CardBasePtr card = m_unitBase ? m_unitBase->m_cardBase : nullptr;
    if (card && (card->m_nAISort & kPassesCounterOn) != 0) against->MoveAgainstToNextUnit();
  }
  BattleUnitObject::killSelf();
  onDie();
}

void UnitMagic::onCreate() {
  m_type = CardType::Magic;
  m_movable = false;
  m_beAttacked = false;
  OnInited();
  createView("unit");
}

void UnitMagic::OnLogic(Fix64 dt) {
  if (!m_bInBattle) {
    for (const auto& skill : m_listSkills) skill->StartCoolDown();
    m_bInBattle = true;
  }
  if (SkillData* skill = m_currentSkill) {
    skill->updateLogic(dt);
    if (!skill->m_bCompleted) return;
    if (m_currentSkill == skill) m_currentSkill = nullptr;
    // A spell without a life time lasts exactly its cast.
    if (m_unitBase && m_unitBase->m_unitLiveDuration == 0)
      killSelf();
    else
      checkIsDead();
    if (m_bKilled) return;
  }
  Attack(false);
}

void UnitMagic::updateAfterRender(Fix64 /*dt*/) {}

void UnitMagic::checkIsDead() {
  if (m_fixBaseDuration > Fix64::Zero && m_fixActuallyDuration > m_fixBaseDuration) killSelf();
}

void UnitMagic::onDie() {
  if (m_viewController) m_viewController->OnDie();
}

}  // namespace HotFix_Common
