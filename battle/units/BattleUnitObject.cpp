// Construction, statuses, effects and attributes, permits, attacker lists,
// death, change of owner and the view of a battle unit.

#include "battle/units/BattleUnitObject.h"

#include <algorithm>
#include <string>

#include "ai/AIAgainstCard.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitWidthUtils.h"
#include "battle/defs/UnitManager.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "combat/Buff.h"
#include "combat/BulletObject.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/SkillData.h"
#include "combat/SkillEffectData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "maps/MapPath.h"
#include "pathfinding/AStarPath.h"

namespace HotFix_Common {

namespace {

// Linear search by pointer: new items go to the back and a repeated one changes nothing, so one
// removeOne call undoes any number of addOnce calls for the same item.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Takes out the first match and keeps the order of the rest. An item that is not in the list is
// ignored, so both ends of a link may be dropped without checking first.
template <class T>
void removeOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// 1 + v/100: how a percentage is kept on a unit.
Fix64 percentMultiplier(Fix64 v) { return Fix64::One + v / 100; }

}  // namespace

// Values are laid down in layers: the template row, then the positive overrides of the request,
// then the card level effects, then the template's status attributes. Later layers build on or
// replace earlier ones, so the blocks can't be swapped freely.
BattleUnitObject::BattleUnitObject(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr cardLevelEffect)
    : m_v3CreatePosition(ucp.position) {
  // Unique id: by player and frame, or, without a player, by spawn point.
  if (player) {
    m_strUniqueId = std::to_string(player->m_nPlayerId) + "_" + std::to_string(ucp.unitId) + "_" +
                    std::to_string(GameData::g_uGameLogicFrame);
  } else {
    m_strUniqueId = "null_" + std::to_string(ucp.unitId) + "_" + ucp.position.x.ToString() + "," +
                    ucp.position.z.ToString();
  }

  // The configuration check keeps the slot count at 1 or more; a count below
  // that still makes no slots rather than a bad allocation.
  const auto slots = static_cast<std::size_t>(std::max(0, GameData::g_nAIHeroHurtInFrame));
  m_listHurtInFrame2.assign(slots, Fix64::Zero);
  m_listHurtInFrame3.assign(slots, Fix64::Zero);

  m_player = player;
  m_maker = ucp.maker;
  m_unitCreateType = ucp.UnitCreateType;
  m_unitBase = UnitManager::Instance().getUnitBaseById(ucp.unitId);

  m_fixVisionDistance = ucp.VisionDistance;
  // A unit without a template row gets no skills and no normal attack; its hit points and life
  // time then come from the request alone.
  if (m_unitBase) {
    const UnitBase& row = *m_unitBase;
    m_fixHp = Fix64(row.m_unitHp);
    m_fixOrignalHp = m_fixHp;
    m_fixBaseDuration = Fix64(row.m_unitLiveDuration);
    m_fixAttackDistance = row.m_unitAtkDistance;
    m_fixBaseMoveSpeed = row.m_unitMoveSpeed;
    // The vision distance of the request wins; 0 there means "use the template's".
    if (m_fixVisionDistance == Fix64::Zero) m_fixVisionDistance = row.m_unitVisionDistance;
    // Iterates by reference because the address of the row's element is handed to SkillData; the
    // address of a loop copy would dangle after the iteration.
    for (const SkillBase& skill : row.m_unitSkills)
      m_listSkills.push_back(std::make_unique<SkillData>(this, &skill, cardLevelEffect.get()));
    // The list holds unique_ptrs, so this raw pointer stays valid when the vector grows. With no
    // skills it stays null, which CanAttackUnit and CheckCanAttackUnit answer with false.
    if (!m_listSkills.empty()) m_normalAttack = m_listSkills.front().get();
  }

  // Only values above 0 override. Maximum and current hit points are independent: a template of
  // 500 with maxHp 800 and hp 300 gives a unit at 300 of 800.
  if (ucp.BaseDuration > Fix64::Zero) m_fixBaseDuration = ucp.BaseDuration;
  if (ucp.maxHp > Fix64::Zero) m_fixOrignalHp = ucp.maxHp;
  if (ucp.hp > Fix64::Zero) m_fixHp = ucp.hp;
  m_bEnableStrength = ucp.EnableStrength;
  m_bMoveToEmenyHero = ucp.moveToEmenyHero;
  m_fixActuallyDuration = ucp.ActuallyDuration;
  m_fixDuration = ucp.Duration;
  if (ucp.mapPath) m_mapPath = std::make_unique<MapPath>(ucp.mapPath->Clone());
  // Moved only here because the skill loop above still reads the parameter. From this point the
  // parameter is empty and the member must be used.
  m_cardLevelEffect = std::move(cardLevelEffect);
  m_bIsCacheView = ucp.cacheView;

  // Needs the final base values, which it adds to and multiplies, and the finished skill list,
  // because effect 17 walks the skills.
  applyCardLevelSelfEffects(ucp);

  // Attribute 99 carries a Status number as its value: a value of 4 puts the Invincible counter at
  // 1. No skill is current yet, so the stopSkill that AttackDisabled triggers returns at once.
  if (m_unitBase)
    for (const HitEffect& attribute : m_unitBase->m_listAddedAttribute)
      if (attribute.m_id == 99) setStatus(static_cast<Status>(static_cast<int>(attribute.m_value)), 1);
}

// Defined here and not in the header, which only forward-declares types held by unique_ptr;
// deleting them needs their full definitions.
BattleUnitObject::~BattleUnitObject() = default;

void BattleUnitObject::applyCardLevelSelfEffects(const UnitCreateParams& ucp) {
  if (!m_cardLevelEffect) return;
  // Effects apply in list order, and additions and percentages don't commute: 100 hit points with
  // +20 then +50% become 180, but with +50% then +20 they become 170.
  for (const LevelEffect_Unit& effect : m_cardLevelEffect->m_effectSelf) {
    const Fix64 v = effect.m_value;
    switch (effect.m_id) {
      case 1:
        // Hit points given in the request are final: the bonus is skipped and neither they nor the
        // maximum change. Otherwise the maximum is raised and the unit starts full. Case 2 follows
        // the same rule.
        if (ucp.hp == Fix64::Zero) {
          m_fixOrignalHp += v;
          m_fixHp = m_fixOrignalHp;
        }
        break;
      case 2:
        if (ucp.hp == Fix64::Zero) {
          m_fixOrignalHp = m_fixOrignalHp * percentMultiplier(v);
          m_fixHp = m_fixOrignalHp;
        }
        break;
      case 3: {
        // Attributes follow the add/percent table of their id.
        const bool additive = GameData::IsAdditive(effect.m_id);
        if (Fix64* old = m_dicAttributes.get(effect.m_id))
          *old = additive ? *old + v : *old * percentMultiplier(v);
        else
          m_dicAttributes.set(effect.m_id, additive ? v : percentMultiplier(v));
        break;
      }
      // A skill whose template distance is 0 follows the unit's distance, others grow by v on
      // their own. With a unit distance of 5 and v = 2, the unit and its 0-distance skills end at
      // 7, while a skill at 3 ends at 5. The unit's distance must therefore be raised before the
      // loop.
      case 17:
        m_fixAttackDistance += v;
        for (auto& skill : m_listSkills) {
          if (skill->m_basicData->m_skillAtkDistance == Fix64::Zero)
            skill->m_fixAttackDistance = m_fixAttackDistance;
          else
            skill->m_fixAttackDistance += v;
        }
        break;
      case 18:
        m_fixBaseMoveSpeed += v;
        break;
      case 19:
        m_fixBaseMoveSpeed = m_fixBaseMoveSpeed * percentMultiplier(v);
        break;
      case 21:
        m_fixBaseDuration += v;
        break;
      default:
        break;
    }
  }
}

void BattleUnitObject::Init() {
  if (m_bInitCalled) return;
  m_bInitCalled = true;
  // Only the position is corrected by the kind. The facing below still comes from the requested
  // point: a request at (3, 0, 4) faces (-3, 0, -4).
  SetLogicPosition(RetrievePosition(m_v3CreatePosition), true);
  // Towards the map's origin, not normalised.
  m_v3CurrentFaceDirection = FixVector3::Zero - m_v3CreatePosition;
  onCreate();
  for (auto& skill : m_listSkills) skill->InitSkillAnimation();
}

// ---- Properties ----

bool BattleUnitObject::IsDie() const {
  // stopSkill leaves an OnDie skill running, so a killed unit can still be busy with it; the unit
  // counts as dead once that skill has completed.
  return m_bKilled && (!m_currentSkill || m_currentSkill->m_bCompleted);
}

Fix64 BattleUnitObject::TargetInVisionTime() const {
  // 0 is the marker for "no enemy in vision", not a time, so it must not enter the subtraction.
  // With a stored time of 12.5 and the clock at 14 the result is 1.5.
  if (m_fixTargetInVisionLogicTime == Fix64::Zero) return Fix64::Zero;
  return GameData::g_fixGameLogicTime - m_fixTargetInVisionLogicTime;
}

AIAgainstCard* BattleUnitObject::AgainstCardData() const {
  // AddAgainstCardData inserts at the front, so this is the newest entry.
  return m_againstCardDataList.empty() ? nullptr : m_againstCardDataList.front();
}

void BattleUnitObject::setLockedAttackUnit(BattleUnitObject* unit) {
  if (unit == this) {
    m_lockedAttackUnit = nullptr;
    return;
  }
  // Setting the same target again keeps the buffs, while null counts as a change and ends them.
  // The walk runs backwards because erase shifts only the entries already looked at.
  if (unit != m_lockedAttackUnit) {
    // Effect 41 is a bonus against the unit locked on: it goes with the lock.
    for (std::size_t i = m_listBuff.size(); i-- > 0;)
      if (m_listBuff[i]->ContainEffect(41)) m_listBuff.erase(m_listBuff.begin() + static_cast<std::ptrdiff_t>(i));
  }
  m_lockedAttackUnit = unit;
}

int BattleUnitObject::unitId() const { return m_unitBase ? m_unitBase->m_id : 0; }

// ---- Virtual operations ----

void BattleUnitObject::SetLogicPosition(FixVector3 pos, bool stop) {
  // The base call comes first: the grid update and the halo decision below both depend on the new
  // position.
  BaseObject::SetLogicPosition(pos, stop);
  if (GameData::g_troopManager) GameData::g_troopManager->unitGrid().Moved(this);
  ResetHalo();
  if (stop) stopSkill();
}

void BattleUnitObject::killSelf() {
  // Makes repeated calls harmless: checkIsDead may ask again for a unit that is already killed,
  // and onDie must run once.
  if (m_bKilled) return;

  // The lists change while they are walked: walk copies; the end state is
  // the same (every list emptied, both sides of every link dropped).
  for (std::size_t i = m_listAttackMeBullet.size(); i-- > 0;) {
    BulletObject* bullet = m_listAttackMeBullet[i];
    // The bullet object stays in existence and is only marked as having no effect, since it may
    // still be in flight towards this unit.
    if (bullet) bullet->m_bUneffect = true;
    m_listAttackMeBullet.erase(m_listAttackMeBullet.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const std::vector<BattleUnitObject*> attacking = m_listAttackingList;
  for (BattleUnitObject* unit : attacking) {
    if (unit) unit->removeAttackMeObj(this);
    removeAttackingObj(unit);
  }
  const std::vector<BattleUnitObject*> attackers = m_listAttackMe;
  for (BattleUnitObject* unit : attackers) {
    if (unit) unit->removeAttackingObj(this);
    removeAttackMeObj(unit);
  }

  // The troop manager may link halos to the unit again here; RemoveAllEffect below drops whatever
  // links exist by then.
  ResetHalo();
  m_bKilled = true;
  destroySceneObject();
  RemoveAllEffect();

  if (AIAgainstCard* against = AgainstCardData())
    if (against->m_placeType != AIPlaceType::AIPlace && against->m_linkedCardData)
      against->m_linkedCardData->m_againstCardDataInAI = nullptr;

  // Runs with m_bKilled set and the effects gone, but before the skills are destroyed, so a kind's
  // override can still use them.
  onDie();
  for (auto& skill : m_listSkills) skill->Destory();
}

FixVector3 BattleUnitObject::RetrievePosition(FixVector3 pos) { return pos; }

void BattleUnitObject::OnInited() {
  // Takes the maker's folded value as it is at this moment; later changes to the maker don't reach
  // the magic unit.
  if (m_type == CardType::Magic && m_maker && m_maker->HasEffect(3)) setEffect(HitEffect(3, m_maker->getEffect(3)));
}

void BattleUnitObject::onCreate() { LogTools::Log("BattleUnitObject onCreate"); }

void BattleUnitObject::PlaceInBattle() { m_bIsInBattle = true; }

void BattleUnitObject::OnLogic(Fix64 /*dt*/) {}

void BattleUnitObject::updateAfterRender(Fix64 /*dt*/) {}

void BattleUnitObject::checkIsDead() {
  // The limit itself is still alive: with a base duration of 10 the unit dies when the lived time
  // goes above 10, not at 10. A base duration of 0 switches this test off.
  if (m_fixHp <= Fix64::Zero ||
      (m_fixBaseDuration > Fix64::Zero && m_fixActuallyDuration > m_fixBaseDuration))
    killSelf();
}

void BattleUnitObject::onDie() {}

void BattleUnitObject::loadProperties() {}

bool BattleUnitObject::canBeAttacked() const {
  // A counter below 0 (more removals than applications) also protects: only
  // a missing or exactly 0 counter leaves the unit open.
  const int* invincible = m_dicStatus.get(Status::Invincible);
  return m_beAttacked && m_nDelayInBattle == 0 && !m_bKilled && (!invincible || *invincible == 0);
}

void BattleUnitObject::OnHit(Fix64 /*hp*/) {}

// ---- Statuses ----

void BattleUnitObject::setStatus(Status id, int value) {
  // Missing counters start at 0. Counting lets sources overlap: two applications and one removal
  // leave 1, so the status stays active until the second removal.
  int& counter = m_dicStatus[id];
  counter += value;
  // AttackDisabled is the one status that acts on the skills at the moment of change; for the
  // others the counter is just stored for later queries.
  if (id != Status::AttackDisabled) return;
  if (counter <= 0)
    ResetSkillCoolDown(BreakType::BlockOut);
  else
    stopSkill();
}

bool BattleUnitObject::checkStatus(Status id) const {
  const int* counter = m_dicStatus.get(id);
  return counter && *counter > 0;
}

// Gives the raw counter, which can be below 0 after more removals than applications; checkStatus
// reports that case as inactive.
int BattleUnitObject::statusCount(Status id) const {
  const int* counter = m_dicStatus.get(id);
  return counter ? *counter : 0;
}

// ---- Effects ----

Fix64 BattleUnitObject::foldEffect(Fix64 value, Fix64 add, bool additive) {
  // An infinite running value means no source has been met yet, so the first one replaces it
  // instead of being combined. Sources 20 and 10 give 30 for an additive id, and 1.2 and then 1.32
  // for a percentage id.
  if (Fix64::IsInfinity(value)) return additive ? add : percentMultiplier(add);
  return additive ? value + add : value * percentMultiplier(add);
}

Fix64 BattleUnitObject::getEffect(int id) const {
  Fix64 value = Fix64::NegativeInfinity;
  // The stored skill effect is already in folded form (1 + v/100 for percentage ids), so it is
  // taken as it stands and not folded again.
  if (const auto* effect = m_dicEffects.get(id)) value = (*effect)->Value;
  // The table is read only when a source holds the id, so an id outside it
  // fails only then.
  if (const Fix64* attribute = m_dicAttributes.get(id)) value = foldEffect(value, *attribute, GameData::IsAdditive(id));
  if (m_unitBase) {
    for (const HitEffect& attribute : m_unitBase->m_listAddedAttribute) {
      if (attribute.m_id != id) continue;
      value = foldEffect(value, attribute.m_value, GameData::IsAdditive(id));
      // Only the first template attribute with this id counts.
      break;
    }
  }
  for (const auto& link : m_listHalo) {
    const Fix64 v = link->m_halo->GetEffectValue(id);
    // A halo answers 0 for an id it does not carry, so 0 is skipped and does not turn "nothing
    // holds the id" into a value.
    if (v != Fix64::Zero) value = foldEffect(value, v, GameData::IsAdditive(id));
  }
  return value;
}

bool BattleUnitObject::HasEffect(int id) const {
  if (m_dicEffects.contains(id) || m_dicAttributes.contains(id)) return true;
  if (m_unitBase)
    for (const HitEffect& attribute : m_unitBase->m_listAddedAttribute)
      if (attribute.m_id == id) return true;
  for (const auto& link : m_listHalo)
    if (link->m_halo->GetEffectValue(id) != Fix64::Zero) return true;
  // Buffs count here although getEffect does not read them; their sum comes from
  // GetBuffEffectValue. A true result therefore does not promise a finite getEffect.
  for (const Buff* buff : m_listBuff)
    if (buff->ContainEffect(id)) return true;
  return false;
}

// ---- Permits ----

bool BattleUnitObject::CanAttack() const {
  return !checkStatus(Status::AttackDisabled) && !checkStatus(Status::Frozen) && !checkStatus(Status::Sheep) &&
         !m_beatBackData;
}

bool BattleUnitObject::CanMove() const {
  // Sheep is absent from this list but present in CanAttack: a unit with that status can walk but
  // not attack.
  return m_movable && m_nDelayInBattle <= 0 && !checkStatus(Status::MoveDisabled) && !checkStatus(Status::Frozen);
}

// Tests range alone; armour and race are the business of CheckCanAttackUnit, so a full answer
// needs both.
bool BattleUnitObject::CanAttackUnit(const BattleUnitObject* target) const {
  if (!m_normalAttack) return false;
  const BattleUnitObject& t = LockStep::deref(target);
  const UnitBase& row = LockStep::deref(t.m_unitBase);
  // The target's width and type enter the distance, the attacker's own width does not. A distance
  // equal to the attack range still counts as in range.
  const Fix64 d = UnitWidthUtils::EdgeDistance(m_fixv3LogicPosition, t.m_fixv3LogicPosition, row.m_unitWidth,
                                               row.m_unitType);
  return d <= m_normalAttack->m_fixAttackDistance;
}

bool BattleUnitObject::CheckCanAttackUnit(const BattleUnitObject* target) const {
  if (!m_normalAttack) return false;
  const SkillTargetData& rule = LockStep::deref(m_normalAttack->getMainTarget());
  const UnitBase& row = LockStep::deref(LockStep::deref(target).m_unitBase);
  return rule.checkTargetArmor(row.m_unitArmor) && rule.checkRace(row.m_unitRace);
}

// Both arguments are bit masks, and every bit of hurt must be present in allowed. With allowed =
// 6, hurt = 2 passes, but hurt = 3 fails because 3 & 6 is 2. A hurt of 0 passes any allowed value
// except 0, which refuses everything.
bool BattleUnitObject::checkHurtType(int allowed, int hurt) {
  if (allowed == 0) return false;
  return hurt == 0 || (hurt & allowed) == hurt;
}

// ---- Hit points ----

void BattleUnitObject::setHp(Fix64 hp) {
  m_fixHp = hp;
  m_fixOrignalHp = hp;
  m_fixAiDecHp = Fix64::Zero;
}

// ---- Attacker lists ----

void BattleUnitObject::addAttackingObj(BattleUnitObject* unit) { addOnce(m_listAttackingList, unit); }
void BattleUnitObject::removeAttackingObj(BattleUnitObject* unit) { removeOne(m_listAttackingList, unit); }
void BattleUnitObject::addAttackMeObj(BattleUnitObject* unit) { addOnce(m_listAttackMe, unit); }
void BattleUnitObject::removeAttackMeObj(BattleUnitObject* unit) { removeOne(m_listAttackMe, unit); }
void BattleUnitObject::addAttackMeBulletObj(BulletObject* bullet) { addOnce(m_listAttackMeBullet, bullet); }
void BattleUnitObject::removeAttackMeBulletObj(BulletObject* bullet) { removeOne(m_listAttackMeBullet, bullet); }

void BattleUnitObject::AddAgainstCardData(AIAgainstCard* data) {
  // No duplicate check, unlike the attacker lists: data added twice needs two removals.
  m_againstCardDataList.insert(m_againstCardDataList.begin(), data);
}

void BattleUnitObject::RemoveAgainstCardData(AIAgainstCard* data) { removeOne(m_againstCardDataList, data); }

// ---- Owner, life, skills, effects ----

void BattleUnitObject::SetPlayer(Player* player, bool /*changeEnter*/, bool /*enter*/) {
  // Guards the steps below, which would otherwise take the unit out of its own player and clear
  // its skills.
  if (player == m_player) return;
  m_againstCardDataList.clear();
  if (m_player) {
    m_player->RemoveRelationCardData(this);
    m_player->RemoveUnit(this);
  }
  // A werewolf keeps transforming across the change.
  if (m_currentSkill && m_currentSkill->m_basicData->m_skillId != 100) {
    m_currentSkill->Stop();
    m_currentSkill = nullptr;
  }
  // Set between leaving the old player and joining the new one, so AddUnit already sees the new
  // owner. A null player leaves the unit without one.
  m_player = player;
  if (player) player->AddUnit(this);
  // Comes after the owner change so that the troop manager decides on halos with the new owner in
  // place.
  ResetHalo();
  for (auto& skill : m_listSkills) skill->Clear();
  if (m_viewController) m_viewController->UpdateSkin();
}

void BattleUnitObject::AddDuration(Fix64 duration) {
  // Raises the limit that checkIsDead compares with; the time already lived is untouched.
  m_fixBaseDuration += duration;
  if (m_viewController) m_viewController->UpdateDuration();
}

void BattleUnitObject::ResetSkillCoolDown(BreakType type) {
  for (auto& skill : m_listSkills) skill->resetCooldown(type);
}

void BattleUnitObject::stopSkill() {
  if (!m_currentSkill) return;
  // Skill 100 resists interruption only while the unit lives; once m_bKilled is set it can be
  // stopped like others.
  if (m_currentSkill->m_basicData->m_skillId == 100 && !m_bKilled) {
    LogTools::Log("狼人的变身技能不可以被打断");
    return;
  }
  // An OnDie skill has to survive the stops that come with dying, and IsDie waits for it to
  // complete.
  if (m_currentSkill->m_basicData->m_skillTrigger == SkillTriggerType::OnDie) return;
  m_currentSkill->Stop();
  m_currentSkill = nullptr;
}

CardLevelEffectPtr BattleUnitObject::getMakeUnitEffects() const {
  if (!m_cardLevelEffect) return nullptr;
  // The halo effects are appended to a new object, so the effects held by this unit's own card
  // level don't grow with every unit made.
  auto effects = std::make_shared<CardLevelEffect>(CardLevelEffect::Copy(m_cardLevelEffect->m_effectMakeUnit.get()));
  for (const auto& link : m_listHalo) {
    // A halo with buff id 109 passes nothing on to made units. Effect 99, which the constructor
    // reads as a status switch in template attributes, is left out as well.
    if (link->m_halo->buffId() == 109) continue;
    for (const HitEffect& effect : link->GetEffects())
      if (effect.m_id != 99) effects->m_effectSelf.emplace_back(effect);
  }
  return effects;
}

void BattleUnitObject::ResetHalo() {
  TroopManager* troops = GameData::g_troopManager;
  if (troops)
    for (std::size_t i = 0; i < m_listMakeHalo.size(); ++i) troops->HaloNeedUpdate(m_listMakeHalo[i]);
  // The links go first, then the troop manager decides anew which halos cover
  // the unit.
  std::vector<std::unique_ptr<HaloOnUnit>> links = std::move(m_listHalo);
  // The links now live in the local list, so anything Remove does through the unit meets an empty
  // list and can't disturb the walk.
  m_listHalo.clear();
  for (auto& link : links) link->Remove();
  if (troops) troops->ResetUnitHalo(this);
}

// Clears what skills, buffs and halos have put on the unit. The card level attributes stay, so
// getEffect can still return a value afterwards.
void BattleUnitObject::RemoveAllEffect() {
  const std::vector<Buff*> buffs = std::move(m_listBuff);
  m_listBuff.clear();
  // Buffs belong to the arena and are only stopped here, whereas the halo links are owned by the
  // unit and are destroyed when this method returns.
  for (Buff* buff : buffs) buff->Stop();
  std::vector<std::unique_ptr<HaloOnUnit>> links = std::move(m_listHalo);
  m_listHalo.clear();
  for (auto& link : links) link->Remove();
  m_dicEffects.clear();
}

void BattleUnitObject::RemoveDebuff() {
  for (std::size_t i = 0; i < m_listBuff.size(); ++i) {
    Buff* buff = m_listBuff[i];
    // Only buffs whose rule marks them as removable end; a buff without a rule stays.
    if (buff->m_skillTarget && buff->m_skillTarget->m_skillTargetBase->m_nBuffCanRemove == 1) buff->Stop();
  }
  // Harmful values only: lowered attack (3, 4) and raised damage taken (7, 8).
  auto removeWhen = [this](int id, bool negative) {
    auto* effect = m_dicEffects.get(id);
    if (!effect) return;
    const Fix64 v = (*effect)->Value;
    if (negative ? v < Fix64::Zero : v > Fix64::Zero) {
      (*effect)->Clear();
      m_dicEffects.erase(id);
    }
  };
  // The stored value decides as a whole: 3 at -20 is removed and at +20 stays, 7 at +20 is removed
  // and at -20 stays. A reduction outweighed by a bonus in the same entry therefore remains.
  removeWhen(3, true);
  removeWhen(4, true);
  removeWhen(7, false);
  removeWhen(8, false);
}

void BattleUnitObject::createView(const std::string& path) {
  Scene& scene = Scene::Current();
  m_sceneObject = scene.Create(m_unitBase ? m_unitBase->m_unitName : std::string());
  m_viewController = BattleServices::Current().unitControllers->Create(m_type, unitId(), *this);
  // The scene object already exists at this point, and the unit carries on without a controller;
  // this is why other methods test m_viewController before using it.
  if (!m_viewController) {
    LogTools::Log("view controller is null! " + CardTypeName(m_type));
    return;
  }
  m_viewController->SetUnit(this);
  if (m_bIsCacheView) scene.SetLocalPosition(m_sceneObject, {1000.0f, 1000.0f, 1000.0f});
  // The view arrives later; by then the unit's scene object (or the whole
  // battle) may be gone, and the asset is dropped.
  const SceneObjectHandle owner = m_sceneObject;
  // A weak pointer, so the pending callback does not keep the marker alive. The callback must test
  // it before anything else, because reading m_sceneObject through this is invalid once the unit
  // is destroyed.
  std::weak_ptr<int> alive = m_viewAlive;
  BattleServices::Current().assets->CreateView(path, owner, [this, owner, alive](SceneObjectHandle view) {
    Scene& current = Scene::Current();
    if (alive.expired() || m_sceneObject != owner || !current.Exists(owner)) {
      current.Destroy(view);
      return;
    }
    // Parented first, so that the zero position set next is relative to the unit's scene object.
    current.SetParent(view, owner);
    current.SetLocalPosition(view, {0.0f, 0.0f, 0.0f});
    current.SetName(view, "View");
    if (m_viewController) m_viewController->InitView(view);
  });
}

void BattleUnitObject::LogToFile() const {
  std::string text = "log:" + m_strUniqueId + ", " + m_fixv3LogicPosition.ToString() + ", hp = " + m_fixHp.ToString();
  if (m_currentSkill)
    text += ", skill = " + std::to_string(m_currentSkill->m_basicData->m_skillId) + ", " +
            m_currentSkill->m_fixAccumilatedTime.ToString();
  else
    text += ", speed =" + m_fixCurrentMoveSpeed.ToString();
  LogTools::LogToFile(text);
}

std::string BattleUnitObject::GetStackTraceModelName() const { return std::string(); }

void BattleUnitObject::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("unit", unitId());
  visitor.Value("pos", m_fixv3LogicPosition);
  visitor.Value("hp", m_fixHp);
  visitor.Flag("killed", m_bKilled);
  // Each list is preceded by its length and visited in its own order, so a missing, extra or
  // reordered entry changes what the visitor receives. Inserting or moving a field here changes
  // the digest too.
  visitor.Count("status", m_dicStatus.size());
  for (const auto& [id, counter] : m_dicStatus) {
    visitor.Value("status.id", static_cast<int>(id));
    visitor.Value("status.count", counter);
  }
  visitor.Count("buffs", m_listBuff.size());
  for (const Buff* buff : m_listBuff) buff->VisitState(visitor);
  visitor.Count("halos", m_listHalo.size());
  for (const auto& link : m_listHalo) visitor.Value("halo.id", link->m_halo->buffId());
  // Called before EndObject so that the kind's own state lands inside this unit's object.
  VisitKindState(visitor);
  visitor.EndObject();
}

}  // namespace HotFix_Common
