// The behaviour states as the base map's machine meets them in a small
// battle: for each situation, which state it enters (with every builder of
// the base map asked in its order), that the hero then walks where the state
// says each frame, and that the state hands over when the situation changes.
// (The purify bot walk, which the map's own rule makes, is with the treasure
// states' tests.)

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ai/states/AIStateArsenalTowerWalk.h"
#include "ai/states/AIStateAttack_ArsenalTower.h"
#include "ai/states/AIStateAttack_LongestUnit.h"
#include "ai/states/AIStateAvoidWalk.h"
#include "ai/states/AIStateEnergyWalk.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_Box.h"
#include "ai/states/AIStateMoveToTreasure_Box.h"
#include "battle/units/UnitArsenalTower.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetData.h"
#include "tests/CaseNames.h"
#include "tests/ai/AIStatesTestSupport.h"

namespace aitest {
namespace {

using K = AIStateKind;

// Declared ahead because the two types need each other: the table's functions take the fixture,
// and the fixture takes the table row as its parameter.
class Situations;

// One row of the table. The test calls arrange, runs a frame, checks that entered is the current
// state, follows the walk for up to three frames, then calls handOver and counts the frames until
// the state is left.
struct Situation {
  const char* name;
  // Brings the situation about; returns the unit it is about, if any.
  std::function<BattleUnitObject*(Situations&)> arrange;
  K entered;
  // Ends the situation (none: the state ends on arrival).
  std::function<void(Situations&, BattleUnitObject*)> handOver;
  int withinFrames;  // the state is left within this many frames after
  // Made when the hero has no target in vision (NoTargetAction), not by
  // the frame's own choice.
  bool noTarget = false;
};

// Prints the row's name in failure messages in place of the bytes of its std::function members.
void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

class Situations : public StatesBattle, public ::testing::WithParamInterface<Situation> {
 public:
  void SetUp() override {
    StatesBattle::SetUp();
    openGrid();
    GameData::g_GameType = RoomSingle;
    machine->builders.clear();
    machine->buildersNoTarget.clear();
    // Filled after both lists were cleared, so they hold the base map's builders in that table's
    // order and nothing the battle's setup may have added. The order matters, because a row
    // expects one particular state out of all these builders.
    AIStateBuilders::Fill(*machine, AIBuilderTable::MapObject);
    humanHero->m_bKilled = true;  // nobody else about
    computer->setEnergy(10);
    // Above the pick level of 3 set on the next line, so the hero's level does not rule out
    // treasure boxes in the rows that need them.
    computer->m_arenaLevel = 5;
    GameData::g_nAIPickTreasureLevel = 3;
  }

  Fix64 heroWidth() const { return hero->m_unitBase->m_unitWidth; }
  // Measured from the origin, where the hero stands unless a row moves it. The margin of 2 keeps
  // the target outside vision when the walk is chosen.
  FixVector3 beyondVision() const {
    return FixVector3(hero->m_fixVisionDistance + Fix64(2), Fix64::Zero, Fix64::Zero);
  }
  // An enemy unit that reaches `reach`, the hero's edge 1 inside it.
  BattleUnitObject* danger(int unitId, Fix64 reach, CardType type) {
    // Made at the origin and moved afterwards, because the final place depends on the reach. With
    // a reach of 3 the unit's centre goes to 3 + hero width - 1, which leaves the hero's edge 2
    // away and so 1 inside the reach.
    BattleUnitObject* u = make(unitId, human, at(0, 0), type);
    u->m_fixAttackDistance = reach;
    u->SetLogicPosition(FixVector3(reach + heroWidth() - Fix64::One, Fix64::Zero, Fix64::Zero), false);
    return u;
  }

  // Where the state sends the hero.
  static FixVector3 goalOf(const AIState& state) {
    if (auto* s = dynamic_cast<const AIStateAvoidWalk*>(&state)) return s->AvoidToPosition();
    if (auto* s = dynamic_cast<const AIStateEnergyWalk*>(&state)) return s->m_lockEnergy->m_fixv3LogicPosition;
    if (auto* s = dynamic_cast<const AIStateArsenalTowerWalk*>(&state))
      return s->m_lockArsenalTower->m_fixv3LogicPosition;
    if (auto* s = dynamic_cast<const AIStateAttack_ArsenalTower*>(&state))
      return s->m_lockArsenalTower->m_fixv3LogicPosition;
    if (auto* s = dynamic_cast<const AIStateMoveToTreasure_Box*>(&state)) return s->m_lockBox->m_fixv3LogicPosition;
    if (auto* s = dynamic_cast<const AIStateMoveToExceedDistanceTreasure_Box*>(&state))
      return s->m_lockBox->m_fixv3LogicPosition;
    if (auto* s = dynamic_cast<const AIStateAttack_LongestUnit*>(&state)) return s->m_lockUnit->m_fixv3LogicPosition;
    // A row whose state has no case above fails here with the state's name instead of being
    // measured against a wrong goal; a new kind of state needs its cast added.
    ADD_FAILURE() << "no goal known for " << state.ToString();
    return FixVector3::Zero;
  }
};

// Dereferences the unit, so a row that hands over with kill must return one from arrange.
void kill(Situations&, BattleUnitObject* unit) { unit->m_bKilled = true; }

// A function-local static is built on first use, which is during test registration, so the table
// does not depend on the order in which globals are initialised.
const std::vector<Situation>& situations() {
  static const std::vector<Situation> table = {
      {"poison ring closing",
       [](Situations& t) -> BattleUnitObject* {
         GameData::g_bPosisionEnabled = true;
         // The ring is set to 5 and the hero to 20, well outside it. Nothing is handed over: the
         // state has to end by itself once the hero has got in, for which the row allows 200
         // frames.
         GameData::g_fixPoisonRing = Fix64(5);
         t.hero->SetLogicPosition(at(20, 0), false);
         return nullptr;
       },
       K::Avoid_PoisonRing, nullptr, 200},
      {"magic landing",
       [](Situations& t) { return t.danger(501, Fix64(3), CardType::Magic); },  // avoided
       K::Avoid_Magic, kill, 1},
      {"a building in range shooting at the hero",
       [](Situations& t) {
         BattleUnitObject* tower = t.danger(305, Fix64(5), CardType::Building);
         // The range alone would not make this a building that shoots at the hero; the lock says
         // whom it is aiming at.
         tower->setLockedAttackUnit(t.hero);
         return tower;
       },
       K::Avoid_Building, kill, 1},
      {"a soldier casting at the hero",
       [](Situations& t) {
         BattleUnitObject* witch = t.make(640, t.human, at(0, 0), CardType::Soldier);
         // A current skill is what makes the soldier a caster. Its reach is then read from that
         // skill's main target, whereas danger() sets the unit's own attack distance.
         witch->m_currentSkill = witch->m_normalAttack;
         const Fix64 reach = witch->m_currentSkill->getMainTarget()->AttackDistance();
         witch->SetLogicPosition(FixVector3(reach + t.heroWidth() - Fix64::One, Fix64::Zero, Fix64::Zero), false);
         witch->setLockedAttackUnit(t.hero);
         return witch;
       },
       K::Avoid_Soldier, kill, 1},
      {"heavy hurt",
       [](Situations& t) -> BattleUnitObject* {
         // The hurt of 600 set below lies above the 500 configured here. Setting it back to zero
         // takes the reason to flee away, and the state then has up to 100 frames to end.
         GameData::g_listAIHeroHurt2 = {{Fix64(50), Fix64(500)}};
         t.hero->m_fixOrignalHp = Fix64(1000);
         t.hero->m_fixHp = Fix64(900);
         t.hero->m_fixCumulativeHurtInLimit2 = Fix64(600);
         return t.make(3001, t.human, at(4, 4), CardType::Hero);  // an attacker to flee from
       },
       K::Avoid_Hurt2,
       [](Situations& t, BattleUnitObject*) { t.hero->m_fixCumulativeHurtInLimit2 = Fix64::Zero; }, 100},
      {"an energy box near",
       [](Situations& t) -> BattleUnitObject* { return t.treasure(4004, at(6, 0)); }, K::MoveToTreasure_Energy, kill,
       1},
      {"an energy box far away",
       [](Situations& t) -> BattleUnitObject* { return t.treasure(4004, t.beyondVision()); },
       K::MoveToExceedDistanceTreasure_Energy, kill, 1},
      {"a treasure box in vision",
       [](Situations& t) -> BattleUnitObject* { return t.treasure(4001, at(6, 0)); }, K::MoveToTreasure_Box, kill, 1},
      {"an arsenal tower free",
       [](Situations& t) -> BattleUnitObject* {
         t.computer->m_bAIPlaceCardInArsenalTower = true;
         t.computer->addCardToDecks(101, 1, 0, 1, true);  // fits a tower
         t.computer->m_fixNextPlaceCard = Fix64(1000);    // no card decision meanwhile
         return t.make(2003, t.keeper, at(8, 0), CardType::ArsenalTower);
       },
       K::MoveToTreasure_ArsenalTower,
       [](Situations& t, BattleUnitObject* tower) {
         // The tower stays alive and merely changes hands: once it has a player it is no longer
         // free, and the walk has lost its purpose.
         dynamic_cast<UnitArsenalTower*>(tower)->SetPlayer(t.computer, false, false);  // taken
       },
       1},
      {"an enemy arsenal tower that has stood long enough",
       [](Situations& t) -> BattleUnitObject* {
         t.computer->m_bAIAttackArsenalTower = true;
         t.computer->m_nAiAttackArsenalTowerTime = Fix64(5);
         auto* tower = dynamic_cast<UnitArsenalTower*>(t.make(2003, t.human, at(-12, 0), CardType::ArsenalTower));
         // The human is entered as the present holder, which makes it an enemy's tower; the free
         // towers in the other rows belong to the keeper.
         tower->m_currentPlayer = t.human;
         // The required time is 5, so the tower qualifies in the very first frame.
         tower->m_fixActuallyDuration = Fix64(30);
         return tower;
       },
       K::Attack_ArsenalTower, kill, 1},
      {"a long-lived enemy unit worth attacking",
       [](Situations& t) -> BattleUnitObject* {
         GameData::g_listAILongestLimit = {404};
         // Zero lets the first frame ask the builder at once; otherwise its pause could hide the
         // unit.
         t.computer->m_fixCheckUnitLongestTime = Fix64::Zero;
         return t.make(404, t.human, at(12, 0));
       },
       K::Attack_LongestUnit, kill, 1},
      {"no target in vision, a treasure box far away",
       [](Situations& t) -> BattleUnitObject* { return t.treasure(4001, t.beyondVision()); },
       K::MoveToExceedDistanceTreasure_Box, kill, 1, true},
      {"no target in vision, a free arsenal tower far away",
       [](Situations& t) -> BattleUnitObject* {
         t.computer->addCardToDecks(101, 1, 0, 1, true);  // fits a tower
         // No card decision may fall due meanwhile, since placing the card on the tower would end
         // the walk before the hand-over does.
         t.computer->m_fixNextPlaceCard = Fix64(1000);
         return t.make(2003, t.keeper, t.beyondVision(), CardType::ArsenalTower);
       },
       K::MoveToExceedDistanceTreasure_ArsenalTower,
       [](Situations& t, BattleUnitObject* tower) {
         dynamic_cast<UnitArsenalTower*>(tower)->SetPlayer(t.computer, false, false);
       },
       1, true},
  };
  return table;
}

TEST_P(Situations, EnteredWalkedAndHandedOver) {
  const Situation& s = GetParam();
  BattleUnitObject* about = s.arrange(*this);
  frame();
  // Such a row proves two things: the ordinary choice leaves the machine idle, and the separate
  // no-target list then supplies the state.
  if (s.noTarget) {
    EXPECT_EQ(machine->CurrentAiState(), nullptr) << "the frame's own choice has no such state";
    machine->NoTargetAction();
  }
  AIState* state = machine->CurrentAiState();
  ASSERT_NE(state, nullptr) << "nothing entered";
  // Class names are compared instead of enum values, so a failure tells in words which state was
  // entered.
  ASSERT_EQ(AIStateClassName(state->Kind()), AIStateClassName(s.entered));
  EXPECT_FALSE(machine->CanMove()) << "the state walks the hero, not the decision cycle";

  // Each frame the hero comes nearer to where the state sends it.
  const FixVector3 goal = goalOf(*state);
  // The goal was read once, before the loop, so the distances compare only if the arranged unit
  // keeps still.
  Fix64 before = distance(*hero, goal);
  // Stops early when the state is left, but the frame that leaves it is still measured. The check
  // is strict: a single frame without progress fails the row.
  for (int i = 0; i < 3 && machine->CurrentAiState() == state; ++i) {
    frame();
    const Fix64 now = distance(*hero, goal);
    EXPECT_LT(now, before) << "frame " << i;
    before = now;
  }

  if (s.handOver) s.handOver(*this, about);
  int frames = 0;
  // A limit of 1 means that the first frame after the hand-over has to leave the state. It does
  // not matter whether another state follows or none.
  while (machine->CurrentAiState() == state && frames < s.withinFrames) {
    frame();
    ++frames;
  }
  EXPECT_NE(machine->CurrentAiState(), state) << "still in it after " << frames << " frames";
  // Being replaced is not enough; the old state must also have been stopped.
  EXPECT_TRUE(state->m_bStopped);
}

INSTANTIATE_TEST_SUITE_P(Table, Situations, ::testing::ValuesIn(situations()),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                           // gtest accepts only letters, digits and underscores in these names,
                           // while the table's names are phrases with spaces and commas.
                           return testnames::FromText(info.param.name);
                         });

}  // namespace
}  // namespace aitest
