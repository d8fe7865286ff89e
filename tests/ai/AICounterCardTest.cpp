// Counter cards: the human places a card the computer has an answer for;
// the computer's hero walks near the new unit and drops its counter card
// there, or answers otherwise as the entry's place type says. Also the
// counter card's way from the deck into the hand (ChangeAgainstCard).

#include <gtest/gtest.h>

#include <vector>

#include "ai/AICardRelationData.h"
#include "ai/states/AIStateMoveTo.h"
#include "battle/units/UnitHero.h"
#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

class Counters : public CardBattle {
 public:
  void SetUp() override {
    CardBattle::SetUp();
    computer->m_nGroup = 1;
    computer->m_nEnergy = 10;
    computer->m_listAISelectCard.clear();
    human->m_nEnergy = 10;
    human->OnRefreshPlaceCardsToAgainstList = [this] { computer->ActionRefreshPlaceCardsToAgainstList(); };
    // An orc computer answers a human footman with its spear thrower at
    // attack distance, on the fewest enemies, moving or else placing
    // (group 1 of the sample table).
    footmanCard = deck(human, {101})[0];
    spearCard = card(computer, 202, 101);
    computer->m_listDecks.push_back(spearCard);
    const auto groups = AIManager::Instance().getGroupTroopChange(1);
    ASSERT_NE(groups, nullptr);
    const auto* rows = groups->at(1).getAgainstCardList(RaceType::Orc, 101);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(computer->getAgainstCard(rows, footmanCard), spearCard);
    entry = spearCard->m_againstCardDataInAI;
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(footmanCard->m_againstCardDataInPlayer, entry);
    EXPECT_EQ(entry->m_placeType, AIPlaceType::MovePlaceOrAIPlace);
  }

  // The human plays the footman at x (the frame's operation applied).
  BattleUnitObject* humanPlays(CardData* c, int x, int z = 0) {
    human->placeCard(c, Fix64(x), Fix64(z));
    EXPECT_NE(c->battleUnitObject, nullptr);
    return c->battleUnitObject;
  }
  // The spear card comes into the computer's hand, `age` seconds ago.
  void spearInHand(int age = 10) {
    computer->m_listDecks.erase(std::find(computer->m_listDecks.begin(), computer->m_listDecks.end(), spearCard));
    ASSERT_TRUE(computer->m_cardsInHands.AddToNormal(spearCard));
    spearCard->m_fInListTime = GameData::g_fixGameLogicTime - Fix64(age);
  }
  Packet::GameOpToClient answer() {
    Packet::GameOpToClient op;
    lastAnswer = computer->PlaceAgainstCard(op);
    return op;
  }
  const AIStateMoveTo* move() const { return dynamic_cast<const AIStateMoveTo*>(machine->CurrentAiState()); }

  CardData* footmanCard = nullptr;
  CardData* spearCard = nullptr;
  AIAgainstCard* entry = nullptr;
  bool lastAnswer = false;
};

TEST_F(Counters, TheHeroWalksToTheNewUnitAndDropsTheCounterCardNearIt) {
  spearInHand();
  BattleUnitObject* footman = humanPlays(footmanCard, 12);
  ASSERT_EQ(human->m_listPlacedCardsToAgainst, (std::vector<AIAgainstCard*>{entry}));
  EXPECT_EQ(entry->Unit(), footman);
  EXPECT_EQ(footman->AgainstCardData(), entry);

  // Too far: a forced walk to the unit, within the place radius less 1.5.
  Packet::GameOpToClient op = answer();
  EXPECT_TRUE(lastAnswer);
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Break);
  EXPECT_EQ(computer->LockedAgainstCard(), entry);
  ASSERT_NE(move(), nullptr);
  EXPECT_TRUE(move()->SameTarget(footman));
  EXPECT_TRUE(move()->m_bForceMove);
  EXPECT_FALSE(move()->CanCancel());
  const Fix64 threshold = computer->m_fixPlaceCardSizeUnit - Fix64(1.5f);
  EXPECT_EQ(move()->m_fixMoveCompletedThreshold, threshold);
  // Asked again on the way, it keeps walking.
  const AIState* walking = machine->CurrentAiState();
  answer();
  EXPECT_EQ(machine->CurrentAiState(), walking);

  // Arrived next to a unit that is still new: not yet.
  hero->m_fixv3LogicPosition = at(10, 0);
  machine->ClearCurrentAiState();
  answer();
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Break);
  EXPECT_EQ(machine->CurrentAiState(), nullptr) << "within reach no walk is needed";

  // A second later the card goes down at attack distance from the unit,
  // inside the computer's place zone.
  footman->m_fixActuallyDuration = Fix64(1);
  op = answer();
  EXPECT_TRUE(lastAnswer);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::PlaceSucceed);
  ASSERT_EQ(op.cardid(), 202);
  EXPECT_EQ(op.slotid(), spearCard->m_nSlotId);
  const FixVector3 point(Fix64::FromRaw(op.placecardx()), Fix64::Zero, Fix64::FromRaw(op.placecardy()));
  const UnitBasePtr spearUnit = spearCard->m_cardBase->getUnitBase();
  const Fix64 ring = spearUnit->m_unitAtkDistance == Fix64::Zero ? Fix64(6) : spearUnit->m_unitAtkDistance;
  const Fix64 fromUnit = FixVector3::Distance(point, footman->m_fixv3LogicPosition);
  EXPECT_LE(fromUnit, ring + Fix64::One);
  EXPECT_LT(FixVector3::Distance(point, hero->m_fixv3LogicPosition), computer->m_fixPlaceCardSizeUnit);
  // The entry is answered: no human card, off the unit, no lock.
  EXPECT_EQ(entry->m_cardData, nullptr);
  EXPECT_EQ(footman->AgainstCardData(), nullptr);
  EXPECT_EQ(computer->LockedAgainstCard(), nullptr);

  // The next frame places it; the answered unit knows its answer.
  computer->m_lastOpt = op;
  computer->OnSyncLastLogicFrame();
  ASSERT_NE(spearCard->battleUnitObject, nullptr);
  EXPECT_EQ(footman->m_AgainstUnitInPlayer, spearCard->battleUnitObject);
  EXPECT_EQ(computer->m_nEnergy, 10 - 3);
  // Nothing is left to answer.
  EXPECT_FALSE(computer->PlaceAgainstCard(op));
  EXPECT_TRUE(human->m_listPlacedCardsToAgainst.empty()) << "the answered entry was purged";
}

TEST_F(Counters, NotWithinASecondOfTheCardEnteringTheHand) {
  spearInHand(0);
  spearCard->m_fInListTime = GameData::g_fixGameLogicTime - Fix64(0.9f);
  BattleUnitObject* footman = humanPlays(footmanCard, 3);
  footman->m_fixActuallyDuration = Fix64(5);
  EXPECT_EQ(answer().cardid(), 0);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Break);
  spearCard->m_fInListTime = GameData::g_fixGameLogicTime - Fix64(1);
  computer->m_fixNextPlaceCard = Fix64::Zero;
  EXPECT_EQ(answer().cardid(), 202);
}

// Kept as every client computes it: "in the hand" is a known entry time, so
// a counter card dealt at battle time 0 is taken for a deck card still to
// be fetched: the entry is skipped and waits at the back of the answer order.
TEST_F(Counters, ACardDealtAtTimeZeroCountsAsNotInTheHand) {
  spearInHand();
  spearCard->m_fInListTime = Fix64::Zero;
  BattleUnitObject* footman = humanPlays(footmanCard, 3);
  footman->m_fixActuallyDuration = Fix64(5);
  EXPECT_EQ(answer().cardid(), 0);
  EXPECT_FALSE(lastAnswer);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Continue);
  EXPECT_EQ(entry->m_bFixOnTop, -1);
  // Once it has an entry time the card goes down.
  spearCard->m_fInListTime = GameData::g_fixGameLogicTime - Fix64(2);
  EXPECT_EQ(answer().cardid(), 202);
}

TEST_F(Counters, WithoutTheEnergyTheComputerWaitsAndTheHeroIsFreed) {
  spearInHand();
  BattleUnitObject* footman = humanPlays(footmanCard, 3);
  footman->m_fixActuallyDuration = Fix64(5);
  computer->m_nEnergy = 2;
  computer->m_hero->m_fixv3LogicPosition = at(0, 0);
  EXPECT_EQ(answer().cardid(), 0);
  EXPECT_FALSE(lastAnswer);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::WaitForEnergy);
  // The cycle then clears a running state instead of stepping the machine.
  struct Walk final : AIState {
    using AIState::AIState;
    void stop() override {
      AIState::stop();
      ++stops;
    }
    int stops = 0;
  };
  auto* walk = GameData::Arena().make<Walk>(computer);
  machine->SetCurrentAiState(walk);
  computer->m_fixNextPlaceCard = Fix64(1000);  // no card step this frame
  computer->logicAI();
  EXPECT_EQ(walk->stops, 1);
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_F(Counters, AUnitKilledBeforeTheHeroArrivedIsAnsweredByTheCardsOwnRules) {
  spearInHand();
  BattleUnitObject* footman = humanPlays(footmanCard, 12);
  answer();  // walking
  footman->m_bKilled = true;
  computer->m_lockedAgainstCard = nullptr;
  machine->ClearCurrentAiState();
  // Placed by its placement rows wherever they say (MovePlaceOrAIPlace).
  make(201, human, at(3, 0));
  const Packet::GameOpToClient op = answer();
  EXPECT_EQ(op.cardid(), 202);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::PlaceSucceed);
  EXPECT_EQ(spearCard->m_againstCardDataInAI, nullptr) << "the counter card is free again";
}

TEST_F(Counters, AKilledUnitReleasesACardThatMustMoveToIt) {
  entry->m_placeType = AIPlaceType::MovePlaceOrClearCard;
  spearInHand();
  BattleUnitObject* footman = humanPlays(footmanCard, 12);
  footman->m_bKilled = true;
  const Packet::GameOpToClient op = answer();
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_FALSE(lastAnswer);
  EXPECT_EQ(spearCard->m_againstCardDataInAI, nullptr);
  EXPECT_EQ(entry->m_cardData, nullptr);
}

TEST_F(Counters, APlaceOnlyEntryWaitsForTheUnitToDie) {
  entry->m_placeType = AIPlaceType::AIPlace;
  spearInHand();
  BattleUnitObject* footman = humanPlays(footmanCard, 12);
  EXPECT_EQ(answer().cardid(), 0);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Continue);
  EXPECT_EQ(computer->LockedAgainstCard(), nullptr);
  // Dead, with nobody in the hero's sight: stop for this frame.
  footman->m_bKilled = true;
  humanHero->m_fixv3LogicPosition = at(60, 0);
  EXPECT_EQ(answer().cardid(), 0);
  EXPECT_TRUE(lastAnswer);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Break);
}

TEST_F(Counters, ACardStillInTheDeckComesByAChange) {
  // The hand has room: the card only goes to the top of the deck.
  deck(computer, {623});
  std::iter_swap(computer->m_listDecks.begin(), computer->m_listDecks.end() - 1);  // 623, 202
  hand(computer, {204, 627, 504, 505});
  computer->m_nMaxChangeCardTimes = 2;
  BattleUnitObject* footman = humanPlays(footmanCard, 2);
  footman->m_fixActuallyDuration = Fix64(5);
  const Packet::GameOpToClient op = answer();
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(computer->m_aiPlaceAgainstCardState, AIPlaceCardResult::Continue);
  EXPECT_EQ(ids(computer->m_listDecks), (std::vector<int>{202, 623}));
  EXPECT_EQ(computer->m_nChangeCardTimes, 0);
  EXPECT_EQ(entry->m_bFixOnTop, -1) << "answered after the others from now on";
}

TEST_F(Counters, ALockUnitHoldingTheHeroDropsAnotherPlan) {
  spearInHand();
  humanPlays(footmanCard, 12);
  answer();
  ASSERT_EQ(computer->LockedAgainstCard(), entry);
  // The human plays a chain warden (a lock unit: its entry goes to the
  // front, pinned), answered by the computer's moonhowler, and the warden
  // holds the hero. The refresh on placing is left out here, so that only
  // the hold drops the plan.
  CardData* wardenCard = deck(human, {608})[0];
  CardData* moonCard = hand(computer, {627})[0];
  auto* wardenEntry =
      GameData::Arena().make<AIAgainstCard>(wardenCard, moonCard, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
  human->OnRefreshPlaceCardsToAgainstList = nullptr;
  BattleUnitObject* warden = humanPlays(wardenCard, 1);
  ASSERT_EQ(human->m_listPlacedCardsToAgainst.front(), wardenEntry);
  EXPECT_EQ(wardenEntry->m_bFixOnTop, 1);
  warden->setLockedAttackUnit(hero);
  warden->m_fixActuallyDuration = Fix64(5);
  ASSERT_EQ(hero->CheckLockedByUnit(GameData::g_listCheckLockUnit, nullptr), 608);
  ASSERT_EQ(computer->LockedAgainstCard(), entry);

  const Packet::GameOpToClient op = answer();
  EXPECT_EQ(op.cardid(), 627) << "the warden is answered first";
  EXPECT_EQ(wardenEntry->m_cardData, nullptr);
}

TEST_F(Counters, ANewHumanCardDropsTheRunningPlan) {
  spearInHand();
  humanPlays(footmanCard, 12);
  answer();
  ASSERT_EQ(computer->LockedAgainstCard(), entry);
  // A second card with an answer: the plan goes; the forced walk cannot be
  // cancelled and stays.
  CardData* crossbowCard = deck(human, {102})[0];
  GameData::Arena().make<AIAgainstCard>(crossbowCard, card(computer, 203, 102), 0, 0, AIPlaceType::AIPlace);
  humanPlays(crossbowCard, 20);
  EXPECT_EQ(computer->LockedAgainstCard(), nullptr);
  EXPECT_NE(machine->CurrentAiState(), nullptr);
  // A cancellable state goes with the plan.
  answer();
  ASSERT_EQ(computer->LockedAgainstCard(), entry);
  machine->ClearCurrentAiState();
  machine->SetCurrentAiState(GameData::Arena().make<AIStateMoveTo>(computer, at(5, 5)));
  computer->ActionRefreshPlaceCardsToAgainstList();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_EQ(computer->LockedAgainstCard(), nullptr);
}

TEST_F(Counters, AFrontPinnedEntryIsAnsweredFirstAndBackPinnedOnesComeBackAfterASuccess) {
  // A second human card, nearer, with the computer's wolf rider as answer.
  CardData* crossbowCard = deck(human, {102})[0];
  CardData* wolfCard = card(computer, 203, 102);
  computer->m_listDecks.push_back(wolfCard);
  GameData::Arena().make<AIAgainstCard>(crossbowCard, wolfCard, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
  AIAgainstCard* near = wolfCard->m_againstCardDataInAI;
  spearInHand();
  BattleUnitObject* footman = humanPlays(footmanCard, 20);
  BattleUnitObject* crossbow = humanPlays(crossbowCard, 8);
  entry->m_bFixOnTop = 1;
  answer();
  EXPECT_EQ(computer->LockedAgainstCard(), entry) << "pinned front beats nearer";
  ASSERT_NE(move(), nullptr);
  EXPECT_TRUE(move()->SameTarget(footman));

  // The pinned entry answered: back-pinned ones come to the front again.
  near->m_bFixOnTop = -1;
  hero->m_fixv3LogicPosition = footman->m_fixv3LogicPosition - at(1, 0);
  footman->m_fixActuallyDuration = Fix64(2);
  machine->ClearCurrentAiState();
  EXPECT_EQ(answer().cardid(), 202);
  EXPECT_EQ(near->m_bFixOnTop, 1);
  (void)crossbow;
}

TEST_F(Counters, OnlyInSingleRoomsAndWithAHero) {
  spearInHand();
  humanPlays(footmanCard, 3);
  Packet::GameOpToClient op;
  GameData::g_GameType = Room2V2;
  EXPECT_FALSE(computer->PlaceAgainstCard(op));
  GameData::g_GameType = RoomSingle;
  computer->m_hero = nullptr;
  EXPECT_FALSE(computer->PlaceAgainstCard(op));
  EXPECT_FALSE(computer->AIPlaceRelationCard(op));
  EXPECT_EQ(op.cardid(), 0);
}

// --- the entry's unit and its pass list ---

TEST_F(Counters, AnEntryHeadsItsNewUnitsListAndLeavesTheOldOne) {
  BattleUnitObject* first = make(101, human, at(5, 0));
  BattleUnitObject* second = make(102, human, at(6, 0));
  auto* other = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  other->setUnit(second);
  entry->setUnit(first);
  ASSERT_EQ(first->AgainstCardData(), entry);
  entry->setUnit(second);
  EXPECT_TRUE(first->m_againstCardDataList.empty());
  EXPECT_EQ(second->m_againstCardDataList, (std::vector<AIAgainstCard*>{entry, other})) << "newest first";
  entry->setUnit(nullptr);
  EXPECT_EQ(entry->Unit(), nullptr);
  EXPECT_EQ(second->m_againstCardDataList, (std::vector<AIAgainstCard*>{other}));
}

TEST_F(Counters, AMagicCounterPassesToTheDearestLivingUnitItHit) {
  // Costs: 101 2, 102 3, 201 2, 305 4.
  BattleUnitObject* hit = make(101, human, at(5, 0));
  entry->setUnit(hit);
  BattleUnitObject* cheap = make(201, human, at(6, 0));
  BattleUnitObject* dear = make(102, human, at(7, 0));
  BattleUnitObject* dearToo = make(102, human, at(8, 0));
  BattleUnitObject* dearest = make(305, human, at(9, 0));
  // Heroes are never passed on to.
  entry->AddAgainstPassUnit(humanHero);
  EXPECT_TRUE(entry->m_listAgainstPass.empty());
  // None: the entry stays where it is.
  entry->MoveAgainstToNextUnit();
  EXPECT_EQ(entry->Unit(), hit);
  for (BattleUnitObject* u : {cheap, dear, dearToo, dearest}) entry->AddAgainstPassUnit(u);
  dearest->m_bKilled = true;
  entry->MoveAgainstToNextUnit();
  EXPECT_EQ(entry->Unit(), dear) << "the living dearest, the first of equals";
  EXPECT_EQ(dear->AgainstCardData(), entry);
  EXPECT_TRUE(hit->m_againstCardDataList.empty());
  // All dead: unchanged. A single pass unit is taken even when dead.
  for (BattleUnitObject* u : {cheap, dear, dearToo}) u->m_bKilled = true;
  entry->MoveAgainstToNextUnit();
  EXPECT_EQ(entry->Unit(), dear);
  entry->m_listAgainstPass = {dearest};
  entry->MoveAgainstToNextUnit();
  EXPECT_EQ(entry->Unit(), dearest);
}

// --- ChangeAgainstCard ---

class Redeal : public Counters {
 public:
  void SetUp() override {
    Counters::SetUp();
    computer->m_listDecks.clear();
    human->m_nMaxChangeCardTimes = 0;  // the opponent has no changes left
  }
  CardData* relationCard(int id) {
    CardData* c = card(computer, id);
    c->m_cardRelationData = GameData::Arena().make<AICardRelationData>(nullptr, nullptr, c, 0, 0);
    return c;
  }
};

TEST_F(Redeal, CounterCardsFirstThenRelationCardsAmongTheHandSlots) {
  // Human: a footman in the deck (answered by C1), a crossbow in the hand
  // (C2), a unit on the field (C3).
  CardData* c1 = spearCard;
  CardData* crossbowCard = card(human, 102);
  ASSERT_TRUE(human->m_cardsInHands.AddToNormal(crossbowCard));
  CardData* c2 = card(computer, 627, 102);
  GameData::Arena().make<AIAgainstCard>(crossbowCard, c2, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
  BattleUnitObject* unit = make(103, human, at(5, 5));
  CardData* c3 = card(computer, 623);
  auto* e3 = GameData::Arena().make<AIAgainstCard>(nullptr, c3, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
  e3->setUnit(unit);
  e3->m_cardData = card(human, 103);

  CardData* r1 = relationCard(404);
  CardData* r2 = relationCard(504);
  CardData* r3 = relationCard(503);
  CardData* x = card(computer, 406);
  computer->m_listDecks = {c1, r1, c2, x, c3, r2, r3};
  hand(computer, {204});

  const std::uint64_t start = SRandom::randSeed;
  ASSERT_TRUE(computer->ChangeAgainstCard(nullptr));
  // Pending: C3, C2, C1 (units, hand, deck); R1 at Next(1) = 0; 406; R2
  // and R3 beyond the hand's one slot: Next(0) for each, appended; 204.
  EXPECT_EQ(stepsSince(start), 3);
  EXPECT_EQ(ids(computer->m_cardsInHands.ListNormalCard()), (std::vector<int>{404}));
  EXPECT_EQ(ids(computer->m_listDecks), (std::vector<int>{623, 627, 202, 406, 504, 503, 204}));
  for (const CardData* c : computer->m_listDecks) {
    EXPECT_EQ(c->m_fInListTime, Fix64::Zero);
  }
  EXPECT_EQ(r1->m_fInListTime, GameData::g_fixGameLogicTime);
  EXPECT_EQ(computer->m_nChangeCardTimes, 1);
}

TEST_F(Redeal, AnInsertPositionBeyondThePendingCardsIsTheEnd) {
  CardData* r = relationCard(404);
  computer->m_listDecks = {r};
  hand(computer, {204, 627, 504, 505, 503});
  const std::uint64_t start = SRandom::randSeed;
  ASSERT_TRUE(computer->ChangeAgainstCard(nullptr));
  EXPECT_EQ(stepsSince(start), 1);
  // Nothing was pending yet: whatever the draw, the card comes first.
  EXPECT_EQ(ids(computer->m_cardsInHands.ListNormalCard()), (std::vector<int>{404, 204, 627, 504, 505}));
  EXPECT_EQ(ids(computer->m_listDecks), (std::vector<int>{503}));
}

TEST_F(Redeal, WithRoomInTheHandTheCardOnlyGoesToTheTop) {
  deck(computer, {623, 406});
  computer->m_listDecks.push_back(spearCard);  // 623, 406, 202
  hand(computer, {204, 627, 504, 505});
  EXPECT_FALSE(computer->ChangeAgainstCard(spearCard));
  EXPECT_EQ(ids(computer->m_listDecks), (std::vector<int>{202, 406, 623}));
  EXPECT_EQ(computer->m_nChangeCardTimes, 0);
  // Not in the deck, no changes left, or the single opponent with more
  // changes left: nothing.
  EXPECT_FALSE(computer->ChangeAgainstCard(card(computer, 201)));
  human->m_nMaxChangeCardTimes = 2;
  EXPECT_FALSE(computer->ChangeAgainstCard(nullptr));
  human->m_nMaxChangeCardTimes = 0;
  computer->m_nChangeCardTimes = 1;
  EXPECT_FALSE(computer->ChangeAgainstCard(nullptr));
}

TEST_F(Redeal, AFullHandIsDealtAgainAroundTheCard) {
  deck(computer, {623});
  computer->m_listDecks.push_back(spearCard);
  hand(computer, {204, 627, 504, 505, 503});
  BattleUnitObject* footman = humanPlays(footmanCard, 12);
  ASSERT_EQ(footman->AgainstCardData(), entry);
  EXPECT_TRUE(computer->ChangeAgainstCard(spearCard));
  EXPECT_EQ(ids(computer->m_cardsInHands.ListNormalCard()), (std::vector<int>{202, 623, 204, 627, 504}));
  EXPECT_EQ(ids(computer->m_listDecks), (std::vector<int>{505, 503}));
  // Against more than one opponent nothing is done, and it still answers yes.
  addPlayer(enemies, 1002, 1);
  computer->m_nChangeCardTimes = 0;
  computer->m_nMaxChangeCardTimes = 5;
  const std::vector<int> before = ids(computer->m_listDecks);
  EXPECT_TRUE(computer->ChangeAgainstCard(nullptr));
  EXPECT_EQ(ids(computer->m_listDecks), before);
  EXPECT_EQ(computer->m_nChangeCardTimes, 0);
}

}  // namespace
}  // namespace aitest
