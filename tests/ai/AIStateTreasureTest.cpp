// The treasure states: walks to energy (in vision, and once per battle at any
// distance), to the purify bot, to treasure boxes (near, and far with the
// magic-card cache first), and to free arsenal towers to place a card there.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AIAgainstCard.h"
#include "ai/states/AIStateAttack_ArsenalTower.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_ArsenalTower.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_Box.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_Energy.h"
#include "ai/states/AIStateMoveToTreasure_ArsenalTower.h"
#include "ai/states/AIStateMoveToTreasure_BotPurify.h"
#include "ai/states/AIStateMoveToTreasure_Box.h"
#include "ai/states/AIStateMoveToTreasure_Energy.h"
#include "battle/units/UnitArsenalTower.h"
#include "combat/HitEffect.h"
#include "maps/MapTreasure.h"
#include "tests/CaseNames.h"
#include "tests/ai/AIStatesTestSupport.h"

namespace aitest {
namespace {

using K = AIStateKind;

// The common ground for the treasure walks: an open grid, ten energy and a level of 5 against a
// pick level of 3. Neither price nor level stands in the way of a walk unless a test lowers it.
class Treasures : public StatesBattle {
 public:
  void SetUp() override {
    StatesBattle::SetUp();
    openGrid();
    computer->setEnergy(10);
    computer->m_arenaLevel = 5;
    GameData::g_nAIPickTreasureLevel = 3;
  }
  Fix64 vision() const { return hero->m_fixVisionDistance; }
  FixVector3 inVision(int sign = 1) const {
    return FixVector3(vision() * sign - Fix64::One, Fix64::Zero, Fix64::Zero);
  }
  // One unit past the vision distance, measured from the origin. The near walks must refuse what
  // lies here and the far walks must accept it.
  FixVector3 beyondVision() const { return FixVector3(vision() + Fix64::One, Fix64::Zero, Fix64::Zero); }
};

// ---- energy ----

TEST_F(Treasures, EnergyInVisionIsWalkedToAndTheWalkEndsThere) {
  UnitTreasure* far = treasure(4004, beyondVision());
  // Asked while the far energy is the only one there, so this refusal is about vision and not
  // about a nearer rival.
  EXPECT_EQ(create(K::MoveToTreasure_Energy), nullptr);
  UnitTreasure* near = treasure(4004, at(6, 0));
  onlyBuilders({K::MoveToTreasure_Energy});
  frame();
  auto* walk = dynamic_cast<AIStateMoveToTreasure_Energy*>(machine->CurrentAiState());
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockEnergy, near);
  EXPECT_FALSE(walk->CanCancel());
  EXPECT_FALSE(machine->CanMove());
  // The request goes through CanCancel, which this walk answers with false, so the call has no
  // effect.
  machine->CancelCurrentAiState();
  EXPECT_EQ(machine->CurrentAiState(), walk) << "the decision cycle cannot cancel it";
  EXPECT_GT(runUntilIdle(200), 0);
  EXPECT_LE(distance(*hero, *near), GameData::g_fixMoveCompletedThreshold);
  (void)far;
}

TEST_F(Treasures, TheEnergyWalkEndsWhenTheEnergyIsTaken) {
  UnitTreasure* energy = treasure(4004, at(8, 0));
  onlyBuilders({K::MoveToTreasure_Energy});
  frame();
  ASSERT_NE(machine->CurrentAiState(), nullptr);
  energy->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

// The builder for the tower attack stands ahead of the energy builder, and the test moves through
// three phases: the tower too young, the tower ready but the hero near the energy, and the tower
// ready with the hero far away again.
TEST_F(Treasures, AnArsenalTowerAttackReplacesAnEnergyWalkOnlyFiveOrMoreAway) {
  computer->m_bAIAttackArsenalTower = true;
  computer->m_nAiAttackArsenalTowerTime = Fix64(5);
  auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, human, at(-10, 0), CardType::ArsenalTower));
  tower->m_currentPlayer = human;
  UnitTreasure* energy = treasure(4004, inVision());
  // Guards the set-up: the hero needs a stretch of path on which it is still 5 or more away, or
  // the loop below would test nothing.
  ASSERT_GT(distance(*hero, *energy), Fix64(6));
  onlyBuilders({K::Attack_ArsenalTower, K::MoveToTreasure_Energy});
  frame();
  ASSERT_NE(dynamic_cast<AIStateMoveToTreasure_Energy*>(machine->CurrentAiState()), nullptr)
      << "the tower is too young yet";
  tower->m_fixActuallyDuration = Fix64(5);
  // Walk on until the hero is within 5 of the energy: no pre-emption there.
  while (distance(*hero, *energy) >= Fix64(5)) {
    // The state is executed directly, so the machine gets no chance to ask its builders. In a full
    // frame the ready tower would take over before the hero came within 5.
    auto* walk = machine->CurrentAiState();
    ASSERT_TRUE(walk->canCancelInTargetDistance());
    walk->execute();
  }
  EXPECT_FALSE(machine->CurrentAiState()->canCancelInTargetDistance());
  // A full frame now does ask the builders. The tower qualifies, and only the short distance keeps
  // the energy walk in place.
  frame();
  EXPECT_NE(dynamic_cast<AIStateMoveToTreasure_Energy*>(machine->CurrentAiState()), nullptr);
  // Out there again, the tower attack takes over and the walk does not resume.
  hero->SetLogicPosition(at(0, 0), false);
  // Kept so that the replaced walk can be examined: it must be stopped and must not be waiting
  // behind the attack as its next state.
  auto* walk = machine->CurrentAiState();
  frame();
  EXPECT_NE(dynamic_cast<AIStateAttack_ArsenalTower*>(machine->CurrentAiState()), nullptr);
  EXPECT_TRUE(walk->m_bStopped);
  EXPECT_EQ(machine->CurrentAiState()->m_nextState, nullptr);
}

TEST_F(Treasures, NoPreemptionInThreeAgainstThree) {
  GameData::g_GameType = Room3V3;
  computer->m_bAIAttackArsenalTower = true;
  auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, human, at(-10, 0), CardType::ArsenalTower));
  tower->m_currentPlayer = human;
  treasure(4004, inVision());
  onlyBuilders({K::MoveToTreasure_Energy, K::Attack_ArsenalTower});
  frame();
  frame();
  EXPECT_NE(dynamic_cast<AIStateMoveToTreasure_Energy*>(machine->CurrentAiState()), nullptr);
}

TEST_F(Treasures, TheFarEnergyWalkIsTakenOncePerPlayer) {
  UnitTreasure* energy = treasure(4004, beyondVision());
  EXPECT_EQ(create(K::MoveToTreasure_Energy), nullptr);
  onlyBuilders({K::MoveToExceedDistanceTreasure_Energy});
  frame();
  auto* walk = dynamic_cast<AIStateMoveToExceedDistanceTreasure_Energy*>(machine->CurrentAiState());
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockEnergy, energy);
  EXPECT_FALSE(walk->CanCancel());
  // The builder was marked when it yielded and the manager then removed it from this player's
  // list, so the same walk cannot be chosen again in this battle.
  EXPECT_TRUE(machine->builders.empty()) << "its builder leaves the list once it has yielded";
  EXPECT_TRUE(AIStateBuilders::Shared(K::MoveToExceedDistanceTreasure_Energy).NeedRmove());
}

TEST_F(Treasures, ASharedFarEnergyBuilderMarkedByOnePlayerLeavesEveryList) {
  // A second computer asks first and finds nothing; the mark stays on the
  // shared builder, so the first computer's manager drops it on its yield.
  auto* other = addPlayer<PlayerAI>(friends, 2002, 1, 200, 1, RaceType::Orc, "", 0, 0);
  makeHero(3002, other, at(0, 5));
  // The lists hold pointers to builders shared by all machines, not copies. A mark set through one
  // player's list is therefore seen through any other.
  other->m_aiSateManager->builders = {&AIStateBuilders::Shared(K::MoveToExceedDistanceTreasure_Energy)};
  // Runs the second computer's manager alone while no energy exists. The ask fails, so its list
  // keeps the builder although the mark is already set.
  other->m_aiSateManager->logicUpdate();
  EXPECT_EQ(other->m_aiSateManager->builders.size(), 1u) << "found nothing: stays";
  treasure(4004, at(20, 0));
  // The near energy builder is added as a control: after the frame it must be the one left, which
  // shows that the marked builder alone was dropped.
  onlyBuilders({K::MoveToExceedDistanceTreasure_Energy, K::MoveToTreasure_Energy});
  frame();
  ASSERT_EQ(machine->builders.size(), 1u);
  EXPECT_EQ(machine->builders[0], &AIStateBuilders::Shared(K::MoveToTreasure_Energy));
  // The next battle starts with the mark cleared.
  GameData::ResetForBattle();
  EXPECT_FALSE(AIStateBuilders::Shared(K::MoveToExceedDistanceTreasure_Energy).NeedRmove());
}

// ---- purify bot ----

TEST_F(Treasures, ThePurifyBotIsTheNearestAndTheWalkEndsOncePurified) {
  GameData::g_nPickPurifyBotThreshold = Fix64(20);
  // The bots lie 12, 8 and 8 away. The first rules out taking simply the first one found, and the
  // two equal ones show that a later bot has to be strictly nearer to win.
  treasure(4007, at(12, 0));
  UnitTreasure* nearer = treasure(4007, at(-8, 0));
  treasure(4007, at(0, -8));  // as near: the first found stays
  hero->setEffect(HitEffect(8, Fix64(30)));  // a debuff of 30 % (stored as 1.2998)
  // Compared with 29 and not with 30, because the stored 1.2998 gives back about 29.98.
  EXPECT_GT(AIStateMoveToTreasure_BotPurify::PurifyValue(*hero), Fix64(29));
  auto* walk = dynamic_cast<AIStateMoveToTreasure_BotPurify*>(create(K::MoveToTreasure_BotPurify));
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockBot, nearer);
  EXPECT_FALSE(walk->CanCancel());
  machine->builders.clear();
  // create() merely builds the walk. It is entered by hand, with the builder list empty so that
  // nothing else can take its place.
  machine->SetCurrentAiState(walk);
  for (int i = 0; i < 4; ++i) frame();
  ASSERT_EQ(machine->CurrentAiState(), walk);
  // Purified on the way: the walk ends without another step.
  hero->RemoveAllEffect();
  EXPECT_EQ(AIStateMoveToTreasure_BotPurify::PurifyValue(*hero), Fix64::Zero);
  const FixVector3 before = hero->m_fixv3LogicPosition;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_EQ(hero->m_fixv3LogicPosition, before);
}

// ---- the map's nudges ----

class MapNudges : public Treasures {
 public:
  // In these tests the map's OnLogic, not the machine, brings in the new state. The builders are
  // cleared so that a change of state can be put down to the map.
  void SetUp() override {
    Treasures::SetUp();
    GameData::g_map->m_fixNextLogic = Fix64(100000);  // no poison ring tick here
    machine->builders.clear();
  }
};

TEST_F(MapNudges, TheCentreEnergyBoxInterruptsAWalkThatThenResumes) {
  UnitTreasure* energy = treasure(4004, at(5, 0));
  GameData::g_map->m_mtCenterEnergyBox = std::make_unique<MapTreasure>(4004, at(5, 0), 30);
  // The record is linked to the unit by hand, as the map looks for the energy through its centre
  // box record.
  GameData::g_map->m_mtCenterEnergyBox->m_unit = energy;
  // On the opposite side from the energy, so the interrupted walk and the inserted one pull the
  // hero in different directions.
  UnitTreasure* crate = treasure(4001, at(-20, 0));
  auto* far = create(K::MoveToExceedDistanceTreasure_Box);
  ASSERT_NE(far, nullptr);
  machine->SetCurrentAiState(far);
  frame();
  frame();
  GameData::g_map->OnLogic();
  auto* walk = dynamic_cast<AIStateMoveToTreasure_Energy*>(machine->CurrentAiState());
  ASSERT_NE(walk, nullptr) << "inserted";
  // The interrupted walk hangs behind the inserted one as its next state, which is how the machine
  // finds it again.
  EXPECT_EQ(walk->m_nextState, far);
  GameData::g_map->OnLogic();
  EXPECT_EQ(machine->CurrentAiState(), walk) << "not inserted twice";
  // Ends as soon as the energy walk is no longer current; the cap of 200 frames guards against one
  // that does not finish.
  for (int i = 0; i < 200 && machine->CurrentAiState() == walk; ++i) frame();
  EXPECT_EQ(machine->CurrentAiState(), far) << "the far walk goes on";
  // It was parked and not stopped. A stopped state could not have gone on.
  EXPECT_FALSE(far->m_bStopped);
  (void)crate;
}

TEST_F(MapNudges, APurifyDebuffSendsTheHeroToTheBot) {
  GameData::g_nPickPurifyBotThreshold = Fix64(20);
  UnitTreasure* bot = treasure(4007, at(-6, 0));
  UnitTreasure* crate = treasure(4001, at(20, 0));
  auto* far = create(K::MoveToExceedDistanceTreasure_Box);
  machine->SetCurrentAiState(far);
  // The control run: without a debuff the map must leave the walk alone, so the change after the
  // second call is due to the effect.
  GameData::g_map->OnLogic();
  EXPECT_EQ(machine->CurrentAiState(), far) << "not purify-sick";
  // 25 lies above the threshold of 20 set at the start.
  hero->setEffect(HitEffect(8, Fix64(25)));
  GameData::g_map->OnLogic();
  auto* walk = dynamic_cast<AIStateMoveToTreasure_BotPurify*>(machine->CurrentAiState());
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockBot, bot);
  EXPECT_TRUE(far->m_bStopped) << "the far walk was cleared, not interrupted";
  EXPECT_EQ(walk->m_nextState, nullptr);
  (void)crate;
}

// ---- boxes ----

TEST_F(Treasures, ANearBoxNeedsTheLevelThePriceAndTheMapsLeave) {
  UnitTreasure* box = treasure(4001, at(6, 0));
  // The numbers below depend on this price: an energy of 2 is refused and 3, the exact price, is
  // enough.
  ASSERT_EQ(box->m_useEnergy, 3);
  treasure(4003, at(3, 0));  // another kind of box: not this state's
  computer->m_arenaLevel = 2;
  EXPECT_EQ(create(K::MoveToTreasure_Box), nullptr) << "below the pick level";
  // Equal to the pick level, so the bound is inclusive; a level of 2 was refused just above.
  computer->m_arenaLevel = 3;
  computer->setEnergy(2);
  EXPECT_EQ(create(K::MoveToTreasure_Box), nullptr) << "cannot pay";
  computer->setEnergy(3);
  auto* walk = dynamic_cast<AIStateMoveToTreasure_Box*>(create(K::MoveToTreasure_Box));
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockBox, box);
  EXPECT_TRUE(walk->CanCancel());
  box->SetLogicPosition(beyondVision(), false);
  EXPECT_EQ(create(K::MoveToTreasure_Box), nullptr) << "out of vision";
}

TEST_F(Treasures, TheHeroWalksToTheBoxThenStandsAndFightsWhileOpeningIt) {
  UnitTreasure* box = treasure(4001, at(6, 0));
  onlyBuilders({K::MoveToTreasure_Box});
  frame();
  ASSERT_NE(machine->CurrentAiState(), nullptr);
  // While it walks the hero must not be drawn into a fight. This answer turns to true once the box
  // is being opened.
  EXPECT_FALSE(machine->CanAttack());
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_LT(distance(*hero, *box), Fix64(6));
  hero->AddTreasure(box);  // near enough: the hero opens it
  // Read after the opening has begun, so that a further step in the next frame would show.
  const FixVector3 there = hero->m_fixv3LogicPosition;
  frame();
  EXPECT_EQ(hero->m_fixv3LogicPosition, there);
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
  EXPECT_TRUE(machine->CanAttack());
  box->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

// ---- far boxes ----

class FarBox : public Treasures {
 public:
  // Each call makes a new state, and its creation already subscribes it to the box's opening
  // event, whether or not a test enters it. Returns null when the builder finds nothing to pick.
  AIStateMoveToExceedDistanceTreasure_Box* farBox(bool canCancel = true) {
    return dynamic_cast<AIStateMoveToExceedDistanceTreasure_Box*>(create(K::MoveToExceedDistanceTreasure_Box, canCancel));
  }
};

TEST_F(FarBox, TheMagicCardCachePrecedesEveryOtherTreasureAnywhere) {
  treasure(4004, at(2, 0));  // energy: never this walk's
  // The crate and the cache are equally far away, and the crate is added first. Neither distance
  // nor order can explain why the cache wins, which leaves its kind.
  UnitTreasure* crate = treasure(4001, at(40, 0));
  UnitTreasure* cache = treasure(4005, at(-40, 0));
  auto* walk = farBox();
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockBox, cache);
  // With the cache dead the same call falls back to the crate, still passing over the much nearer
  // energy.
  cache->m_bKilled = true;
  walk = farBox();
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockBox, crate);
  computer->m_arenaLevel = 0;
  EXPECT_EQ(farBox(), nullptr) << "below the pick level";
}

// One question to CheckPick. An askedId of 0 asks for no particular treasure; any other value
// demands that id, so 4001 is refused when 4005 is asked for.
struct PickCase {
  int treasureId;
  int askedId;
  int energy;
  bool holdsMagic;
  bool picks;
};

// Builds the test's name from the row, leaving out what is unset: {4001, 4005, 10, false, false}
// becomes Treasure4001Asked4005Energy10Leaves. Names must differ from row to row, so a new field
// needs its part here.
std::string NameOf(const PickCase& c) {
  return "Treasure" + std::to_string(c.treasureId) + (c.askedId ? "Asked" + std::to_string(c.askedId) : "") +
         "Energy" + std::to_string(c.energy) + (c.holdsMagic ? "HoldingMagic" : "") + (c.picks ? "Picks" : "Leaves");
}
void PrintTo(const PickCase& c, std::ostream* os) { *os << NameOf(c); }

class CheckPick : public FarBox, public ::testing::WithParamInterface<PickCase> {};

TEST_P(CheckPick, Cases) {
  const PickCase& c = GetParam();
  UnitTreasure* t = treasure(c.treasureId, at(5, 5));
  computer->setEnergy(c.energy);
  // The card goes straight into the magic part of the hand, since that is what blocks the cache in
  // the last row.
  if (c.holdsMagic) computer->m_cardsInHands.AddToMagic(computer->addCardToDecks(501, 1, 0, 1, false));
  // Asks the static rule directly, so neither distance nor level nor a rival treasure plays a part
  // in the answer.
  EXPECT_EQ(AIStateMoveToExceedDistanceTreasure_Box::CheckPick(*t, *computer, c.askedId), c.picks)
      << c.treasureId << " asked " << c.askedId;
}

// The rows pair each rule with its opposite. Box 4001 is taken with 10 energy and left with 2,
// 4002 is taken even with none, and 4005 is taken until a magic card is held.
INSTANTIATE_TEST_SUITE_P(
    Treasures, CheckPick,
    ::testing::Values(PickCase{4001, 0, 10, false, true}, PickCase{4002, 0, 0, false, true},
                      PickCase{4003, 0, 10, false, true}, PickCase{4004, 0, 10, false, false},
                      PickCase{4006, 0, 10, false, false}, PickCase{4007, 0, 10, false, false},
                      PickCase{4008, 0, 10, false, false}, PickCase{4005, 0, 10, false, true},
                      PickCase{4005, 4005, 10, false, true}, PickCase{4001, 4005, 10, false, false},
                      PickCase{4001, 0, 2, false, false},  // the crate costs 3
                      PickCase{4005, 0, 10, true, false}),  // the map: one magic card at a time
    [](const ::testing::TestParamInfo<PickCase>& info) { return NameOf(info.param); });

TEST_F(FarBox, CancellableOnlyWhenMadeSoAndThePlanIsNearer) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  // The flag given at creation comes first: with false the walk cannot be cancelled even though
  // there is no plan.
  EXPECT_FALSE(farBox(false)->CanCancel());
  auto* walk = farBox(true);
  EXPECT_TRUE(walk->CanCancel()) << "no counter-card plan";
  BattleUnitObject* answered = make(101, human, at(10, 0));
  auto* plan = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  plan->setUnit(answered);
  computer->m_lockedAgainstCard = plan;
  EXPECT_TRUE(walk->CanCancel()) << "the plan's unit is nearer than the box";
  // The box stays at 20 while the plan's unit moves: 10 can be cancelled for, 30 cannot, and
  // exactly 20 can.
  answered->SetLogicPosition(at(30, 0), false);
  EXPECT_FALSE(walk->CanCancel());
  answered->SetLogicPosition(at(20, 0), false);
  EXPECT_TRUE(walk->CanCancel()) << "as far: cancellable";
  // Back to the distance that refused a moment ago, so the death on the next line is the sole
  // reason for the changed answer.
  answered->SetLogicPosition(at(30, 0), false);
  answered->m_bKilled = true;
  EXPECT_TRUE(walk->CanCancel());
  // Revived, so that the last check rests on the dead box and not on the dead unit.
  answered->m_bKilled = false;
  box->m_bKilled = true;
  EXPECT_TRUE(walk->CanCancel());
}

TEST_F(FarBox, WalksThereAndWaitsForThePrice) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  auto* walk = farBox();
  machine->builders.clear();
  machine->SetCurrentAiState(walk);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_LT(distance(*hero, *box), Fix64(20));
  hero->AddTreasure(box);
  // Below the crate's price of 3, and lowered after the opening has begun, so the hero is at the
  // box but cannot pay.
  computer->setEnergy(1);
  const FixVector3 there = hero->m_fixv3LogicPosition;
  frame();
  EXPECT_EQ(hero->m_fixv3LogicPosition, there);
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
  // Here the far walk differs from the near one, which lets the hero fight while it stands at its
  // box.
  EXPECT_FALSE(machine->CanAttack()) << "it waits, it does not fight";
  EXPECT_EQ(machine->CurrentAiState(), walk);
}

TEST_F(FarBox, StoppingUnsubscribesAndAllowsTheForcedPickClockToBeReset) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  // The count is taken before the walk exists and compared relatively, so other listeners on the
  // box would not disturb the test.
  const std::size_t before = box->OnTreasureOpenDelegate.Count();
  auto* walk = farBox();
  EXPECT_EQ(box->OnTreasureOpenDelegate.Count(), before + 1);
  // Lowered by hand, so that finding it true afterwards shows that stop() raised it.
  machine->m_bCanResetPickTreasureTime = false;
  walk->stop();
  // Stopping twice must be harmless: the second call may not remove somebody else's handler, so
  // the count returns to its starting value and no lower.
  walk->stop();
  EXPECT_EQ(box->OnTreasureOpenDelegate.Count(), before);
  EXPECT_TRUE(machine->CanResetPickTreasureTime());
}

TEST_F(FarBox, OpenedByTheComputerItCountsAsAPlacement) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  auto* walk = farBox();
  machine->builders.clear();
  machine->SetCurrentAiState(walk);
  // Set to false beforehand and expected to stay so: when the computer itself opened the box, no
  // new forced pick is allowed. The next test has the opposite outcome.
  machine->m_bCanForceToPickTreasure = false;
  // An arbitrary clock value that the handler has to copy into LastPlaceCardStamp.
  GameData::g_fixGameLogicTime = Fix64(42);
  box->OnTreasureOpenDelegate.Raise(box, computer);
  EXPECT_TRUE(walk->m_bStopped);
  EXPECT_EQ(computer->LastPlaceCardStamp, Fix64(42));
  EXPECT_FALSE(machine->CanForceToPickTreasure());
  // The handler only stops the state; the machine lets go of it in the following frame.
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_F(FarBox, OpenedByAnotherTheNextForcedPickMayCome) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  auto* walk = farBox();
  machine->m_bCanForceToPickTreasure = false;
  // A recognisable value that has to survive, since an opening by someone else is no placement of
  // the computer's.
  computer->LastPlaceCardStamp = Fix64(1);
  // Goes through the real opening, which kills the box and raises the event. The walk was created
  // but not entered, and it hears the event all the same.
  box->Open(human);
  EXPECT_TRUE(box->m_bKilled);
  EXPECT_TRUE(walk->m_bStopped);
  EXPECT_TRUE(machine->CanForceToPickTreasure());
  EXPECT_EQ(computer->LastPlaceCardStamp, Fix64(1));
}

TEST_F(FarBox, AWalkDroppedWithoutStopStillAnswersTheOpening) {
  // The walk is interrupted by an inserted state; clearing that one drops
  // the walk with it, unstopped. It still listens and still acts, on every
  // client alike.
  UnitTreasure* box = treasure(4001, at(20, 0));
  auto* walk = farBox();
  machine->builders.clear();
  machine->SetCurrentAiState(walk);
  UnitTreasure* energy = treasure(4004, at(3, 0));
  machine->InsertState(GameData::Arena().make<AIStateMoveToTreasure_Energy>(computer, energy));
  machine->ClearCurrentAiState();
  ASSERT_EQ(machine->CurrentAiState(), nullptr);
  // The precondition of the whole test: had clearing the inserted state stopped the walk, its
  // handler would be gone and the rest would prove nothing.
  ASSERT_FALSE(walk->m_bStopped);
  // Both flags are lowered after the clearing, so when they are true at the end it is the
  // handler's doing.
  machine->m_bCanForceToPickTreasure = false;
  machine->m_bCanResetPickTreasureTime = false;
  box->OnTreasureOpenDelegate.Raise(box, human);
  EXPECT_TRUE(walk->m_bStopped);
  EXPECT_TRUE(machine->CanForceToPickTreasure());
  EXPECT_TRUE(machine->CanResetPickTreasureTime());
}

TEST_F(FarBox, EveryListenerHearsTheOpeningThoughTheFirstLeavesOnHearingIt) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  // A second computer is needed because each state acts for its own player; both walks are made
  // for the same box.
  auto* second = addPlayer<PlayerAI>(friends, 2002, 1, 200, 1, RaceType::Orc, "", 0, 0);
  makeHero(3002, second, at(0, 4));
  second->setEnergy(10);
  second->m_arenaLevel = 5;
  auto* first = farBox();
  auto* other = dynamic_cast<AIStateMoveToExceedDistanceTreasure_Box*>(
      AIStateBuilders::Shared(K::MoveToExceedDistanceTreasure_Box).create(second, true));
  ASSERT_NE(other, nullptr);
  int later = 0;
  // Subscribed after both states. A count of exactly 1 shows that a handler list changed during
  // the raise neither skips a later listener nor calls it twice.
  box->OnTreasureOpenDelegate.Subscribe([&](UnitTreasure*, Player*) { ++later; });
  box->OnTreasureOpenDelegate.Raise(box, human);
  EXPECT_TRUE(first->m_bStopped);
  EXPECT_TRUE(other->m_bStopped);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(box->OnTreasureOpenDelegate.Count(), 2u) << "the first handler and the counter stay";
}

TEST_F(FarBox, TheListenerKeepsTheStateAliveUntilTheBattleEnds) {
  UnitTreasure* box = treasure(4001, at(20, 0));
  // A weak pointer watches the state without keeping it alive, so expired() tells whether anyone
  // else still owns it.
  std::weak_ptr<AIStateMoveToExceedDistanceTreasure_Box> alive = farBox()->weak_from_this();
  ASSERT_FALSE(alive.expired());
  // The reset releases what the battle made, so the raw pointers from before it must not be
  // dereferenced afterwards.
  GameData::ResetForBattle();
  EXPECT_TRUE(alive.expired()) << "released with the battle";
  (void)box;
}

// ---- arsenal towers ----

class TowerWalk : public Treasures {
 public:
  // Provides what a tower walk requires: the permission to place cards in towers, a card that fits
  // one, and a tower held by the keeper, which counts as free.
  void SetUp() override {
    Treasures::SetUp();
    computer->m_bAIPlaceCardInArsenalTower = true;
    footman = computer->addCardToDecks(101, 1, 0, 1, true);  // fits a tower
    tower = dynamic_cast<UnitArsenalTower*>(make(2003, keeper, at(8, 0), CardType::ArsenalTower));
    ASSERT_NE(tower, nullptr);
  }
  CardData* footman = nullptr;
  UnitArsenalTower* tower = nullptr;
};

TEST_F(TowerWalk, AFreeTowerInVisionWhenHoldingACardForIt) {
  auto* walk = dynamic_cast<AIStateMoveToTreasure_ArsenalTower*>(create(K::MoveToTreasure_ArsenalTower));
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->m_lockArsenalTower, tower);
  EXPECT_TRUE(walk->CanCancel());
  computer->m_bAIPlaceCardInArsenalTower = false;
  EXPECT_EQ(create(K::MoveToTreasure_ArsenalTower), nullptr);
  computer->m_bAIPlaceCardInArsenalTower = true;
  // The same tower beyond vision: the near builder gives it up and the far one takes it. The far
  // walk also differs in that it cannot be cancelled.
  tower->SetLogicPosition(beyondVision(), false);
  EXPECT_EQ(create(K::MoveToTreasure_ArsenalTower), nullptr);
  auto* far = create(K::MoveToExceedDistanceTreasure_ArsenalTower);
  ASSERT_NE(far, nullptr) << "at any distance";
  EXPECT_FALSE(far->CanCancel());
  // Takes away the one card that fits a tower. The tower itself is unchanged, so the refusal is
  // about the hand.
  computer->m_cardsInHands.ClearNormalCards();
  EXPECT_EQ(create(K::MoveToExceedDistanceTreasure_ArsenalTower), nullptr) << "no card for a tower";
}

TEST_F(TowerWalk, ThereTheCardIsPlacedOnTheTower) {
  // First the tower attack, which finds nothing here: the walk is not
  // pre-empted by a new walk of its own builder every frame.
  onlyBuilders({K::Attack_ArsenalTower, K::MoveToTreasure_ArsenalTower});
  // Makes the card decision due at once, so nothing but the distance delays the placement.
  computer->m_fixNextPlaceCard = Fix64::Zero;
  frame();
  auto* walk = dynamic_cast<AIStateMoveToTreasure_ArsenalTower*>(machine->CurrentAiState());
  ASSERT_NE(walk, nullptr);
  int frames = 0;
  while (!walk->m_bMoveArrived && frames++ < 300) {
    // Cleared before each frame, so whatever stands in the packet after the loop was written in
    // the frame of arrival.
    computer->m_op = Packet::GameOpToClient();
    frame();
  }
  ASSERT_TRUE(walk->m_bMoveArrived) << hero->m_fixv3LogicPosition.ToString() << " " << tower->m_fixv3LogicPosition.ToString();
  EXPECT_TRUE(machine->CanAttack());
  EXPECT_LE(distance(*hero, *tower), computer->m_fixPlaceCardSizeUnit);
  EXPECT_EQ(computer->m_op.cardid(), 0) << "the frame of arrival places nothing yet";
  // Arrival and placement take two frames: the first sets m_bMoveArrived, and the second sends the
  // card and ends the walk.
  frame();
  EXPECT_EQ(computer->m_op.cardid(), 101);
  // The packet carries the coordinate as the raw fixed-point integer, so it is compared with
  // m_rawValue and not with a rounded number.
  EXPECT_EQ(computer->m_op.placecardx(), tower->m_fixv3LogicPosition.x.m_rawValue);
  EXPECT_EQ(machine->CurrentAiState(), nullptr) << "placed: the walk is over";
}

TEST_F(TowerWalk, TheFarWalkEndsOnlyWhenTheTowerIsTaken) {
  tower->SetLogicPosition(at(25, 0), false);
  machine->builders.clear();
  machine->SetCurrentAiState(create(K::MoveToExceedDistanceTreasure_ArsenalTower));
  // Puts the card decision out of reach, because a placement would otherwise end the walk before
  // the waiting can be observed.
  computer->m_fixNextPlaceCard = Fix64(1000);  // no card decision for now
  for (int i = 0; i < 400 && distance(*hero, *tower) > computer->m_fixPlaceCardSizeUnit; ++i) frame();
  // A few more frames within placing distance, to show that being there is not enough to end the
  // far walk.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_NE(machine->CurrentAiState(), nullptr) << "waits at the tower";
  // The computer itself takes the tower, which is then no longer free, and the next frame has to
  // end the walk.
  tower->SetPlayer(computer, false, false);
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

}  // namespace
}  // namespace aitest
