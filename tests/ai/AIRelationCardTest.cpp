// Relation cards: a computer card that, once placed, calls a partner card
// from the deck, which the computer then drops near the first card's unit.

#include <gtest/gtest.h>

#include <vector>

#include "ai/AICardRelationData.h"
#include "ai/AICardRelation_Card.h"
#include "ai/states/AIStateMoveTo.h"
#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

// Relation 2 of the sample table: a placed berserker (623) calls a spear
// thrower (202) at attack distance, on the fewest enemies.
class Relations : public CardBattle {
 public:
  void SetUp() override {
    CardBattle::SetUp();
    computer->m_nGroup = 1;
    computer->m_nAiRuleRelation = 2;
    computer->m_nEnergy = 10;
    computer->m_listAISelectCard.clear();
    cards = deck(computer, {623, 203, 202, 204});
    berserkerCard = cards[0];
    spearCard = cards[2];
    computer->OnInit();
  }
  // The berserker comes into the hand and is played at (x, 0).
  BattleUnitObject* playBerserker(int x) {
    computer->m_listDecks.erase(computer->m_listDecks.begin());
    EXPECT_TRUE(computer->m_cardsInHands.AddToNormal(berserkerCard));
    computer->placeCard(berserkerCard, Fix64(x), Fix64::Zero);
    return berserkerCard->battleUnitObject;
  }
  void spearIntoHand() {
    ASSERT_EQ(computer->m_listDecks.front(), spearCard);
    ASSERT_TRUE(computer->DecksToCards());
    spearCard->m_fInListTime = GameData::g_fixGameLogicTime - Fix64(10);
  }
  Packet::GameOpToClient relate() {
    Packet::GameOpToClient op;
    tried = computer->AIPlaceRelationCard(op);
    return op;
  }

  std::vector<CardData*> cards;
  CardData* berserkerCard = nullptr;
  CardData* spearCard = nullptr;
  bool tried = false;
};

TEST_F(Relations, TheDeckIsLinkedAtInit) {
  ASSERT_EQ(berserkerCard->m_cardRelationList.size(), 1u);
  EXPECT_EQ(berserkerCard->m_cardRelationList[0]->RelationCardId, 202);
  for (CardData* c : {cards[1], cards[2], cards[3]}) EXPECT_TRUE(c->m_cardRelationList.empty());
}

TEST_F(Relations, OnlyForAComputerOfAGroupInASingleRoom) {
  for (const auto& [room, group] : std::vector<std::pair<RoomType, int>>{{Room2V2, 1}, {RoomSingle, 0}}) {
    GameData::g_GameType = room;
    auto* other = addPlayer<PlayerAI>(friends, 2002, 1, 150, 1, RaceType::Orc, "", 0, 2);
    other->m_nGroup = group;
    CardData* c = card(other, 623);
    other->m_listDecks = {c, card(other, 202)};
    other->OnInit();
    EXPECT_TRUE(c->m_cardRelationList.empty()) << room << " " << group;
  }
  // No table for the relation id: nothing either.
  GameData::g_GameType = RoomSingle;
  auto* other = addPlayer<PlayerAI>(friends, 2003, 1, 150, 1, RaceType::Orc, "", 0, 77);
  other->m_nGroup = 1;
  CardData* c = card(other, 623);
  other->m_listDecks = {c, card(other, 202)};
  other->OnInit();
  EXPECT_TRUE(c->m_cardRelationList.empty());
}

TEST_F(Relations, PlacingTheFirstCardCallsThePartnerToTheTopOfTheDeck) {
  BattleUnitObject* berserker = playBerserker(6);
  ASSERT_NE(berserker, nullptr);
  AICardRelationData* relation = computer->CardRelationData();
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(relation->m_cardData, berserkerCard);
  EXPECT_EQ(relation->m_unit, berserker);
  EXPECT_EQ(relation->m_relationCardData, spearCard);
  EXPECT_EQ(relation->m_targetDistance, static_cast<int>(AITargetDistance::Attack_Distance));
  EXPECT_EQ(relation->m_targetPositionType, static_cast<int>(AITargetPositionType::Min_Enemy));
  EXPECT_EQ(computer->m_listDecks.front(), spearCard);
  EXPECT_FALSE(spearCard->m_bCanMove);
  EXPECT_EQ(spearCard->m_cardRelationData, relation);
}

TEST_F(Relations, ThePartnerIsPlacedNearTheFirstCardsUnit) {
  BattleUnitObject* berserker = playBerserker(12);
  // Still in the deck: the change is not spent before the opponent's.
  Packet::GameOpToClient op = relate();
  EXPECT_TRUE(tried);
  EXPECT_EQ(op.cardid(), 0);

  // In the hand and far: the hero walks to the unit first, forced, to the
  // partner's attack distance.
  spearIntoHand();
  const Fix64 reach = spearCard->m_cardBase->getUnitBase()->m_unitAtkDistance;
  ASSERT_GT(reach, Fix64::Zero);
  op = relate();
  EXPECT_EQ(op.cardid(), 0);
  const auto* move = dynamic_cast<const AIStateMoveTo*>(machine->CurrentAiState());
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->SameTarget(berserker));
  EXPECT_EQ(move->m_fixMoveCompletedThreshold, reach);

  // Arrived, and the unit has stood a second: the spear thrower goes down
  // around the berserker, inside the place zone.
  hero->m_fixv3LogicPosition = berserker->m_fixv3LogicPosition - at(1, 0);
  machine->ClearCurrentAiState();
  berserker->m_fixActuallyDuration = Fix64(1);
  op = relate();
  EXPECT_TRUE(tried);
  ASSERT_EQ(op.cardid(), 202);
  EXPECT_EQ(op.slotid(), spearCard->m_nSlotId);
  const FixVector3 point(Fix64::FromRaw(op.placecardx()), Fix64::Zero, Fix64::FromRaw(op.placecardy()));
  EXPECT_LE(FixVector3::Distance(point, berserker->m_fixv3LogicPosition), reach + Fix64::One);
  EXPECT_LT(FixVector3::Distance(point, hero->m_fixv3LogicPosition), computer->m_fixPlaceCardSizeUnit);
  EXPECT_EQ(computer->CardRelationData(), nullptr) << "done with";
  op = relate();
  EXPECT_FALSE(tried);
}

TEST_F(Relations, TheCardStepWaitsWhileARelationIsTried) {
  playBerserker(12);
  spearIntoHand();
  computer->m_fixNextPlaceCard = Fix64::Zero;
  Packet::GameOpToClient op;
  computer->placeCardAI(op);
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(computer->m_fixNextPlaceCard, GameData::g_fixGameLogicTime + computer->m_fixAiTime);
}

TEST_F(Relations, AFallenFirstUnitLeavesThePartnerToItsOwnRules) {
  BattleUnitObject* berserker = playBerserker(12);
  spearIntoHand();
  berserker->m_bKilled = true;
  make(201, human, at(3, 0));
  const Packet::GameOpToClient op = relate();
  EXPECT_EQ(op.cardid(), 202);
  EXPECT_EQ(computer->CardRelationData(), nullptr);
}

TEST_F(Relations, ADyingUnitDropsThePendingPartnerOnlyWhenThePartnerIsHeld) {
  BattleUnitObject* berserker = playBerserker(12);
  // In the deck: the hand knows nothing of it, and the relation stays.
  computer->RemoveRelationCardData(berserker);
  EXPECT_NE(computer->CardRelationData(), nullptr);
  spearIntoHand();
  computer->RemoveRelationCardData(berserker);
  EXPECT_EQ(computer->CardRelationData(), nullptr);
  EXPECT_EQ(spearCard->m_cardRelationData, nullptr);
}

TEST_F(Relations, AHeroHeldByALockUnitTriesNoRelation) {
  playBerserker(12);
  spearIntoHand();
  BattleUnitObject* warden = make(608, human, at(1, 0));
  warden->setLockedAttackUnit(hero);
  auto* pinned = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  pinned->m_bFixOnTop = 1;
  warden->AddAgainstCardData(pinned);
  relate();
  EXPECT_FALSE(tried);
}

}  // namespace
}  // namespace aitest
