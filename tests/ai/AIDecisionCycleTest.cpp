// The decision cycle of a computer seat: when it idles, the order queue the
// game modes fill, the hero's own attack and walk, and the generator's
// draws through one cycle in their order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateMoveTo.h"
#include "battle/units/UnitTreasure.h"
#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

class Cycle : public CardBattle {
 public:
  void SetUp() override {
    CardBattle::SetUp();
    computer->m_listAISelectCard.clear();
    // Nothing but what a test asks for: no behaviour builders.
    machine->builders.clear();
    machine->buildersNoTarget.clear();
    deck(computer, {623});
    computer->m_nEnergy = 10;
  }
  const AIStateMoveTo* move() const { return dynamic_cast<const AIStateMoveTo*>(machine->CurrentAiState()); }
};

// Records its calls and draws once from the generator when asked.
class DrawingBuilder final : public AIStateBuilder {
 public:
  AIState* create(PlayerAI* /*player*/, bool /*canCancel*/) override {
    draws.push_back(SRandom::Next(7));
    return nullptr;
  }
  std::vector<int> draws;
};

TEST_F(Cycle, AStoppedMapIdlesButTheLastDecisionStillLands) {
  CardData* grunt = hand(computer, {201})[0];
  computer->m_listAISelectCard.push_back(std::make_shared<const AISelectCard>(
      rule(R"([1, 1, [[0, 2, 1, 0, 0, 3001, 2, 1, 0, 0]], 0, 0, [], [], 1, 0, 0, 0, ""])")));
  computer->SetLastLogicOpt(nullptr);
  ASSERT_EQ(computer->m_lastOpt->cardid(), 201);
  GameData::g_map->AIStop = true;
  computer->OnSyncLastLogicFrame();
  EXPECT_NE(grunt->battleUnitObject, nullptr) << "yesterday's card lands";
  hero->m_fixCurrentMoveSpeed = Fix64(3);
  computer->SetLastLogicOpt(nullptr);
  EXPECT_EQ(computer->m_lastOpt->ByteSizeLong(), 0u) << "an empty operation";
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64(3)) << "nothing steers the hero";
}

TEST_F(Cycle, ADeadHeroGivesEmptyOperations) {
  hand(computer, {201});
  computer->m_listAISelectCard.push_back(
      std::make_shared<const AISelectCard>(rule(R"([1, 1, [], 0, 0, [], [], 0, 0, 0, 0, ""])")));
  hero->m_bKilled = true;
  EXPECT_EQ(computer->logicAI().ByteSizeLong(), 0u);
  computer->m_hero = nullptr;
  EXPECT_EQ(computer->logicAI().ByteSizeLong(), 0u);
}

TEST_F(Cycle, FaceToFaceOnlyCardsArePlacedEvenWithoutAHero) {
  GameData::g_map->Catalog = 6;
  auto* rule201 = R"([1, 1, [], 0, 0, [201], [], 0, 0, 0, 0, ""])";
  computer->m_listAISelectCard.push_back(std::make_shared<const AISelectCard>(rule(rule201)));
  hand(computer, {201});
  computer->AddFirstOperator(AIOperator::Move(at(5, 5)));
  hero->m_fixCurrentMoveSpeed = Fix64(3);
  const Packet::GameOpToClient op = computer->logicAI();
  EXPECT_EQ(op.cardid(), 201);
  EXPECT_EQ(op.placecardx(), 0);
  EXPECT_EQ(machine->CurrentAiState(), nullptr) << "the hero is not steered";
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64(3));

  // A seat without a hero (race 0) only places what needs no hero: a
  // magic card whose placement rules look around the hero finds no point.
  auto* heroless = addPlayer<PlayerAI>(friends, 2002, 1, 150, 1, RaceType::None, "", 0, 0);
  heroless->m_listAISelectCard.push_back(
      std::make_shared<const AISelectCard>(rule(R"([1, 1, [], 0, 0, [], [], 0, 0, 0, 0, ""])")));
  heroless->m_nEnergy = 10;
  heroless->m_listDecks.push_back(card(heroless, 623));
  ASSERT_TRUE(heroless->m_cardsInHands.AddToNormal(card(heroless, 504)));
  heroless->m_cardsInHands.ListAllCard().front()->m_fInListTime = Fix64::One;
  EXPECT_EQ(heroless->logicAI().cardid(), 0);
  EXPECT_EQ(heroless->m_fixNextPlaceCard, Fix64::Zero) << "no point: no card and no wait";
  heroless->m_cardsInHands.Clear();
  ASSERT_TRUE(heroless->m_cardsInHands.AddToNormal(card(heroless, 203)));
  heroless->m_cardsInHands.ListAllCard().front()->m_fInListTime = Fix64::One;
  EXPECT_EQ(heroless->logicAI().cardid(), 203);
}

TEST_F(Cycle, AHeroLessSeatElsewhereDoesNothing) {
  auto* heroless = addPlayer<PlayerAI>(friends, 2002, 1, 150, 1, RaceType::None, "", 0, 0);
  heroless->m_nGroup = 1;
  heroless->m_nEnergy = 10;
  // A card in the deck, so that the step does not ask for a draw instead.
  heroless->m_listDecks.push_back(card(heroless, 623));
  heroless->m_listAISelectCard.push_back(
      std::make_shared<const AISelectCard>(rule(R"([1, 1, [], 0, 0, [], [], 0, 0, 0, 0, ""])")));
  ASSERT_TRUE(heroless->m_cardsInHands.AddToNormal(card(heroless, 404)));
  EXPECT_EQ(heroless->logicAI().ByteSizeLong(), 0u);
  // Called directly, the card step finds no hero to look around: no card
  // and no wait; the counter and relation steps try nothing.
  heroless->m_cardsInHands.ListAllCard().front()->m_fInListTime = Fix64::One;
  Packet::GameOpToClient op;
  heroless->placeCardAI(op);
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(heroless->m_fixNextPlaceCard, Fix64::Zero);
  EXPECT_FALSE(heroless->PlaceAgainstCard(op));
  EXPECT_FALSE(heroless->AIPlace6thCard(op));
}

TEST_F(Cycle, TheFrontOrderBecomesAMoveOfItsKind) {
  BattleUnitObject* box = make(4001, human, at(4, 4));
  BattleUnitObject* enemy = make(201, human, at(20, 0));
  struct Case {
    AIOperator order;
    bool unit;
    bool forced;
  };
  for (const Case& c : {Case{AIOperator::Move(at(7, -3)), false, false}, Case{AIOperator::AttackUnit(enemy), true, false},
                        Case{AIOperator::PickTreasure(box), true, true}}) {
    machine->ClearCurrentAiState();
    computer->ClearAIOperator();
    computer->AddLastOperator(c.order);
    computer->logicAI();
    ASSERT_NE(move(), nullptr) << c.order.ToString();
    EXPECT_EQ(move()->m_bForceMove, c.forced) << c.order.ToString();
    EXPECT_EQ(move()->m_lockUnit, c.order.Target()) << c.order.ToString();
    if (!c.unit) {
      EXPECT_EQ(move()->m_lockPosition, at(7, -3));
    }
    EXPECT_EQ(move()->m_fixMoveCompletedThreshold, GameData::g_fixMoveCompletedThreshold);
    EXPECT_EQ(computer->AiOperatorList().size(), 1u) << "the order stays until it is done";
  }
  // Idle, or an order of no kind: the hero does nothing else this frame.
  for (const AIOperator& order : {AIOperator(AIOperator::Idle()), AIOperator()}) {
    machine->ClearCurrentAiState();
    computer->ClearAIOperator();
    computer->AddLastOperator(order);
    computer->m_lockTarget = nullptr;
    computer->logicAI();
    EXPECT_EQ(machine->CurrentAiState(), nullptr);
    EXPECT_EQ(computer->m_lockTarget, nullptr) << "no walk to a target either";
  }
}

TEST_F(Cycle, AnAttackOrderIsTakenLiterallyWhateverItsTarget) {
  // The three-against-three mode's last order aims at m_Crystal2 for both
  // sides; a computer walks to whatever the order names, even its own.
  BattleUnitObject* own = make(305, computer, at(-10, 0));
  computer->AddLastOperator(AIOperator::AttackUnit(own));
  computer->logicAI();
  ASSERT_NE(move(), nullptr);
  EXPECT_TRUE(move()->SameTarget(own));
  // And one on nothing is a walk to the origin.
  machine->ClearCurrentAiState();
  computer->ClearAIOperator();
  computer->AddLastOperator(AIOperator::AttackUnit(nullptr));
  computer->logicAI();
  ASSERT_NE(move(), nullptr);
  EXPECT_EQ(move()->LockPosition(), FixVector3::Zero);
}

TEST_F(Cycle, AddingAFrontOrderCancelsTheRunningState) {
  computer->AddLastOperator(AIOperator::Move(at(9, 9)));
  computer->logicAI();
  const AIState* first = machine->CurrentAiState();
  ASSERT_NE(first, nullptr);
  computer->AddLastOperator(AIOperator::Move(at(1, 1)));
  EXPECT_EQ(machine->CurrentAiState(), first) << "a back order changes nothing";
  computer->AddFirstOperator(AIOperator::Move(at(-9, 9)));
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_TRUE(first->m_bStopped);
  computer->logicAI();
  ASSERT_NE(move(), nullptr);
  EXPECT_EQ(move()->m_lockPosition, at(-9, 9));
  ASSERT_NE(computer->FirstOperator(), nullptr);
  EXPECT_EQ(computer->FirstOperator()->MoveTarget(), at(-9, 9));
  computer->RemoveFirstOprator();
  EXPECT_EQ(computer->FirstOperator()->MoveTarget(), at(9, 9));
  computer->ClearAIOperator();
  EXPECT_EQ(computer->FirstOperator(), nullptr);
  computer->RemoveFirstOprator();  // nothing to remove
}

TEST_F(Cycle, AMoveOrderEndsAtItsExactPointWithTheHeroNearIt) {
  const FixVector3 point = at(6, 2);
  computer->AddLastOperator(AIOperator::AttackUnit(humanHero));
  computer->AddLastOperator(AIOperator::Move(point));
  computer->AddLastOperator(AIOperator::Move(at(8, 8)));
  // Another goal, or the hero too far: the order stays.
  computer->OnMovePositionFinish(at(6, 3));
  hero->m_fixv3LogicPosition = point + FixVector3(Fix64::One, Fix64::Zero, Fix64::Zero);
  computer->OnMovePositionFinish(point);
  EXPECT_EQ(computer->AiOperatorList().size(), 3u);
  // At most the threshold away: the first Move order of that point goes.
  hero->m_fixv3LogicPosition = point + FixVector3(GameData::g_fixMoveCompletedThreshold, Fix64::Zero, Fix64::Zero);
  computer->OnMovePositionFinish(point);
  ASSERT_EQ(computer->AiOperatorList().size(), 2u);
  EXPECT_EQ(computer->AiOperatorList()[0].Type(), AIOperatorType::AttackUnit);
  EXPECT_EQ(computer->AiOperatorList()[1].MoveTarget(), at(8, 8));
}

TEST_F(Cycle, APickedTreasureEndsAFrontPickOrder) {
  Troop* treasures = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
  manager->addTroop(treasures);
  Player* keeper = addPlayer(treasures, TroopManager::TreasureTroopId, 0);
  auto* box = dynamic_cast<UnitTreasure*>(make(4001, keeper, at(1, 1)));
  ASSERT_NE(box, nullptr);
  computer->AddLastOperator(AIOperator::PickTreasure(box));
  computer->AddLastOperator(AIOperator::Move(at(3, 3)));
  computer->OnPickTreasure(box);
  ASSERT_EQ(computer->AiOperatorList().size(), 1u);
  EXPECT_EQ(computer->AiOperatorList()[0].Type(), AIOperatorType::Move);
  EXPECT_TRUE(machine->m_bCanResetPickTreasureTime);
  // A Move in front stays.
  computer->OnPickTreasure(box);
  EXPECT_EQ(computer->AiOperatorList().size(), 1u);
}

TEST_F(Cycle, WithoutOrdersTheHeroWalksToTheNearestEnemyOrTheAnsweredUnit) {
  BattleUnitObject* near = make(201, human, at(12, 0));
  computer->logicAI();
  EXPECT_EQ(computer->m_lockTarget, near);
  // The target is kept while it lives.
  make(201, human, at(11, 0));
  computer->logicAI();
  EXPECT_EQ(computer->m_lockTarget, near);
  // Once it falls, a counter plan's living unit comes first.
  near->m_bKilled = true;
  BattleUnitObject* answered = make(102, human, at(30, 0));
  auto* plan = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
  plan->setUnit(answered);
  computer->m_lockedAgainstCard = plan;
  computer->logicAI();
  EXPECT_EQ(computer->m_lockTarget, answered);
}

TEST_F(Cycle, AnInvisibleTargetAsksTheNoTargetBuilders) {
  struct Counting final : AIStateBuilder {
    AIState* create(PlayerAI*, bool) override {
      ++calls;
      return nullptr;
    }
    int calls = 0;
  } counting;
  machine->buildersNoTarget.push_back(&counting);
  BattleUnitObject* stalker = make(612, human, at(12, 0));
  computer->m_lockTarget = stalker;
  stalker->setStatus(Status::Invisible, 1);
  computer->logicAI();
  EXPECT_EQ(counting.calls, 1);
  // Not while a counter card waits for energy.
  computer->m_nGroup = 1;
  computer->m_aiPlaceAgainstCardState = AIPlaceCardResult::WaitForEnergy;
  computer->logicAI();
  EXPECT_EQ(counting.calls, 1);
}

TEST_F(Cycle, AGoldenTraceOfTheDrawsOfOneCycle) {
  // The behaviour builders draw first, then the card choice: the rule's
  // target among two units, then the card among two candidates. Nothing
  // else draws: the soldier goes to the rule's point.
  DrawingBuilder drawing;
  machine->builders.push_back(&drawing);
  BattleUnitObject* a = make(201, human, at(15, 0));
  BattleUnitObject* b = make(202, human, at(15, 6));
  computer->m_listAISelectCard.push_back(std::make_shared<const AISelectCard>(
      rule(R"([1, 1, [[0, 2, 1, 128, 0, 0, 2, 1, 0, 0]], 0, 0, [201, 203], [], 1, 0, 0, 0, ""])")));
  const std::vector<CardData*> held = hand(computer, {201, 203});
  computer->m_nEnergy = 10;

  SRandom::seed(20241231u);
  const std::uint64_t start = SRandom::randSeed;
  const int builderDraw = SRandom::Next(7);
  const int unitDraw = SRandom::Next(2);
  const int cardDraw = SRandom::Range(0, 2);
  const std::uint64_t end = SRandom::randSeed;
  SRandom::randSeed = start;

  const Packet::GameOpToClient op = computer->logicAI();
  EXPECT_EQ(drawing.draws, (std::vector<int>{builderDraw}));
  EXPECT_EQ(SRandom::randSeed, end);
  const BattleUnitObject* target = unitDraw == 0 ? a : b;
  EXPECT_EQ(op.cardid(), held[static_cast<std::size_t>(cardDraw)]->m_cardBase->m_nCardId);
  EXPECT_EQ(op.placecardx(), target->m_fixv3LogicPosition.x.m_rawValue);
  EXPECT_EQ(op.placecardy(), target->m_fixv3LogicPosition.z.m_rawValue);
  // The same on every build: the draws of this seed (chosen so that the
  // unit's draw and the card's differ, which a swapped order would show).
  EXPECT_EQ(std::vector<int>({builderDraw, unitDraw, cardDraw}), std::vector<int>({1, 1, 0}));
  EXPECT_EQ(end, 4338421713114249914ull);
}

TEST_F(Cycle, TheOperationNeverSteersOrSurrenders) {
  hand(computer, {201, 203});
  computer->m_listAISelectCard.push_back(
      std::make_shared<const AISelectCard>(rule(R"([1, 1, [], 0, 0, [], [], 0, 0, 0, 0, ""])")));
  make(201, human, at(3, 0));
  for (int i = 0; i < 30; ++i) {
    GameData::g_fixGameLogicTime += Fix64(1);
    const Packet::GameOpToClient& op = computer->logicAI();
    EXPECT_EQ(op.playerid(), 0);
    EXPECT_EQ(op.x(), 0);
    EXPECT_EQ(op.y(), 0);
    EXPECT_EQ(op.packetid(), 0);
    EXPECT_EQ(op.command(), 0);
  }
}

TEST_F(Cycle, TheQueueDrawsAsText) {
  BattleUnitObject* box = make(4001, human, at(1, 2));
  computer->AddLastOperator(AIOperator::Move(at(1, 2)));
  computer->AddLastOperator(AIOperator::PickTreasure(box));
  computer->AddLastOperator(AIOperator::Idle());
  box->m_fixv3LogicPosition = at(5, 6);
  EXPECT_EQ(computer->DrawGizmos(), "3[{Move:x:1 y:0 z:2}{PickTreasure:x:5 y:0 z:6}{Idle:x:0 y:0 z:0}]");
  computer->ClearAIOperator();
  EXPECT_EQ(computer->DrawGizmos(), "0[]");
}

}  // namespace
}  // namespace aitest
