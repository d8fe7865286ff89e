// The behaviour state machine: one state at a time, chosen by the builders'
// priority; pre-emption by the first builder in the rooms that allow it;
// inserted states and their resumed predecessors; the lock check; builders
// shared by every manager; the per-map builder lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIAgainstCard.h"
#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"
#include "ai/AIStateBuilders.h"
#include "ai/AIStateManager.h"
#include "ai/AIStateTrace.h"
#include "ai/PlayerAI.h"
#include "tests/ai/AITestSupport.h"

namespace aitest {
namespace {

using Events = std::vector<std::string>;

// A state that records what the machine does with it.
class FakeState : public AIState {
 public:
  // The log is held by reference and shared by all fakes of a test, so it shows the order of calls
  // across states and builders. It must outlive the state.
  FakeState(PlayerAI* player, std::string name, Events& events, AIStateKind kind = AIStateKind::None)
      : AIState(player), m_name(std::move(name)), m_events(events), m_kind(kind) {
    // Makes the machine's CanMove() answer false while this state runs, which is how the tests see
    // that a state holds the hero.
    m_bHeroCanMove = false;
  }

  AIStateKind Kind() const override { return m_kind; }
  std::string ToString() const override { return m_name; }
  void execute() override {
    ++executes;
    m_events.push_back(m_name + " execute " + std::to_string(executes));
    // Zero means the state never stops itself. The stop comes from inside execute, so its entry
    // follows the execute entry in the log.
    if (stopOnExecute && executes >= stopOnExecute) stop();
  }
  void stop() override {
    // Logged on every call, even when the state has already stopped, so that repeated stops show
    // up in the expected events.
    m_events.push_back(m_name + " stop");
    AIState::stop();
  }
  bool canCancelInTargetDistance() const override { return preemptible; }
  bool CancelForLockedByUnit() const override { return cancelForLock; }

  int executes = 0;
  int stopOnExecute = 0;  // stops itself in that execute
  bool preemptible = true;
  // False marks the state as one the lock check lets go on.
  bool cancelForLock = true;

 private:
  std::string m_name;
  Events& m_events;
  AIStateKind m_kind;
};

// A builder that yields a new FakeState while `offers` is set.
class FakeBuilder : public AIStateBuilder {
 public:
  FakeBuilder(std::string name, Events& events, bool offers_)
      : offers(offers_), m_name(std::move(name)), m_events(events) {}

  // The question is logged before the answer is decided, so the log also tells which builders were
  // asked in vain and which were never reached.
  AIState* create(PlayerAI* player, bool canCancel) override {
    m_events.push_back(m_name + " asked");
    // The flag goes up even when nothing is offered. That lets a test show that the flag alone
    // does not take a builder off a list; it must also yield a state.
    if (setsRemoveFlag) m_bNeedRmove = true;
    if (!offers) return nullptr;
    // The arena owns the states, so tests and machine pass bare pointers around and delete
    // nothing. The running number gives a1, a2 and so on, which tells a newly made state from one
    // that went on.
    last = GameData::Arena().make<FakeState>(player, m_name + std::to_string(++made), m_events);
    last->m_bCanCancel = canCancel;
    last->stopOnExecute = stopOnExecute;
    return last;
  }

  bool offers;
  bool setsRemoveFlag = false;
  int stopOnExecute = 0;
  int made = 0;
  FakeState* last = nullptr;

 private:
  std::string m_name;
  Events& m_events;
};

// Fixture with a computer player whose machine has empty builder lists. Tests put in fake builders
// or set fake states by hand, run logicUpdate() and compare the shared log with the exact sequence
// of calls they expect.
class StateMachine : public SmallBattle {
 public:
  void SetUp() override {
    SmallBattle::SetUp();
    computer = addPlayer<PlayerAI>(friends, 2001, 0, 200, 1, RaceType::Orc, "", 0, 0);
    hero = makeHero(3002, computer, at(0, 0));
    human = addPlayer(enemies, 1001, 1);
    makeHero(3001, human, at(5, 5));
    machine = computer->m_aiSateManager;
    ASSERT_NE(machine, nullptr);
    // The machine comes with the builders of its map. They are removed so that only the fakes can
    // answer and the log holds everything that happens.
    machine->builders.clear();
    machine->buildersNoTarget.clear();
  }

  FakeState* state(const std::string& name, AIStateKind kind = AIStateKind::None) {
    return GameData::Arena().make<FakeState>(computer, name, events, kind);
  }

  // An enemy Chain Warden (a lock unit) that has locked the computer's hero,
  // with a counter entry pinned to the front when `pinned`.
  BattleUnitObject* lockTheHero(bool pinned) {
    BattleUnitObject* warden = make(608, human, at(1, 0));
    warden->setLockedAttackUnit(hero);
    // The entry carries no cards. Only its pinned flag matters to the lock check, together with
    // the unit's id, its lock on the hero and its being alive.
    auto* entry = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
    entry->m_bFixOnTop = pinned ? 1 : 0;
    warden->AddAgainstCardData(entry);
    return warden;
  }

  PlayerAI* computer = nullptr;
  UnitHero* hero = nullptr;
  Player* human = nullptr;
  AIStateManager* machine = nullptr;
  Events events;
};

TEST_F(StateMachine, TheFirstBuilderThatYieldsWinsAndItsStateRunsAtOnce) {
  FakeBuilder a("a", events, false), b("b", events, true), c("c", events, true);
  machine->builders = {&a, &b, &c};
  EXPECT_TRUE(machine->CanMove());
  machine->logicUpdate();
  // c is missing although it would offer a state: the search ends at the first builder that
  // yields, and the new state is executed in the same update.
  EXPECT_EQ(events, (Events{"a asked", "b asked", "b1 execute 1"}));
  EXPECT_EQ(machine->CurrentAiState(), b.last);
  EXPECT_FALSE(machine->CanMove()) << "the state holds the hero";
  EXPECT_FALSE(machine->CanAttack());
  EXPECT_TRUE(b.last->m_bCanCancel) << "states are asked for cancellable";

  // While it runs no builder is asked (the base map's room has no pre-emption
  // here: three against three).
  events.clear();
  // The fake state could be pre-empted, so the room has to be one that forbids it; otherwise
  // builder a would be asked again here.
  GameData::g_GameType = Room3V3;
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"b1 execute 2"}));
}

TEST_F(StateMachine, NothingAppliesNothingRuns) {
  FakeBuilder a("a", events, false);
  machine->builders = {&a};
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"a asked"}));
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_F(StateMachine, AStoppedStateIsLeftAndStoppedOnceMore) {
  FakeBuilder a("a", events, true);
  a.stopOnExecute = 1;
  machine->builders = {&a};
  machine->logicUpdate();
  // The first stop is the state's own, from inside execute; the second is the machine's as it lets
  // go of the state. A state's stop() therefore has to bear being called twice.
  EXPECT_EQ(events, (Events{"a asked", "a1 execute 1", "a1 stop", "a1 stop"}));
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  events.clear();
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"a asked", "a2 execute 1", "a2 stop", "a2 stop"})) << "the next frame chooses again";
}

// One row of the pre-emption table: the room, the kind of the running state, whether that state
// allows it, whether the first builder has something to offer, and the expected outcome.
struct PreemptCase {
  const char* what;
  RoomType room;
  AIStateKind runningKind;
  bool preemptible;
  bool firstOffers;
  bool preempted;
};

// Pre-emption needs all of these: a room that allows it, a running state that is no arsenal-tower
// attack and does not refuse, and a first builder that yields. Each failing row breaks one of
// them.
TEST_F(StateMachine, PreemptionByTheFirstBuilder) {
  const std::vector<PreemptCase> cases = {
      {"single room", RoomSingle, AIStateKind::None, true, true, true},
      {"two against two", Room2V2, AIStateKind::Avoid_Magic, true, true, true},
      {"three against three never", Room3V3, AIStateKind::None, true, true, false},
      {"adventure never", RoomAdventure, AIStateKind::None, true, true, false},
      {"an arsenal-tower attack is never pre-empted", RoomSingle, AIStateKind::Attack_ArsenalTower, true, true, false},
      {"a state that refuses in its target distance", RoomSingle, AIStateKind::MoveToTreasure_Energy, false, true,
       false},
      {"the first builder finds nothing", RoomSingle, AIStateKind::None, true, false, false},
  };
  for (const PreemptCase& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    GameData::g_GameType = c.room;
    FakeBuilder first("first", events, c.firstOffers), second("second", events, true);
    // The machine keeps bare pointers to these two locals, so the list has to be filled anew on
    // every pass before the machine runs.
    machine->builders = {&first, &second};
    FakeState* running = state("running", c.runningKind);
    running->preemptible = c.preemptible;
    FakeState* before = state("before");
    // The pointer is reset directly, since ClearCurrentAiState() would put a stop into the log. It
    // has to be null because SetCurrentAiState() does nothing while a state runs.
    machine->m_currentAiState = nullptr;
    machine->SetCurrentAiState(before);
    machine->InsertState(running);  // running has a successor that must not resume
    machine->logicUpdate();
    if (c.preempted) {
      // The order matters: the builder is asked while the old state still runs, the old state is
      // stopped only once there is a replacement, and the new one runs in the same update.
      EXPECT_EQ(events, (Events{"first asked", "running stop", "first1 execute 1"}));
      EXPECT_EQ(machine->CurrentAiState(), first.last);
      EXPECT_EQ(first.last->m_nextState, nullptr) << "the interrupted chain does not resume";
    } else {
      // Only the first builder is ever asked while a state runs.
      const bool asked = (c.room == RoomSingle || c.room == Room2V2) &&
                         c.runningKind != AIStateKind::Attack_ArsenalTower && c.preemptible;
      // Two kinds of refusal look different in the log. Where pre-emption is barred the first
      // builder is not even asked; where it merely finds nothing, the question appears and the
      // running state goes on.
      Events expected;
      if (asked) expected.push_back("first asked");
      expected.push_back("running execute 1");
      EXPECT_EQ(events, expected);
      EXPECT_EQ(machine->CurrentAiState(), running);
    }
    machine->m_currentAiState = nullptr;
  }
}

TEST_F(StateMachine, AnInsertedStateTakesOverAndTheInterruptedOneResumes) {
  FakeBuilder a("a", events, true);
  machine->builders = {&a};
  machine->logicUpdate();
  FakeState* walk = a.last;
  ASSERT_EQ(walk->executes, 1);
  GameData::g_GameType = Room3V3;  // no pre-emption in the way

  FakeState* energy = state("energy");
  // Ends in its second execute. Its stop is logged once only: with a successor waiting the machine
  // moves on without the second stop that a state without one gets.
  energy->stopOnExecute = 2;
  machine->InsertState(energy);
  EXPECT_EQ(energy->m_nextState, walk);
  events.clear();
  machine->logicUpdate();
  machine->logicUpdate();
  // The interrupted walk comes back without a stop and without start, with
  // its progress, and runs from the next frame.
  EXPECT_EQ(events, (Events{"energy execute 1", "energy execute 2", "energy stop"}));
  EXPECT_EQ(machine->CurrentAiState(), walk);
  machine->logicUpdate();
  // The count went on from 1 to 2, so this is the same object with its progress kept and not a new
  // state from the builder.
  EXPECT_EQ(walk->executes, 2);
  EXPECT_FALSE(walk->m_bStopped);
}

TEST_F(StateMachine, SetCurrentOnlyWhenIdleClearAndCancel) {
  FakeState* first = state("first");
  FakeState* second = state("second");
  machine->SetCurrentAiState(first);
  machine->SetCurrentAiState(second);
  EXPECT_EQ(machine->CurrentAiState(), first) << "no effect while a state runs";

  // Clearing stops the current state and drops its successor unstopped.
  FakeState* inserted = state("inserted");
  // Inserting makes `first` the successor of `inserted`. The log below holds no stop for `first`,
  // so clearing does not reach down the chain.
  machine->InsertState(inserted);
  machine->ClearCurrentAiState();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_EQ(events, (Events{"inserted stop"}));

  // A second successor is refused; the first stays.
  FakeState* third = state("third");
  third->next(first);
  third->next(second);
  EXPECT_EQ(third->m_nextState, first);

  FakeState* fixed = state("fixed");
  // Cancelling asks the state's permission: with the flag off the call has no effect, with it on
  // the same call ends the state.
  fixed->m_bCanCancel = false;
  machine->SetCurrentAiState(fixed);
  machine->CancelCurrentAiState();
  EXPECT_EQ(machine->CurrentAiState(), fixed);
  fixed->m_bCanCancel = true;
  machine->CancelCurrentAiState();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_F(StateMachine, ACounterCardPlanHoldsTheChoice) {
  FakeBuilder a("a", events, true);
  machine->builders = {&a};
  AIAgainstCard plan(nullptr, nullptr, 0, 0, AIPlaceType::None);
  // A plan that is merely set, with no cards in it, is enough to hold the machine. The builder is
  // not even asked, so the log stays empty.
  computer->m_lockedAgainstCard = &plan;
  machine->logicUpdate();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  // The plan is a local of this test while the player lives on into the teardown, so the pointer
  // must not be left behind.
  computer->m_lockedAgainstCard = nullptr;
}

// Walks through the lock check in three parts: what happens to the machine while the hero is held,
// which state is let through, and which single changes make the hero count as not held.
TEST_F(StateMachine, TheLockCheck) {
  GameData::g_GameType = Room3V3;  // no pre-emption in the way
  FakeBuilder a("a", events, true);
  machine->builders = {&a};
  BattleUnitObject* warden = lockTheHero(true);
  // The answer is the id of the locking unit, with 0 for none.
  EXPECT_EQ(hero->CheckLockedByUnit(GameData::g_listCheckLockUnit), 608);

  // Held, with no state: nothing is chosen.
  machine->logicUpdate();
  EXPECT_TRUE(events.empty());

  // Held: any state but a move to a lock unit is stopped, and nothing new runs
  // in that frame.
  FakeState* avoid = state("avoid", AIStateKind::Avoid_Magic);
  machine->SetCurrentAiState(avoid);
  // The builder would offer a state, yet only the stop is logged: the update that drops the state
  // does not look for another.
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"avoid stop"}));
  EXPECT_EQ(machine->CurrentAiState(), nullptr);

  events.clear();
  // This state and the next have the same kind, MoveTo, but fare differently. What decides is the
  // answer of CancelForLockedByUnit(), not the kind.
  FakeState* moveAway = state("move away", AIStateKind::MoveTo);
  machine->SetCurrentAiState(moveAway);
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"move away stop"}));

  events.clear();
  FakeState* moveToWarden = state("move to warden", AIStateKind::MoveTo);
  moveToWarden->cancelForLock = false;
  machine->SetCurrentAiState(moveToWarden);
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"move to warden execute 1"})) << "a move to a lock unit goes on";
  machine->ClearCurrentAiState();

  // Not held: an entry that is not pinned, a killed unit, a target given first.
  warden->AgainstCardData()->m_bFixOnTop = 0;
  EXPECT_EQ(hero->CheckLockedByUnit(GameData::g_listCheckLockUnit), 0);
  // The entry is pinned again, so the next two zeros come from the arguments: the locking unit
  // itself given as the target, and an empty list of units to check.
  warden->AgainstCardData()->m_bFixOnTop = 1;
  EXPECT_EQ(hero->CheckLockedByUnit(GameData::g_listCheckLockUnit, warden), 0);
  EXPECT_EQ(hero->CheckLockedByUnit(std::vector<int>{}), 0);
  warden->m_bKilled = true;
  EXPECT_EQ(hero->CheckLockedByUnit(GameData::g_listCheckLockUnit), 0);
  events.clear();
  machine->logicUpdate();
  // The name a1 shows that the builder had made nothing in all the updates before this one.
  EXPECT_EQ(events, (Events{"a asked", "a1 execute 1"}));
}

// Builders are shared but each manager has its own list, so using one up in one manager must not
// take it away from another.
TEST_F(StateMachine, ARemoveAfterUseBuilderLeavesEveryManagerThatUsesIt) {
  // A second computer with its own manager, sharing the builder.
  PlayerAI* other = addPlayer<PlayerAI>(friends, 2002, 2, 200, 1, RaceType::Orc, "", 0, 0);
  makeHero(3003, other, at(-3, 0));
  AIStateManager* otherMachine = other->m_aiSateManager;
  FakeBuilder once("once", events, false), plain("plain", events, true);
  once.setsRemoveFlag = true;
  machine->builders = {&once, &plain};
  otherMachine->builders = {&once, &plain};

  // Here `once` is flagged yet stays, because it yielded nothing; the search goes on to `plain`.
  machine->logicUpdate();  // asked (flag set) but found nothing: stays
  EXPECT_EQ(machine->builders.size(), 2u);
  EXPECT_EQ(machine->CurrentAiState(), plain.last);

  once.offers = true;
  otherMachine->logicUpdate();  // yields: leaves this list
  EXPECT_EQ(otherMachine->builders, (std::vector<AIStateBuilder*>{&plain}));
  EXPECT_EQ(machine->builders.size(), 2u) << "only the list it yielded in";

  // Set up again, the shared builders forget the flag.
  AIStateBuilders::Shared(AIStateKind::MoveToExceedDistanceTreasure_Energy).m_bNeedRmove = true;
  // Shared builders outlive a battle, so a flag left over from one would carry into the next
  // unless the reset clears it.
  GameData::ResetForBattle();
  for (int i = 0; i < kAIStateKindCount; ++i)
    EXPECT_FALSE(AIStateBuilders::Shared(static_cast<AIStateKind>(i)).NeedRmove()) << i;
  // Only the base fixture is set up again, for the teardown to work on. The pointers of this
  // fixture, such as computer and machine, are not renewed, so nothing may use them after this
  // line.
  SmallBattle::SetUp();
}

TEST_F(StateMachine, NoTargetActionChoosesFromItsOwnListAndRunsTheState) {
  FakeBuilder targeted("targeted", events, true), none("none", events, false), far("far", events, true);
  machine->builders = {&targeted};
  machine->buildersNoTarget = {&none, &far};
  // `targeted` does not appear in the log: this call reads only the list for having no target, and
  // like logicUpdate() it runs the chosen state at once.
  machine->NoTargetAction();
  EXPECT_EQ(events, (Events{"none asked", "far asked", "far1 execute 1"}));
  events.clear();
  machine->NoTargetAction();
  EXPECT_EQ(events, (Events{"far1 execute 2"})) << "a running state is run again";
  events.clear();
  // Both lists feed the same current state, so a walk begun without a target can be pre-empted by
  // the first builder of the ordinary list.
  machine->logicUpdate();
  EXPECT_EQ(events, (Events{"targeted asked", "far1 stop", "targeted1 execute 1"}))
      << "in a single room the first builder pre-empts it";
}

TEST_F(StateMachine, ForcedTreasurePicksAreBarred) {
  FakeState* walk = state("walk");
  machine->SetCurrentAiState(walk);
  GameData::g_fixGameLogicTime = Fix64(100);
  // A map without a treasure box: nothing changes.
  machine->ForceToPickTreasure(10, true);
  EXPECT_EQ(machine->CurrentAiState(), walk);
  EXPECT_TRUE(machine->CanForceToPickTreasure());
  EXPECT_TRUE(events.empty());
}

TEST_F(StateMachine, PickTreasureTimeAndTheFarBoxWalk) {
  GameData::g_fixGameLogicTime = Fix64(42);
  machine->ResetPickTreasureTime();
  // The time stays zero although the clock stands at 42, because the permission to reset it has
  // not been given yet.
  EXPECT_EQ(machine->ForceToPickTreasureTime(), Fix64::Zero) << "only after a far-box walk has ended";
  machine->setCanForceToPickTreasure(false);
  machine->setCanResetPickTreasureTime(true);
  // Seeing an enemy hero does three things here: it allows forced picks again, stamps the time
  // with 42 and uses up the permission to reset, so a later call cannot move the time.
  computer->OnEnemyHeroInVision();
  EXPECT_TRUE(machine->CanForceToPickTreasure());
  EXPECT_FALSE(machine->CanResetPickTreasureTime());
  EXPECT_EQ(machine->ForceToPickTreasureTime(), Fix64(42));

  FakeState* box = state("box", AIStateKind::MoveToExceedDistanceTreasure_Box);
  machine->SetCurrentAiState(box);
  FakeState* other = state("other", AIStateKind::MoveToTreasure_Box);
  // The far-box walk is now only the interrupted successor. Stopping the pick looks at the current
  // state alone and leaves both in place.
  machine->InsertState(other);
  computer->StopPickTreasure();
  EXPECT_EQ(machine->CurrentAiState(), other) << "only a far-box walk is ended";
  // Drops the far-box walk as well, unstopped, so the same object can be set as the current state
  // again below.
  machine->ClearCurrentAiState();
  machine->SetCurrentAiState(box);
  computer->StopPickTreasure();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_F(StateMachine, AWatcherSeesEveryChangeOfState) {
  std::vector<std::string> lines;
  // The watcher is installed for as long as this object lives, here to the end of the test. It
  // catches `lines` by reference, so `lines` has to be declared first.
  const AIStateTrace::Scope watch([&](const AIStateChange& change) { lines.push_back(change.Text()); });
  GameData::g_GameType = Room3V3;  // no pre-emption in the way
  // Set by hand because the test runs the machine without the game loop; the number shows up in
  // brackets behind the player's id in each line.
  GameData::g_uGameLogicFrame = 7;
  FakeBuilder a("a", events, true);
  a.stopOnExecute = 2;
  machine->builders = {&a};
  machine->logicUpdate();
  FakeState* energy = state("energy");
  energy->stopOnExecute = 1;
  machine->InsertState(energy);
  GameData::g_uGameLogicFrame = 8;
  // One update reports two changes, the end of energy and the return of a1, but a1 does not
  // execute until the next update.
  machine->logicUpdate();  // the energy walk ends, the interrupted one goes on
  machine->logicUpdate();  // and ends too
  // States set from outside are reported as "set", those a builder yields as "enter", so the trace
  // tells where a state came from.
  machine->SetCurrentAiState(state("order"));
  machine->ClearCurrentAiState();

  // Pre-emption in a single room: the old state goes, the first builder's comes.
  GameData::g_GameType = RoomSingle;
  FakeBuilder first("first", events, true);
  machine->builders = {&first};
  machine->SetCurrentAiState(state("running"));
  machine->logicUpdate();
  machine->ClearCurrentAiState();

  // Held by a lock unit: the state is dropped.
  lockTheHero(true);
  machine->SetCurrentAiState(state("held"));
  // This room allows pre-emption and the first builder would offer a state, yet it is not asked:
  // the lock check comes first and ends the update.
  machine->logicUpdate();

  EXPECT_EQ(lines, (std::vector<std::string>{
                       "ai state 2001[7]: enter a1", "ai state 2001[7]: insert energy", "ai state 2001[8]: done energy",
                       "ai state 2001[8]: resume a1", "ai state 2001[8]: done a1", "ai state 2001[8]: set order",
                       "ai state 2001[8]: clear order", "ai state 2001[8]: set running",
                       "ai state 2001[8]: preempted running", "ai state 2001[8]: enter first1",
                       "ai state 2001[8]: clear first1", "ai state 2001[8]: set held", "ai state 2001[8]: locked held"}));
  // Watching changes nothing the machine does.
  EXPECT_EQ(events, (Events{"a asked", "a1 execute 1", "energy execute 1", "energy stop", "a1 execute 2", "a1 stop",
                            "a1 stop", "order stop", "first asked", "running stop", "first1 execute 1", "first1 stop",
                            "held stop"}));
}

TEST_F(StateMachine, WithoutAWatcherNothingIsReported) {
  std::vector<std::string> lines;
  {
    // The inner block ends the scope before the machine runs, so the empty list at the end shows
    // that the watcher is really gone.
    const AIStateTrace::Scope watch([&](const AIStateChange& change) { lines.push_back(change.Text()); });
    EXPECT_TRUE(AIStateTrace::Enabled());
  }
  EXPECT_FALSE(AIStateTrace::Enabled()) << "the scope puts the previous (no) watcher back";
  FakeBuilder a("a", events, true);
  machine->builders = {&a};
  machine->logicUpdate();
  EXPECT_TRUE(lines.empty());
}

TEST(BuilderTables, EachModeListsItsBuildersInOrderOfPriority) {
  using K = AIStateKind;
  using T = AIBuilderTable;
  // The order is the priority, and the first place counts twice: it is asked first when idle and
  // is the only one asked while a state runs. Attack_LongestUnit stands between the soldier and
  // hurt avoidance, so the shared tail below does not fit this list.
  EXPECT_EQ(AIStateBuilders::Targeted(T::MapObject),
            (std::vector<K>{K::Attack_ArsenalTower, K::MoveToTreasure_Box, K::MoveToTreasure_ArsenalTower,
                            K::MoveToTreasure_Energy, K::MoveToExceedDistanceTreasure_Energy, K::Avoid_PoisonRing,
                            K::Avoid_Magic, K::Avoid_Building, K::Avoid_Soldier, K::Attack_LongestUnit, K::Avoid_Hurt2,
                            K::Avoid_Hurt3}));
  const std::vector<K> avoid = {K::Avoid_Magic, K::Avoid_Building, K::Avoid_Soldier, K::Avoid_Hurt2, K::Avoid_Hurt3};
  // The other three tables differ only in their first entry, the treasure move, followed by the
  // same five avoidance kinds.
  const auto withFirst = [&](K first) {
    std::vector<K> v{first};
    v.insert(v.end(), avoid.begin(), avoid.end());
    return v;
  };
  EXPECT_EQ(AIStateBuilders::Targeted(T::MapPick), withFirst(K::MoveToTreasure_BoxATPickTreasure));
  EXPECT_EQ(AIStateBuilders::Targeted(T::Map3V3), withFirst(K::MoveToTreasure_Box));
  EXPECT_EQ(AIStateBuilders::Targeted(T::Map3V3Treasure), withFirst(K::MoveToTreasure_BoxAT3v3Treasure));
  const std::vector<K> far = {K::MoveToExceedDistanceTreasure_Box, K::MoveToExceedDistanceTreasure_ArsenalTower};
  EXPECT_EQ(AIStateBuilders::NoTarget(T::MapObject), far);
  EXPECT_EQ(AIStateBuilders::NoTarget(T::MapPick), far);
  EXPECT_EQ(AIStateBuilders::NoTarget(T::Map3V3Treasure), far);
  EXPECT_TRUE(AIStateBuilders::NoTarget(T::Map3V3).empty());

  // A manager gets the one shared builder of each kind, in the list's order.
  AIStateManager manager(nullptr);
  // Filling only touches the builder lists, so a manager without a player will do here.
  AIStateBuilders::Fill(manager, T::Map3V3Treasure);
  // One treasure move and the five avoidance kinds. The checks compare addresses, since what
  // matters is that the manager holds the shared objects and not builders of its own.
  ASSERT_EQ(manager.builders.size(), 6u);
  EXPECT_EQ(manager.builders[0], &AIStateBuilders::Shared(K::MoveToTreasure_BoxAT3v3Treasure));
  EXPECT_EQ(manager.builders[5], &AIStateBuilders::Shared(K::Avoid_Hurt3));
  EXPECT_EQ(manager.buildersNoTarget[1], &AIStateBuilders::Shared(K::MoveToExceedDistanceTreasure_ArsenalTower));
  EXPECT_NE(&AIStateBuilders::Shared(K::Avoid_Hurt2), &AIStateBuilders::Shared(K::Avoid_Hurt3));
}

// The class name is "AIState" followed by the name of the kind; None adds nothing and gives the
// base class.
TEST(StateNames, AreTheClassNames) {
  EXPECT_EQ(AIStateClassName(AIStateKind::Avoid_Magic), "AIStateAvoid_Magic");
  EXPECT_EQ(AIStateClassName(AIStateKind::MoveToExceedDistanceTreasure_ArsenalTower),
            "AIStateMoveToExceedDistanceTreasure_ArsenalTower");
  EXPECT_EQ(AIStateClassName(AIStateKind::None), "AIState");
}

}  // namespace
}  // namespace aitest
