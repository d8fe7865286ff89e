// The unit kinds and the factory: which kind each row makes, and each kind's
// own rules: soldiers' spawn points and trigger casts, buildings that stand
// and keep clear of each other, the arrow tower's lock, the base crystal's
// death, magic that lives for its skill, treasures opened for a player, and
// arsenal towers that produce the captured card's units.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CardData.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "battle/StateDigest.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitBuilding.h"
#include "battle/units/UnitCrystal.h"
#include "battle/units/UnitMagic.h"
#include "battle/units/UnitSoldier.h"
#include "battle/units/UnitTreasure.h"
#include "combat/SkillData.h"
#include "tests/battle/KindsTestSupport.h"

namespace unittest {
namespace {

class UnitKinds : public KindsBattle {
 protected:
  static Fix64 widthOf(const BattleUnitObject* u) { return u->m_unitBase->m_unitWidth; }
  // Gives 0 when no skill is running, so a test that expects an id fails with a plain mismatch and
  // does not dereference null.
  static int skillIdOf(const BattleUnitObject* u) {
    return u->m_currentSkill ? u->m_currentSkill->m_basicData->m_skillId : 0;
  }
};

// ---- the factory ----

TEST_F(UnitKinds, TheFactoryMakesTheKindOfTheRow) {
  // cardType is what the caller asks for, isKind tests the C++ type that was made, and kind is
  // what the unit then reports about itself. The last two can differ in meaning, so both are
  // checked.
  struct Case {
    int unitId;
    CardType cardType;
    std::function<bool(BattleUnitObject*)> isKind;
    CardType kind;
    bool movable;
    bool attackable;
  };
  // dynamic_cast also succeeds for types derived from UnitSoldier, so heroes and buildings are
  // ruled out by name.
  const auto soldierOnly = [](BattleUnitObject* u) {
    return dynamic_cast<UnitSoldier*>(u) && !dynamic_cast<UnitHero*>(u) && !dynamic_cast<UnitBuilding*>(u);
  };
  const std::vector<Case> cases = {
      {kFootman, CardType::none, soldierOnly, CardType::Soldier, true, true},
      {305, CardType::none, [](BattleUnitObject* u) { return dynamic_cast<UnitBuilding*>(u) != nullptr; },
       CardType::Building, false, true},
      // The base crystal is a building; its own kind comes only from the game modes.
      {2001, CardType::none,
       [](BattleUnitObject* u) { return dynamic_cast<UnitBuilding*>(u) && !dynamic_cast<UnitCrystal*>(u); },
       CardType::Building, false, true},
      {501, CardType::none, [](BattleUnitObject* u) { return dynamic_cast<UnitMagic*>(u) != nullptr; },
       CardType::Magic, false, false},
      {3001, CardType::Hero, [](BattleUnitObject* u) { return dynamic_cast<UnitHero*>(u) != nullptr; },
       CardType::Hero, true, true},
      // A hero row made as a plain unit fights as a soldier.
      {3001, CardType::none, soldierOnly, CardType::Soldier, true, true},
      {4001, CardType::none, [](BattleUnitObject* u) { return dynamic_cast<UnitTreasure*>(u) != nullptr; },
       CardType::Treasure, false, false},
      {2003, CardType::none, [](BattleUnitObject* u) { return dynamic_cast<UnitArsenalTower*>(u) != nullptr; },
       CardType::ArsenalTower, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unitId) + " as card type " + std::to_string(static_cast<int>(c.cardType)));
    UnitCreateParams ucp(c.unitId, c.cardType);
    ucp.position = at(2, 3);
    BattleUnitObject* unit = UnitFactory::make(&ucp, p1, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(c.isKind(unit));
    EXPECT_EQ(unit->m_type, c.kind);
    EXPECT_EQ(unit->m_movable, c.movable);
    EXPECT_EQ(unit->m_beAttacked, c.attackable);
    EXPECT_EQ(unit->m_fixv3LogicPosition, at(2, 3));
    // A new unit has not moved yet: its last position must already be the one it was placed at, or
    // its first frame would look like a jump.
    EXPECT_EQ(unit->m_fixv3LastPosition, unit->m_fixv3LogicPosition);
  }

  // A hero row for any other card type, no record and id 0 make nothing.
  UnitCreateParams asSoldierCard(3001, CardType::Soldier);
  EXPECT_EQ(UnitFactory::make(&asSoldierCard, p1, nullptr), nullptr);
  UnitCreateParams none(0, CardType::Soldier);
  EXPECT_EQ(UnitFactory::make(&none, p1, nullptr), nullptr);
  // Null parameters are a legal way to ask for nothing, just like id 0.
  EXPECT_EQ(UnitFactory::make(nullptr, p1, nullptr), nullptr);

  // A non-zero id without a row is a data error and throws, unlike id 0, which quietly makes
  // nothing.
  UnitCreateParams unknown(987654, CardType::Soldier);
  try {
    UnitFactory::make(&unknown, p1, nullptr);
    ADD_FAILURE() << "an unknown unit id was made";
  } catch (const UnitFactoryError& e) {
    // The message is compared byte for byte, so the encoding of this source file matters as well
    // as the wording.
    EXPECT_STREQ(e.what(), "UnitManager未能查询到id=987654的基础信息，请查看json文件是否更新并且正常打包!");
  }
}

// ---- soldiers ----

TEST_F(UnitKinds, ASoldierOnBlockedGroundWalksTowardItsHeroWithinReach) {
  // Row 5 holds z = 0: blocked from x = -2.5 to 2.5.
  std::vector<std::string> rows(11, std::string(11, '.'));
  rows[5] = "...#####...";
  useGrid(rows);
  // The hero stands on the same line z = 0, so the search moves along x alone. Unit steps from 0
  // land on 1 and 2, both blocked, and then on 3, the first point past 2.5.
  UnitHero* hero = makeHero(p1, at(5, 0));
  BattleUnitObject* unit = make(kFootman, p1, at(0, 0));
  const FixVector3 p = unit->m_fixv3LogicPosition;
  EXPECT_TRUE(PathRequestManager::CheckWalkable(p));
  EXPECT_EQ(p.y, Fix64::Zero);
  EXPECT_EQ(p.z, Fix64::Zero);
  EXPECT_GT(p.x, Fix64(2.5f));
  // The first walkable unit step: one step less is still blocked.
  const FixVector3 step = (hero->m_fixv3LogicPosition - p).GetNormalized();
  EXPECT_FALSE(PathRequestManager::CheckWalkable(FixVector3(p.x - step.x, Fix64::Zero, p.z)));

  // More than 100 from the hero it stays on the blocked point.
  hero->SetLogicPosition(at(150, 0), false);
  BattleUnitObject* far = make(kFootman, p1, at(0, 0));
  EXPECT_EQ(far->m_fixv3LogicPosition, at(0, 0));
}

TEST_F(UnitKinds, ASoldierBlockedForTwentyStepsStandsOnItsHero) {
  std::vector<std::string> rows(11, std::string(11, '.'));
  // The blocked row ends at x = 5.5, but the sixth step, at x = 6, does not help: ground outside
  // the grid is not walkable either. After twenty steps the soldier is at most at x = 20, and it
  // is put on the hero instead.
  rows[5] = "###########";
  useGrid(rows);
  makeHero(p1, at(30, 0));
  BattleUnitObject* unit = make(kFootman, p1, at(0, 0));
  EXPECT_EQ(unit->m_fixv3LogicPosition, at(30, 0));
}

TEST_F(UnitKinds, ASoldierCastsItsCreationSkillOnceAndItsDeathSkill) {
  // The militia captain's second skill triggers on creation.
  BattleUnitObject* captain = make(103, p1);
  EXPECT_EQ(skillIdOf(captain), 126);
  // The running skill is stopped first, so that a second cast on the change of player would be
  // visible. The creation skill belongs to being made, not to joining a player.
  captain->stopSkill();
  captain->SetPlayer(p2, false, false);
  EXPECT_EQ(captain->m_currentSkill, nullptr);

  // The treant's second skill triggers on its death.
  recordViews();
  BattleUnitObject* treant = make(kTreant, p1);
  treant->killSelf();
  // A killed unit can still be read, and its death skill is set as the current one by the time
  // killSelf returns.
  EXPECT_EQ(skillIdOf(treant), 6222);
  EXPECT_EQ(log.deaths, 1);
}

TEST_F(UnitKinds, ASoldierEntersBattleOnItsFirstSightOfAnEnemy) {
  BattleUnitObject* rider = make(kWolfRider, p1);
  BattleUnitObject* enemy = make(kFootman, p2, at(20, 0));
  SkillData* pounce = rider->m_listSkills[1].get();
  ASSERT_EQ(pounce->m_basicData->m_skillCDType, CDType::Delay);
  // The enemy is already on the field, but nothing is entered in the rider's vision yet. Until
  // that happens the delayed skill has no start time, shown as infinity.
  rider->OnLogic(dt());
  EXPECT_FALSE(rider->m_bInBattle);
  EXPECT_TRUE(Fix64::IsInfinity(pounce->m_fixNext));

  // The vision entry is written by hand, which makes this the moment of first sight whatever the
  // rider's real range of vision is.
  rider->m_toNearstInVision = TargetObject(enemy, Fix64(20));
  rider->OnLogic(dt());
  EXPECT_TRUE(rider->m_bInBattle);
  // Delayed cool-downs start; the first OnEnter skill (the howl) is cast.
  EXPECT_EQ(pounce->m_fixNext, rider->m_fixDuration + Fix64(pounce->m_fixBaseCooldown));
  EXPECT_EQ(skillIdOf(rider), 2033);
}

// ---- buildings ----

TEST_F(UnitKinds, ABuildingDoesNotMove) {
  openGrid(20, 20);
  makeHero(p1, at(8, 8));
  BattleUnitObject* tower = make(305, p1, at(-5, -5));
  const FixVector3 home = tower->m_fixv3LogicPosition;
  // A building answers a move request as if it had arrived, and no path is requested. A caller
  // waiting for the move to end is therefore not held up.
  EXPECT_EQ(tower->MoveToTarget(p1->m_hero, Fix64::Zero, false), MoveResult::SUCCESS);
  EXPECT_EQ(tower->m_path, nullptr);
  for (int i = 0; i < 30; ++i) tower->updateLogic(dt());
  EXPECT_EQ(tower->m_fixv3LogicPosition, home);
  EXPECT_EQ(tower->m_fixCurrentMoveSpeed, Fix64::Zero);
}

TEST_F(UnitKinds, ABuildingOnAnotherTakesTheFirstFreeDirectionAndRing) {
  // Nothing is buildable from x = 1 on ('o': walkable only).
  std::vector<std::string> rows(20, std::string(11, '.') + std::string(9, 'o'));
  useGrid(rows);
  // The first building belongs to the other player: buildings keep clear of each other whoever
  // owns them.
  BattleUnitObject* first = make(305, p2, at(0, 0));
  const Fix64 w = widthOf(first);

  // At 1.5 widths straight ahead of it along z: (1, 0, 0) is not
  // buildable, (-1, 0, 0) too near the first; (0, 0, 1) holds at ring 1.
  BattleUnitObject* second = make(305, p1, FixVector3(Fix64::Zero, Fix64::Zero, w * Fix64(1.5f)));
  const FixVector3 askedSecond(Fix64::Zero, Fix64::Zero, w * Fix64(1.5f));
  EXPECT_EQ(second->m_fixv3LogicPosition, askedSecond + (FixVector3(0, 0, 1) * w) * 1);
  // With the second building gone, only the first one is left to keep clear of in the next search.
  second->killSelf();

  // At 1.5 widths along x nothing holds at ring 1; at ring 2 the first
  // direction that holds is (-1, 0, -1).
  const FixVector3 asked(w * Fix64(1.5f), Fix64::Zero, Fix64::Zero);
  BattleUnitObject* third = make(305, p1, asked);
  // The direction is not normalized, so ring 2 moves it by two widths on both axes, to (-0.5w,
  // -2w). That is about 2.06w from the first building and on buildable ground.
  EXPECT_EQ(third->m_fixv3LogicPosition, asked + (FixVector3(-1, 0, -1) * w) * 2);
}

TEST_F(UnitKinds, ABuildingWithNoFreeSpotKeepsItsPosition) {
  // Every node can be walked on but not built on, so no direction at any ring can hold.
  useGrid(std::vector<std::string>(20, std::string(20, 'o')));
  make(305, p2, at(0, 0));
  // The building is still made, on the spot asked for, although it overlaps the first one there. A
  // failed search does not cancel the creation.
  BattleUnitObject* second = make(305, p1, pt(0.5f, 0.0f));
  EXPECT_EQ(second->m_fixv3LogicPosition, pt(0.5f, 0.0f));
}

TEST_F(UnitKinds, ABuildingKeepsItsBodyClearOfBlockedNodes) {
  // A wall in column 12 (x from 2 to 3); a building of body width about 1
  // placed at x = 1.5 is moved off it along x.
  std::vector<std::string> rows(20, std::string(20, '.'));
  for (auto& row : rows) row[12] = '#';
  std::shared_ptr<Terrain> grid = useGrid(rows);
  BattleUnitObject* tower = make(305, p1, pt(1.5f, 0.5f));
  // The body width is used as the distance from the centre to the side, not as the full extent.
  const Fix64 body = tower->m_unitBase->m_unitBodyWidth;
  const Fix64 wallX = grid->NodeFormXY(12, 10)->worldPosition.x;
  // The node's centre is at 2.5 and its radius is 0.5, so the near face of the wall is at 2. With
  // a body width of about 1 the tower moves from 1.5 to about 1, and its side just touches the
  // wall.
  EXPECT_EQ(tower->m_fixv3LogicPosition.x, wallX - PathRequestManager::GetNodeRadius() - body);
  EXPECT_EQ(tower->m_fixv3LogicPosition.z, Fix64(0.5f));
}

TEST_F(UnitKinds, TheArrowTowerLetsGoOfATargetItCannotAttackOrReach) {
  BattleUnitObject* tower = make(305, p1, at(0, 0));
  BattleUnitObject* enemy = make(kFootman, p2, at(3, 0));
  tower->setLockedAttackUnit(enemy);
  // The status is counted: 1 puts it on, and the -1 further down takes the same amount off again.
  tower->setStatus(Status::AttackDisabled, 1);
  tower->OnLogic(dt());
  EXPECT_EQ(tower->lockedAttackUnit(), nullptr);

  tower->setStatus(Status::AttackDisabled, -1);
  // The lock has to be set again because the tower dropped it. This round shows that a target in
  // reach is kept, so the next loss is due to distance alone.
  tower->setLockedAttackUnit(enemy);
  tower->OnLogic(dt());
  EXPECT_EQ(tower->lockedAttackUnit(), enemy);
  // The tower's reach is its attack distance plus the target's width. A hundredth more puts the
  // enemy just outside it.
  enemy->SetLogicPosition(FixVector3(tower->m_fixAttackDistance + widthOf(enemy) + Fix64(0.01f), Fix64::Zero,
                                     Fix64::Zero),
                          false);
  tower->OnLogic(dt());
  EXPECT_EQ(tower->lockedAttackUnit(), nullptr);

  // Other buildings keep their lock.
  BattleUnitObject* guard = make(2002, p1, at(-8, 0));
  guard->setLockedAttackUnit(enemy);
  guard->setStatus(Status::AttackDisabled, 1);
  guard->OnLogic(dt());
  EXPECT_EQ(guard->lockedAttackUnit(), enemy);
}

TEST_F(UnitKinds, OnlyTheBaseCrystalsDeathEndsTheGame) {
  BattleUnitObject* tower = make(305, p1, at(3, 0));
  // The ordinary tower dies first, while the flag is still down; after the crystal's death the
  // flag could no longer tell the two apart.
  tower->killSelf();
  EXPECT_FALSE(GameData::g_bBattleEnd);
  BattleUnitObject* crystal = make(2001, p1, at(-4, 2));
  crystal->killSelf();
  EXPECT_TRUE(GameData::g_bBattleEnd);
  // The end of the game also sends the camera to the place where the crystal stood.
  EXPECT_EQ(GameData::g_v3CameraForceMoveTo.x, -4.0f);
  EXPECT_EQ(GameData::g_v3CameraForceMoveTo.z, 2.0f);
}

TEST_F(UnitKinds, ACrystalOfItsOwnKindEndsTheGameWhenItsHitPointsAreGone) {
  UnitCreateParams ucp(2001, CardType::none);
  // The factory's make gives a plain building for this row, so the crystal type is built directly.
  // Build does not enter the unit in the player's list, hence the AddUnit that follows.
  UnitCrystal* crystal = UnitFactory::Build<UnitCrystal>(ucp, p1, nullptr);
  p1->AddUnit(crystal);
  EXPECT_EQ(crystal->m_type, CardType::Building);
  // A healthy crystal goes through the same check first, to show that it does not end the game by
  // itself.
  crystal->OnLogic(dt());
  EXPECT_FALSE(GameData::g_bBattleEnd);
  // The hit points are cleared without dealing damage or calling killSelf, so it is the crystal's
  // own check in OnLogic that ends the game.
  crystal->m_fixHp = Fix64::Zero;
  crystal->OnLogic(dt());
  EXPECT_TRUE(GameData::g_bBattleEnd);
}

// ---- magic ----

TEST_F(UnitKinds, MagicLivesWhileItsSkillRuns) {
  BattleUnitObject* fireball = make(501, p1, at(2, 2));
  // A life time of 0 ties the unit to its skill: it lives until the cast is complete.
  ASSERT_EQ(fireball->m_unitBase->m_unitLiveDuration, 0);
  fireball->updateLogic(dt());  // the first frame only initialises
  int frames = 0;
  Fix64 cast;
  while (!fireball->m_bKilled && frames < 200) {
    fireball->updateLogic(dt());
    ++frames;
    // In the frame of its death the unit no longer has to be attacking, so the checks below are
    // left out and cast keeps the clock of the last living frame.
    if (fireball->m_bKilled) break;
    ASSERT_TRUE(fireball->isAttacking()) << frames;
    cast = fireball->m_normalAttack->m_fixAccumilatedTime;
  }
  // Reached without a kill only if the loop ran into its limit of 200 frames.
  ASSERT_TRUE(fireball->m_bKilled);
  // Killed in the frame its cast completed, not before.
  EXPECT_LT(cast, fireball->m_normalAttack->m_fixTotalTime);
  EXPECT_TRUE(fireball->m_normalAttack->m_bCompleted);
  EXPECT_TRUE(fireball->IsDie());
}

TEST_F(UnitKinds, MagicWithALifeTimeCastsAgainUntilItRunsOut) {
  // The row is copied because UnitManager hands out the shared one. Changing that would give every
  // later fireball a life time too.
  auto row = std::make_shared<UnitBase>(*UnitManager::Instance().getUnitBaseById(501));
  row->m_unitLiveDuration = 2;
  BattleUnitObject* field = make(501, p1, at(2, 2));
  field->m_unitBase = row;
  // The unit was made from the original row, so its duration has to be set separately; replacing
  // the row does not carry the new life time over.
  field->m_fixBaseDuration = Fix64(2);
  field->updateLogic(dt());
  // A cast starts with its clock at 0 in the frame it is started.
  int casts = 0;
  for (int i = 0; i < 100 && !field->m_bKilled; ++i) {
    field->updateLogic(dt());
    // Only the first frame of a cast has its clock at 0, so this counts starts and not frames
    // spent casting.
    if (field->isAttacking() && field->m_currentSkill->m_fixAccumilatedTime == Fix64::Zero) ++casts;
  }
  EXPECT_TRUE(field->m_bKilled);
  EXPECT_GE(casts, 2);
  EXPECT_GT(field->m_fixActuallyDuration, Fix64(2));
}

// ---- treasures ----

class Treasures : public UnitKinds {
 protected:
  void SetUp() override {
    UnitKinds::SetUp();
    recordViews();
    // A new hero may open nothing before logic time 1. Starting the clock there lets it act at
    // once, and the tests need not wait.
    GameData::g_fixGameLogicTime = Fix64(1);
  }
  UnitTreasure* treasure(int id, FixVector3 position) {
    auto* t = dynamic_cast<UnitTreasure*>(make(id, neutral, position));
    EXPECT_NE(t, nullptr);
    return t;
  }
  // The hero's first frame initialises it; the second acts.
  static void twoFrames(UnitHero* hero) {
    hero->updateLogic(dt());
    hero->updateLogic(dt());
  }
};

TEST_F(Treasures, ATreasureOpenedByAHeroActsForThatPlayer) {
  // Being local matters only for what is shown, such as the energy change and the pick-up
  // animation checked below.
  p1->m_bLocal = true;
  p1->setEnergy(5);
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  UnitTreasure* potion = treasure(4006, pt(1.0f, 0.5f));
  // The potion costs 2, so of the 5 energy 3 are left.
  EXPECT_EQ(potion->UseEnergy(), 2);
  std::vector<std::pair<UnitTreasure*, Player*>> opened;
  potion->OnTreasureOpenDelegate.Subscribe([&](UnitTreasure* t, Player* p) { opened.emplace_back(t, p); });

  twoFrames(hero);
  EXPECT_TRUE(potion->m_bKilled);
  EXPECT_EQ(p1->Energy(), 3);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, potion);
  EXPECT_EQ(opened[0].second, p1);
  // Its skill is cast at the player's hero.
  EXPECT_EQ(potion->m_currentSkill, potion->getAttackSkill());
  EXPECT_EQ(log.decEnergy, std::vector<int>{-2});
  ASSERT_EQ(log.animations.size(), 1u);
  EXPECT_EQ(log.animations[0].first, "get_potion");
  // The wait of one second follows a successful opening as well as a refused one.
  EXPECT_EQ(hero->m_fixNextOpenTreasure, GameData::g_fixGameLogicTime + 1);
}

TEST_F(Treasures, ATreasureThePlayerCannotPayStaysAndOnlyTheLocalPlayerSeesWhy) {
  p1->m_bLocal = true;
  UnitHero* local = makeHero(p1, pt(0.5f, 0.5f));
  // The remote player is in the same position, with a treasure it cannot pay either, so the single
  // tip in the log must come from the local one.
  UnitHero* remote = makeHero(p2, pt(-4.5f, 0.5f));
  UnitTreasure* here = treasure(4006, pt(0.5f, 1.0f));
  UnitTreasure* there = treasure(4006, pt(-4.5f, 1.0f));
  twoFrames(local);
  twoFrames(remote);
  EXPECT_FALSE(here->m_bKilled);
  EXPECT_FALSE(there->m_bKilled);
  EXPECT_EQ(log.tips, std::vector<std::string>{"bt_tips_1"});
  // The next try waits a second of logic time.
  EXPECT_EQ(local->m_fixNextOpenTreasure, GameData::g_fixGameLogicTime + 1);
  // There is enough energy now, but logic time has not moved, so the update that follows must
  // still be held back by the wait.
  p1->setEnergy(2);
  local->updateLogic(dt());
  EXPECT_FALSE(here->m_bKilled);
  // Updating a unit does not advance the logic time, so the test does it. The clock then equals
  // the end of the wait exactly, and that is already enough to open.
  GameData::g_fixGameLogicTime = GameData::g_fixGameLogicTime + 1;
  local->updateLogic(dt());
  EXPECT_TRUE(here->m_bKilled);
}

TEST_F(Treasures, TheSpellCacheIsRefusedWhileTheHandHoldsASpell) {
  p1->m_bLocal = true;
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  UnitTreasure* cache = treasure(4005, pt(0.5f, 1.0f));
  // The hand gets the spell card before the hero's first frame. The arena owns the card, so
  // nothing here frees it.
  p1->m_cardsInHands.AddToMagic(GameData::Arena().make<CardData>(9, CardManager::Instance().getCardById(501), 1, 0));
  twoFrames(hero);
  EXPECT_FALSE(cache->m_bKilled);
  EXPECT_EQ(log.tips, std::vector<std::string>{"bt_tips_3"});
  EXPECT_EQ(hero->m_fixNextOpenTreasure, GameData::g_fixGameLogicTime + 1);
}

TEST_F(Treasures, TwoTreasuresNearTheHeroAreBothTriedInOneFrame) {
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  // Both treasures are 0.4 from the hero, and the third is 1.5 away. The wait that the first
  // opening starts must not stop the second one, so it can be checked only once per frame, before
  // the treasures are gone through.
  UnitTreasure* a = treasure(4004, pt(0.9f, 0.5f));
  UnitTreasure* b = treasure(4004, pt(0.5f, 0.9f));
  UnitTreasure* away = treasure(4004, pt(2.0f, 0.5f));
  twoFrames(hero);
  EXPECT_TRUE(a->m_bKilled);
  EXPECT_TRUE(b->m_bKilled);
  EXPECT_FALSE(away->m_bKilled);
  // A treasure that was opened still counts as in the list, even though it has been killed.
  EXPECT_TRUE(hero->CheckTreasureInList(a));
  EXPECT_FALSE(hero->CheckTreasureInList(away));
}

TEST_F(Treasures, EachTreasureShowsItsOwnPickUp) {
  // The treasures are opened directly below, but their skills are cast at the player's hero, so p1
  // needs to have one.
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  (void)hero;
  struct Case {
    int id;
    std::string name, skin;
  };
  const std::vector<Case> cases = {{4001, "get_box", "jiaose"}, {4002, "get_box", "kapai"},
                                   {4003, "get_box", "jiaose"}, {4004, "get_energy", ""},
                                   {4005, "", ""},              {4006, "get_potion", ""},
                                   {4007, "get_purify", ""},    {4008, "get_stealth", ""}};
  for (const Case& c : cases) {
    log.animations.clear();
    // Calling Open directly passes over distance, cost and waiting time; (5, 5) is far out of the
    // hero's reach.
    treasure(c.id, at(5, 5))->Open(p1);
    if (c.name.empty()) {
      EXPECT_TRUE(log.animations.empty()) << c.id;
    } else {
      ASSERT_EQ(log.animations.size(), 1u) << c.id;
      EXPECT_EQ(log.animations[0].first, c.name) << c.id;
      EXPECT_EQ(log.animations[0].second, c.skin) << c.id;
    }
  }
}

TEST_F(Treasures, AnOpeningIsRaisedOverTheHandlersSubscribedWhenItBegan) {
  UnitTreasure* crate = treasure(kCrate, at(5, 5));
  std::vector<std::string> calls;
  TreasureOpenEvent& event = crate->OnTreasureOpenDelegate;
  // Declared ahead of the first handler, which captures it by reference, and filled in by the
  // second Subscribe before the first Raise.
  TreasureOpenEvent::Token second = 0;
  bool added = false;
  event.Subscribe([&](UnitTreasure*, Player*) {
    calls.push_back("first");
    event.Unsubscribe(second);
    // Without this guard each raise would add one more late handler.
    if (!added) {
      added = true;
      event.Subscribe([&](UnitTreasure*, Player*) { calls.push_back("late"); });
    }
  });
  second = event.Subscribe([&](UnitTreasure*, Player*) { calls.push_back("second"); });
  event.Raise(crate, p1);
  // The second handler still runs although the first one has just removed it, and the late one has
  // to wait: a raise works on the handlers as they were when it began.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // Here the first handler unsubscribes a token that is already gone. That must do nothing, and
  // above all not remove the late handler.
  event.Raise(crate, p1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

// ---- arsenal towers ----

TEST_F(UnitKinds, AnArsenalTowerCapturedByACardProducesThatCardsUnits) {
  recordViews();
  auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, neutral, at(0, 0)));
  ASSERT_NE(tower, nullptr);
  EXPECT_FALSE(tower->canBeAttacked());
  // Raw 2048 is half of 4096, that is 0.5 s, the waiting time before the first batch.
  EXPECT_EQ(tower->m_nextMakeTime, Fix64::FromRaw(2048));

  UnitCreateParams card(kFootman, CardType::Soldier);
  // The card is played at the tower's position plus the fixed offset; the troop finds the tower
  // from that point and returns it.
  card.position = tower->m_fixv3LogicPosition + GameData::g_fixAcceptCardOffset;
  EXPECT_EQ(treasureTroop->AcceptCard(p1, card, nullptr, true), tower);
  EXPECT_EQ(tower->CurrentPlayer(), p1);
  EXPECT_EQ(tower->m_player, p1);
  // Capture moves the tower from the neutral player's list to the new owner's, so it is never
  // updated for both.
  EXPECT_TRUE(neutral->m_listUnits.empty());
  EXPECT_TRUE(tower->canBeAttacked());
  EXPECT_EQ(log.cards, std::vector<int>{kFootman});
  ASSERT_NE(tower->GetCard(), nullptr);
  EXPECT_EQ(tower->GetCard()->m_nCardId, kFootman);

  // A tower that holds a card takes no second one.
  UnitCreateParams other(201, CardType::Soldier);
  tower->AcceptCard(p2, other, nullptr);
  EXPECT_EQ(tower->CurrentPlayer(), p1);
  EXPECT_EQ(tower->m_ucp->unitId, kFootman);

  const auto footmen = [&] {
    std::vector<BattleUnitObject*> made;
    // Killed units stay in the player's list for now, so this counts the dead as well as the
    // living.
    for (BattleUnitObject* u : p1->m_listUnits)
      if (u->unitId() == kFootman) made.push_back(u);
    return made;
  };
  // The first batch 0.5 s after the capture: 8 steps of a frame.
  tower->updateLogic(dt());
  // The update before the loop only initialises. With a frame of raw 273, seven steps make 1911,
  // still short of 2048, and the eighth makes 2184.
  for (int i = 1; i <= 7; ++i) tower->updateLogic(dt());
  EXPECT_TRUE(footmen().empty());
  tower->updateLogic(dt());
  ASSERT_EQ(footmen().size(), 1u);
  BattleUnitObject* first = footmen()[0];
  EXPECT_EQ(first->m_beckonUnit, tower);
  EXPECT_EQ(first->m_maker, tower);
  // The tower gives its units a life time of 18 s.
  EXPECT_EQ(first->m_fixBaseDuration, Fix64(18));
  EXPECT_EQ(tower->m_listMakeUnits, std::vector<BattleUnitObject*>{first});

  // No new batch while the last one lives; 2 s after it died the next.
  for (int i = 0; i < 40; ++i) tower->updateLogic(dt());
  EXPECT_EQ(footmen().size(), 1u);
  first->killSelf();
  // Thirty steps of raw 273 make 8190, just short of the 8192 that are 2 s, so the next batch
  // comes with the step after them. The one footman counted until then is the dead one.
  for (int i = 1; i <= 30; ++i) tower->updateLogic(dt());
  EXPECT_EQ(footmen().size(), 1u);
  tower->updateLogic(dt());
  ASSERT_EQ(footmen().size(), 2u);
  // The dead unit's link to the tower is cut, and the tower's own list holds only the new unit, so
  // neither refers to the other any longer.
  EXPECT_EQ(first->m_beckonUnit, nullptr);
  EXPECT_EQ(tower->m_listMakeUnits.size(), 1u);
}

// ---- the digest ----

// Later frames read the hero's strength and clocks and a tower's owner and
// clock; a drift in any of them must show in that frame's digest.
TEST_F(UnitKinds, TheDigestCoversTheHerosStrengthAndATowersClockAndOwner) {
  UnitHero* hero = makeHero(p1, at(5, 0));
  auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, neutral, at(0, 0)));
  ASSERT_NE(tower, nullptr);
  // Each call starts a new digest, so the results depend on the unit's state alone and can be
  // compared.
  const auto digestOf = [](const BattleUnitObject* unit) {
    StateDigest digest;
    unit->VisitState(digest);
    return digest.Hash();
  };
  const std::uint64_t heroAtStart = digestOf(hero);
  // One field is changed at a time. A field left out of the digest then fails under its own index
  // and is not covered by another change.
  const std::vector<std::function<void()>> heroChanges = {
      [&] { hero->m_strength -= 1; }, [&] { hero->m_strengthNextRecovery += Fix64::One; },
      [&] { hero->m_strngthNextDec += Fix64::One; }, [&] { hero->m_fixNextOpenTreasure += Fix64::One; }};
  for (std::size_t i = 0; i < heroChanges.size(); ++i) {
    heroChanges[i]();
    EXPECT_NE(digestOf(hero), heroAtStart) << "hero change " << i;
    // The values of a new hero are put back, and the digest is compared with the first one to
    // prove it; the next change then starts from the same state.
    hero->m_strength = UnitHero::kMaxStrength;
    hero->m_strengthNextRecovery = hero->m_strngthNextDec = Fix64::Zero;
    hero->m_fixNextOpenTreasure = Fix64::One;
    EXPECT_EQ(digestOf(hero), heroAtStart);
  }
  // The drawn prediction is each client's own.
  hero->m_v3RenderPosition = at(9, 9);
  EXPECT_EQ(digestOf(hero), heroAtStart);

  const std::uint64_t towerAtStart = digestOf(tower);
  tower->m_nextMakeTime += Fix64::One;
  EXPECT_NE(digestOf(tower), towerAtStart);
  // The clock is restored before the capture, so the difference found afterwards comes from the
  // capture and not from this change.
  tower->m_nextMakeTime -= Fix64::One;
  UnitCreateParams card(kFootman, CardType::Soldier);
  tower->AcceptCard(p1, card, nullptr);
  EXPECT_NE(digestOf(tower), towerAtStart) << "captured";
}

}  // namespace
}  // namespace unittest
