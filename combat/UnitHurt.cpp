// Hits, healing and the effect store of a battle unit, its attack speed and
// the damage windows kept for the computer players.

#include "battle/GameData.h"
#include "battle/defs/CardManager.h"
#include "battle/players/Player.h"
#include "battle/ports/AssetLoader.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/ports/BuffView.h"
#include "combat/Buff.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/HurtObject.h"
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

// A reflection or immunity picture at the unit (a view only; none headless).
void showAnimationOn(const BattleUnitObject& unit, const char* name) {
  UnitController* view = unit.m_viewController.get();
  if (!view) return;
  const std::string bundle = BattleServices::Current().assets->BundleName(AssetBundle::AniBullets);
  view->ShowAnimation(bundle, name, 0.0f, 0.0f, 0.0f, "animation", 0.5f, {}, view->ScaleX());
}

}  // namespace

// Carries one signed amount through fixed stages: the hit's effects, shields, reflection, stored
// effects, buffs, resistances by hurt type, then hp and knock-back. Each stage works on the result
// of the one before, so reordering them changes the damage. The tests for a below 0 keep healing
// out of the stages meant for damage.
void BattleUnitObject::doHurt(HurtObject& hurt) {
  // Runs before the invincibility test, so it takes effect on an invincible unit too.
  hurt.RemoveDebuff();
  if (checkStatus(Status::Invincible)) return;
  hurt.ShowHurtAnimation();

  // a: the running amount, below 0 for damage.
  Fix64 a = hurt.m_fixDamage;
  // Id 37 takes a share of current hp and id 2 of the maximum: at 200 of 1000 hp, a value of -10
  // gives -20 and -100.
  for (const HitEffect& effect : hurt.m_listEffect) {
    switch (effect.m_id) {
      case 37:
        a += Fix64::Ceiling(m_fixHp * effect.m_value / Fix64(100));
        break;
      case 2:
        a += Fix64::Ceiling(m_fixOrignalHp * effect.m_value / Fix64(100));
        break;
      case 1:
        a += effect.m_value;
        break;
      default:
        // Applied to the unit at once, so these effects hold even if the amount ends at 0 or a
        // shield takes the hit. Order counts: an id 30 before an id 2 enlarges the maximum that id
        // 2 reads.
        reckonEffect(effect, hurt.m_skillTarget);
        break;
    }
  }
  if (a == Fix64::Zero) return;

  // Shields swallow a whole harmful hit, one charge each.
  if (a < Fix64::Zero) {
    for (std::size_t i = 0; i < m_listBuff.size(); ++i) {
      Buff* buff = m_listBuff[i];
      if (buff->isEnd()) continue;
      a = buff->negativeHurt(a);
      // A fully absorbed hit ends here, with no reflection, hp loss or knock-back.
      if (a == Fix64::Zero) return;
    }
  }

  BattleUnitObject* maker = hurt.m_maker;
  if (maker && a < Fix64::Zero) {
    // Reflection: siege hits add the building share, non-magic hits take the
    // plain share instead.
    Fix64 r;
    if ((hurt.m_hurtType & HurtType::Building) != 0)
      if (const auto* effect = m_dicEffects.get(43)) r += (*effect)->Value;
    // Assigns rather than adds, so the share of id 43 remains only for a magic siege hit or when
    // no id 12 is stored.
    if ((hurt.m_hurtType & HurtType::Magic) == 0)
      if (const auto* effect = m_dicEffects.get(12)) r = (*effect)->Value;
    if (r != Fix64::Zero) {
      // With a at -100 and r at 30, f is -30: this unit goes on with -70 and the receiver loses
      // 30.
      const Fix64 f = a * r / Fix64(100);
      a = a - f;
      // A spell's reflection goes to whoever cast the spell.
      BattleUnitObject* receiver = maker->m_type == CardType::Magic ? maker->m_maker : maker;
      // Goes straight to DoDecHp, so the receiver's shields, resistances and own reflection do not
      // act on it.
      if (receiver) receiver->DoDecHp(Fix64::Abs(f), maker);
      showAnimationOn(*this, "fantan");
    }
  }

  if (a < Fix64::Zero) {
    // NegativeInfinity stands for no stored effect, because 0 is a usable value. The flat part
    // comes before the factor: -100 with flat 20 and factor 0.5 gives -40.
    const Fix64 flat = getEffect(7);
    if (flat != Fix64::NegativeInfinity) a += flat;
    const Fix64 factor = getEffect(8);
    if (factor != Fix64::NegativeInfinity) a = a * factor;
  }

  // Healing passes through ids 7 and 8 as well; only id 6 is limited to magic damage. Buffs hold
  // raw percentages, with 0 for none, and compound in list order: two of -50 turn -100 into -50,
  // then -25.
  if (a != Fix64::Zero) {
    for (std::size_t i = 0; i < m_listBuff.size(); ++i) {
      const Buff* buff = m_listBuff[i];
      if (buff->isEnd()) continue;
      const Fix64 flat = buff->GetEffectValue(7);
      if (flat != Fix64::Zero) a += flat;
      const Fix64 percent = buff->GetEffectValue(8);
      if (percent != Fix64::Zero) a = applyPercent(a, percent);
      if ((hurt.m_hurtType & HurtType::Magic) != 0 && a < Fix64::Zero) {
        const Fix64 magic = buff->GetEffectValue(6);
        if (magic != Fix64::Zero) a = applyPercent(a, magic);
      }
    }
  }

  // Resistances by hurt type. A building, near or far resistance never turns
  // a hit into nothing: it deals at least 1.
  auto resist = [this, &a](int multiplierId, const char* immune) {
    // Without a stored multiplier the amount is left alone, minimum included. A factor of 0 turns
    // -80 into 0 and then -1, which still lets the next hurt type's resistance apply.
    const Fix64 factor = getEffect(multiplierId);
    if (factor == Fix64::NegativeInfinity) return;
    a = a * factor;
    if (a >= Fix64::Zero) {
      a = -Fix64::One;
      showAnimationOn(*this, immune);
    }
  };
  // Magic has no minimum of 1: the amount may reach 0, and the resistances below are then skipped.
  if ((hurt.m_hurtType & HurtType::Magic) != 0 && a < Fix64::Zero) {
    const Fix64 flat = getEffect(5);
    if (flat != Fix64::NegativeInfinity) a += flat;
    const Fix64 factor = getEffect(6);
    if (factor != Fix64::NegativeInfinity) a = a * factor;
    if (a == Fix64::Zero) showAnimationOn(*this, "mianyi_magic");
  }
  if ((hurt.m_hurtType & HurtType::Building) != 0 && a < Fix64::Zero) {
    const Fix64 flat = getEffect(32);
    if (flat != Fix64::NegativeInfinity) a += flat;
    resist(33, "mianyi_building");
  }
  if ((hurt.m_hurtType & HurtType::Near) != 0 && a < Fix64::Zero) resist(36, "mianyi_near");
  if ((hurt.m_hurtType & HurtType::Far) != 0 && a < Fix64::Zero) resist(39, "mianyi_far");

  if (a < Fix64::Zero)
    DoDecHp(Fix64::Abs(a), maker);
  else if (a > Fix64::Zero)
    DoAddHp(a);

  // Knock-back away from where the maker stood when the frame began.
  const SkillTargetData* rule = hurt.m_skillTarget;
  // An amount that only became 0 in the later stages still knocks the unit back.
  if ((m_type == CardType::Hero || m_type == CardType::Soldier) && maker && rule &&
      rule->m_skillTargetBase->m_stBeatBackDistance > Fix64::Zero) {
    const FixVector3 direction = (m_fixv3LogicPosition - maker->m_fixv3LastPosition).GetNormalized();
    m_beatBackData.emplace(direction, rule->m_skillTargetBase->m_stBeatBackDistance);
    stopSkill();
    ResetSkillCoolDown(BreakType::BeatBack);
  }
}

// Acts at once for a few ids and stores the rest in m_dicEffects, as a sum for additive ids and as
// a multiplier for the others.
void BattleUnitObject::reckonEffect(const HitEffect& effect, SkillTargetData* rule) {
  const Fix64 v = effect.m_value;
  switch (effect.m_id) {
    // Takes the current hp directly, past shields and resistances, and credits the rule's caster
    // if there is one.
    case 26:
      DoDecHp(m_fixHp, rule && rule->m_skill ? rule->m_skill->m_unit : nullptr);
      break;
    // Only the maximum moves: with a value of 100, a unit at 500 of 500 is then at 500 of 600.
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
        // A repeat changes the value only for id 25 or overlay 1. A non-additive 20 is stored as
        // 1.2; its repeat makes 1.44 when stacking and otherwise leaves 1.2, though AddSkill is
        // called either way.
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

// Unlike reckonEffect, a repeat always stacks, and no rule row is recorded.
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
  // A unit already at 0 is left alone, so its death is credited only once.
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
    // A maker with value 2 counts in both windows, one with 3 only in the second. Slot and sum
    // must grow together, since AdvanceHurtWindows later subtracts the slot from the sum.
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
          // Units without a card of their own take the energy from the catalogue card with their
          // id.
          if (!card) card = CardManager::Instance().getCardById(m_unitBase->m_id);
          if (card) credited->AddKillUnitEnergy(card->m_nCardEnergy);
        }
        break;
      case CardType::Building:
        if (unitId() == 2002 && credited) credited->AddDestroyTowerTimes();
        break;
      case CardType::Hero:
        // Counted for the owner even when no maker is known.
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
  // Taken after hp is clamped at 0, so overkill does not enter the figure.
  m_fixAiDecHp = m_fixOrignalHp - m_fixHp;
  if (m_viewController) m_viewController->ShowHurtText(-d);
  OnHit(d);
}

void BattleUnitObject::DoAddHp(Fix64 hp) {
  // Healing never revives a unit at 0 hp.
  if (m_fixHp <= Fix64::Zero) return;
  const Fix64 d = Fix64::Floor(hp);
  m_fixHp += d;
  if (m_fixHp > m_fixOrignalHp) m_fixHp = m_fixOrignalHp;
  m_fixAiDecHp = m_fixOrignalHp - m_fixHp;
  if (m_viewController) {
    // Shows the amount before the cap: healing 50 at 480 of 500 shows 50 though hp rises by 20.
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

// All sources multiply. A buff of 20, a stored 1.5 and a halo of -10 give 1.2 * 1.5 * 0.9 = 1.62.
// The stored value is already a multiplier, so it skips applyPercent.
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
    // With three slots the index runs 0, 1, 2, 0; an index outside the ring restarts at 0.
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
