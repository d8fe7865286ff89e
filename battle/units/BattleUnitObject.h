#pragma once
// One unit on the battlefield: a soldier, building, crystal, hero, magic,
// treasure or arsenal tower. The unit kinds derive from it and override its
// virtual operations.
//
// What the unit holds: hit points and life time, statuses as counters, the
// effects skills put on it and the attributes of its card level (folded into
// one value by getEffect, which every combat rule reads), its skills, buffs
// and halos, its target and path, the units attacking it and attacked by it,
// and its view controller (none headless).
//
// Construction has two phases. The constructor takes every step that needs
// no override; Init then corrects the spawn position through the kind's
// RetrievePosition, places the unit there and runs the kind's onCreate, in
// that order, which a C++ base constructor cannot do. UnitFactory takes both
// phases; nothing else makes units.
//
// Units belong to the battle's arena. Everything else refers to them by plain
// pointers that stay valid until the next battle is set up, so a killed unit
// can still be read: callers test m_bKilled.
//
// The operations are spread over files by area: BattleUnitObject.cpp (state,
// statuses, effects, permits, death, owner change), BattleUnitObjectLogic.cpp
// (the frame step, targets, skills), BattleUnitObjectMove.cpp (walking),
// combat/UnitHurt.cpp (hits, healing, effect store, hurt windows) and
// combat/UnitBuffs.cpp (buffs and halos on the unit).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BaseObject.h"
#include "battle/Common.h"
#include "battle/OrderedMap.h"
#include "battle/TargetObject.h"
#include "battle/UnitGrid.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/CardLevelEffect.h"
#include "battle/defs/SkillTypes.h"
#include "battle/defs/UnitBase.h"
#include "battle/units/MoveResult.h"
#include "combat/BeatBackData.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class AIAgainstCard;
class AStarPath;
class Buff;
class BulletObject;
class Halo;
class HaloOnUnit;
class HurtObject;
class MapPath;
class Player;
class SkillData;
class SkillEffectData;
class SkillTargetData;
class StateVisitor;
class Troop;
class UnitController;

// Status counters; a status is active while its counter is above 0.
enum class Status : int {
  None = 0,
  AttackDisabled = 1,
  SkillDisabled = 2,
  MoveDisabled = 3,
  Invincible = 4,
  SilentDisabled = 5,
  FreeMove = 6,
  Invisible = 7,
  Sheep = 8,
  Frozen = 9,
};

// The place-zone tint of a parked card unit.
enum class InPlaceZone : int { None = 0, FriendIn = 1, Enemery = 2 };

class BattleUnitObject : public BaseObject {
 public:
  using SkillStartCallback = std::function<void(const char* name, BattleUnitObject* target, SkillData* skill)>;
  using SkillAttackCallback = std::function<void(const std::vector<TargetObject>& targets)>;
  using SkillEndCallback = std::function<void()>;

  // Phase one (see the top of this file). cardLevelEffect may be none.
  BattleUnitObject(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr cardLevelEffect);
  ~BattleUnitObject() override;

  // Phase two: spawn position through RetrievePosition, SetLogicPosition,
  // facing, onCreate, then every skill's animation. Once only.
  void Init();

  // ---- Data, in the order of the unit's definition ----
  std::string m_strUniqueId;
  // The troop manager's spatial index keeps it (a cache, not battle state).
  UnitGridEntry m_gridEntry;
  Player* m_player = nullptr;
  UnitBasePtr m_unitBase;  // none when the catalogue lacks the id
  BattleUnitObject* m_maker = nullptr;
  bool m_bEnableStrength = true;
  Fix64 m_fixHp;
  Fix64 m_fixOrignalHp;
  bool m_bMoveToEmenyHero = false;
  std::unique_ptr<MapPath> m_mapPath;  // own copy of the lane, or none
  Fix64 m_fixAiDecHp;
  Fix64 m_fixBaseDuration;  // seconds; 0: unlimited
  Fix64 m_fixActuallyDuration;
  Fix64 m_fixDuration;  // lived while able to attack: the clock of the cool-downs
  OrderedMap<Status, int> m_dicStatus;
  OrderedMap<int, std::shared_ptr<SkillEffectData>> m_dicEffects;
  OrderedMap<int, Fix64> m_dicAttributes;
  SkillData* m_normalAttack = nullptr;
  std::vector<std::unique_ptr<SkillData>> m_listSkills;  // template order; 0 normal, 1 main
  SkillData* m_currentSkill = nullptr;
  std::vector<BattleUnitObject*> m_listAttackMe;
  std::vector<BulletObject*> m_listAttackMeBullet;
  std::vector<BattleUnitObject*> m_listAttackingList;
  std::vector<Buff*> m_listBuff;                        // owned by the arena
  std::vector<std::unique_ptr<HaloOnUnit>> m_listHalo;  // the unit's links
  std::vector<Halo*> m_listMakeHalo;                    // owned by the arena
  Fix64 m_fixAttackDistance;
  Fix64 m_fixAttackSpeed;  // recomputed every frame
  Fix64 m_fixVisionDistance;
  TargetObject m_toNearstInVision;
  Fix64 m_fixTargetInVisionLogicTime;  // 0 while no enemy is in vision
  BattleUnitObject* m_lockedAttackUnit = nullptr;  // set through setLockedAttackUnit
  BattleUnitObject* m_beckonUnit = nullptr;
  bool m_bIsCooling = false;
  CardLevelEffectPtr m_cardLevelEffect;
  bool m_bCreateSkillRelease = false;
  bool m_bInBattle = false;
  int m_nDelayInBattle = 0;
  bool m_bStartAttack = false;
  bool m_beAttacked = false;  // a kind enables it on placing
  bool m_bAdjusted = false;
  bool m_bInited = false;
  BattleUnitObject* m_moveTarget = nullptr;
  std::unique_ptr<AStarPath> m_path;
  Fix64 m_fixBaseMoveSpeed;
  Fix64 m_fixCurrentMoveSpeed;
  FixVector3 m_v3CurrentFaceDirection;
  std::optional<BeatBackData> m_beatBackData;
  SkillStartCallback OnSkillStart;
  ::HotFix_Common::UnitCreateType m_unitCreateType = ::HotFix_Common::UnitCreateType::None;
  std::unique_ptr<UnitController> m_viewController;
  InPlaceZone m_bIsInPlaceRange = InPlaceZone::None;
  SkillAttackCallback OnSkillAttack;
  SkillEndCallback OnSkillEnd;
  bool m_bIsCacheView = false;
  Fix64 m_fixCumulativeHurtInLimit2;
  std::vector<Fix64> m_listHurtInFrame2;
  int m_nHurtIndex2 = 0;
  Fix64 m_fixCumulativeHurtInLimit3;
  std::vector<Fix64> m_listHurtInFrame3;
  int m_nHurtIndex3 = 0;
  BattleUnitObject* m_AgainstUnitInPlayer = nullptr;
  std::vector<AIAgainstCard*> m_againstCardDataList;  // newest first
  FixVector3 m_moveTargetStartPosition = FixVector3::Infinity;  // infinity: no goal
  int m_nPathIndex = 0;

  // ---- Properties ----
  const std::string& UniqueId() const { return m_strUniqueId; }
  Player* player() const { return m_player; }
  const UnitBasePtr& unitBase() const { return m_unitBase; }
  BattleUnitObject* Maker() const { return m_maker; }
  Fix64 hp() const { return m_fixHp; }
  Fix64 orignalHp() const { return m_fixOrignalHp; }
  SkillData* CurrentSkill() const { return m_currentSkill; }
  // A current skill exists.
  bool isAttacking() const { return m_currentSkill != nullptr; }
  // Killed, and no skill left to finish.
  bool IsDie() const;
  // 0 while no enemy is in vision, else the time since one came into vision.
  Fix64 TargetInVisionTime() const;
  AIAgainstCard* AgainstCardData() const;
  BattleUnitObject* lockedAttackUnit() const { return m_lockedAttackUnit; }
  // The unit itself stores none; a new target first ends the buffs that
  // carry effect 41 (a bonus that belongs to the old target).
  void setLockedAttackUnit(BattleUnitObject* unit);
  int unitId() const;

  // ---- Virtual operations, in slot order after those of BaseObject ----
  // Sets the position and re-evaluates the halos; stop ends the current skill.
  void SetLogicPosition(FixVector3 pos, bool stop) override;
  // Death bookkeeping, once.
  void killSelf() override;
  // Kinds correct spawn positions; the base keeps pos.
  virtual FixVector3 RetrievePosition(FixVector3 pos);
  // After placing: a magic unit takes its maker's effect 3.
  virtual void OnInited();
  virtual void onCreate();
  virtual void PlaceInBattle();
  virtual void OnLogic(Fix64 dt);
  virtual void updateAfterRender(Fix64 dt);
  // Hit points gone, or the life time passed.
  virtual void checkIsDead();
  virtual void onDie();
  virtual void loadProperties();
  virtual bool canBeAttacked() const;
  virtual void OnHit(Fix64 hp);
  virtual Fix64 getMoveSpeed();
  virtual void doAttackOrMove(Fix64 dt);
  virtual void ClearPath();

  // ---- Statuses ----
  // Adds value to the counter. AttackDisabled back at 0 or less resets the
  // BlockOut cool-downs; above 0 it stops the current skill.
  void setStatus(Status id, int value);
  bool checkStatus(Status id) const;
  // The counter, 0 when missing.
  int statusCount(Status id) const;
  const OrderedMap<Status, int>& status() const { return m_dicStatus; }

  // ---- Effects and attributes ----
  // Skill effect, card-level attribute, template attribute and halos folded
  // into one value; Fix64::NegativeInfinity when nothing holds the id.
  Fix64 getEffect(int id) const;
  bool HasEffect(int id) const;
  // The effect store without a rule: stores v (adding id) or 1 + v/100, or
  // combines with the value already stored.
  void setEffect(const HitEffect& effect);
  const OrderedMap<int, std::shared_ptr<SkillEffectData>>& Effects() const { return m_dicEffects; }

  // ---- Permits ----
  bool CanAttack() const;
  bool CanMove() const;
  bool CanAttackUnit(const BattleUnitObject* target) const;
  bool CheckCanAttackUnit(const BattleUnitObject* target) const;
  static bool checkHurtType(int allowed, int hurt);

  // ---- Hit points ----
  // Hit points and maximum both to hp; AI_DecHp 0.
  void setHp(Fix64 hp);
  Fix64 getHp() const { return m_fixHp; }

  // ---- Attacker lists (no duplicates) ----
  void addAttackingObj(BattleUnitObject* unit);
  void removeAttackingObj(BattleUnitObject* unit);
  void addAttackMeObj(BattleUnitObject* unit);
  void removeAttackMeObj(BattleUnitObject* unit);
  void addAttackMeBulletObj(BulletObject* bullet);
  void removeAttackMeBulletObj(BulletObject* bullet);

  // ---- Computer players' counter cards ----
  void AddAgainstCardData(AIAgainstCard* data);
  void RemoveAgainstCardData(AIAgainstCard* data);

  // ---- Owner, life, skills, effects ----
  // Moves the unit to another player; changeEnter and enter are not used.
  void SetPlayer(Player* player, bool changeEnter, bool enter);
  void AddDuration(Fix64 duration);
  void ResetSkillCoolDown(BreakType type);
  void stopSkill();
  // The card level's effects for made units with the covering halos'
  // effects appended; none without a card level effect.
  CardLevelEffectPtr getMakeUnitEffects() const;
  void ResetHalo();
  void RemoveAllEffect();
  void RemoveDebuff();
  void createView(const std::string& path);
  void LogToFile() const;
  // Caller names are not kept by this build: always empty.
  std::string GetStackTraceModelName() const;

  // ---- Frame step, targets and skills ----
  void updateLogic(Fix64 dt);
  // The nearest attackable, visible enemy accepted by the normal attack
  // within vision (centre distance); ties keep the first met.
  TargetObject getNearestUnit(const std::vector<Troop*>& troops, Fix64 vision) const;
  SkillData* getNormalAttackSkill() const { return m_normalAttack; }
  SkillData* getMainAttackSkill() const;
  SkillData* getAttackSkill() const;
  // On success the skill's start target and the unit's facing are set.
  bool checkSkillCanRelease(SkillData* skill);
  // Always stops the walk; starts the skill unless another one is current.
  void doSkill(SkillData* skill, const TargetObject* target, Player* replaceMaker);
  // True while a skill runs or when one was started.
  bool Attack(bool skill);

  // ---- Movement ----
  MoveResult MoveToTarget(BattleUnitObject* target, Fix64 threshold, bool forceMove);
  MoveResult MoveToPosition(FixVector3 position, Fix64 thresholdDistance);
  FindPathResult FindPath(Fix64 thresholdDistance, bool forceMove = false);
  MoveResult _FindPath(Fix64 threshold, bool forceMove);
  void OnPathFound(const std::vector<FixVector3>& waypoints, bool pathSuccessful, Fix64 thresholdDistance);
  MoveResult FollowPath(Fix64 thresholdDistance);
  FixVector3 GetNextPosition(Fix64 distance, FixVector3 start, FixVector3 direction, bool changeDirection) const;
  void AdjustPosition();

  // ---- Hits, healing, buffs and halos ----
  void doHurt(HurtObject& hurt);
  void reckonEffect(const HitEffect& effect, SkillTargetData* rule);
  void DoDecHp(Fix64 hp, BattleUnitObject* maker, const std::string& hit = {});
  void DoAddHp(Fix64 hp);
  // The sum over buffs that have not ended.
  Fix64 GetBuffEffectValue(int effectId) const;
  Fix64 GetAttackRatio() const;
  void addBuff(SkillTargetData* rule);
  // The first live buff of that stacking group, or none.
  Buff* getBuffByOverlayId(int overlayId) const;
  Halo* MakeHalo(SkillTargetData* rule);
  void AddHalo(Halo* halo);
  void RemoveHalo(Halo* halo);
  // The hurt windows of a hero move on by one slot (every frame).
  void AdvanceHurtWindows();

  // Raw position, hit points and statuses in list order, for the digest.
  void VisitState(StateVisitor& visitor) const;
  // What a kind keeps of its own that later frames read (the hero's
  // strength, an arsenal tower's clock), so a drift there shows at once.
  virtual void VisitKindState(StateVisitor& /*visitor*/) const {}

 private:
  // Folds one source value into the running value as getEffect does.
  static Fix64 foldEffect(Fix64 value, Fix64 add, bool additive);
  // Card level self effects (construction step 7).
  void applyCardLevelSelfEffects(const UnitCreateParams& ucp);

  FixVector3 m_v3CreatePosition;  // the requested spawn position, for Init
  bool m_bInitCalled = false;
  // Expires with the unit: a view asset that arrives later finds out.
  std::shared_ptr<int> m_viewAlive = std::make_shared<int>(0);
};

}  // namespace HotFix_Common
