// The computer's own hand change: the wanted deck card into a random hand
// position, a card of each kept kind, the rest dealt at random from the
// deck, each draw in its order; and the modes that leave empty hand slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

class HandChange : public CardBattle {
 public:
  void SetUp() override {
    CardBattle::SetUp();
    computer->m_nMaxChangeCardTimes = 3;
  }
  std::vector<int> handIds() const { return ids(computer->m_cardsInHands.ListNormalCard()); }
  std::vector<int> deckIds() const { return ids(computer->m_listDecks); }
};

// Draws of Next(max) from the current state, in order, without taking them.
class Draws {
 public:
  Draws() : m_start(SRandom::randSeed) {}
  ~Draws() { SRandom::randSeed = m_start; }
  int next(int max) { return SRandom::Next(max); }
  std::uint64_t start() const { return m_start; }

 private:
  std::uint64_t m_start;
};

TEST_F(HandChange, TheWantedCardThenTheKeptKindsThenRandomDeals) {
  // No hand card of sort 64 or 128; the deck has one of each (201: 64,
  // 202: 128) besides the wanted 203.
  hand(computer, {204, 627, 504, 505, 503});
  deck(computer, {203, 623, 201, 404, 202, 406});
  const std::vector<int> wanted = {203};

  // What the draws will be: the wanted card's slot, a free slot for the
  // 64 card, one for the 128 card, then a deck index for each other slot.
  std::vector<int> hand0 = handIds();
  std::vector<int> deck0 = deckIds();
  std::uint64_t start = 0;
  {
    Draws d;
    start = d.start();
    std::vector<int> used;
    const auto swap = [&](int pos, int index) { std::swap(hand0[static_cast<std::size_t>(pos)], deck0[static_cast<std::size_t>(index)]); };
    const auto freeSlot = [&] {
      int p = d.next(5);
      while (std::find(used.begin(), used.end(), p) != used.end()) p = d.next(5);
      used.push_back(p);
      return p;
    };
    const int first = d.next(5);
    used.push_back(first);
    swap(first, 0);
    const int melee = freeSlot();
    swap(melee, 2);  // 201
    const int ranged = freeSlot();
    swap(ranged, 4);  // 202
    for (int p = 0; p < 5; ++p)
      if (std::find(used.begin(), used.end(), p) == used.end()) swap(p, d.next(6));
  }
  ASSERT_EQ(SRandom::randSeed, start);

  CardData* changed = computer->ChangeCard(0, 0, &wanted, nullptr);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->m_cardBase->m_nCardId, 203);
  EXPECT_EQ(handIds(), hand0);
  EXPECT_EQ(deckIds(), deck0);
  EXPECT_EQ(computer->m_nChangeCardTimes, 1);
  // The dealt cards entered the hand now, the others left it.
  for (const CardData* c : computer->m_cardsInHands.ListNormalCard()) {
    if (c->m_fInListTime != GameData::g_fixGameLogicTime - Fix64(10)) {
      EXPECT_EQ(c->m_fInListTime, GameData::g_fixGameLogicTime);
    }
  }
  for (const CardData* c : computer->m_listDecks) {
    EXPECT_EQ(c->m_fInListTime, Fix64::Zero);
  }
  EXPECT_EQ(computer->m_cardsInHands.ListAllCard().size(), 5u);
}

// A seed whose next draw of Next(max) is `value`.
void seedFor(int max, int value) {
  for (std::uint64_t seed = 1;; ++seed) {
    SRandom::randSeed = seed;
    if (peekNext(max) == value) return;
  }
}

TEST_F(HandChange, AKeptKindAlreadyHeldIsNotDealt) {
  hand(computer, {201, 202, 504, 505, 503});  // 201 sort 64, 202 sort 128
  deck(computer, {203, 623});
  const std::vector<int> wanted = {203};
  seedFor(5, 3);
  const std::uint64_t start = SRandom::randSeed;
  computer->ChangeCard(0, 0, &wanted, nullptr);
  // The wanted card's slot, then one deal for each of the four others.
  EXPECT_EQ(stepsSince(start), 5);
  const std::vector<int> hand = handIds();
  EXPECT_EQ(hand[3], 203);
}

TEST_F(HandChange, AKeptKindTheWantedCardSwappedOutComesBack) {
  hand(computer, {201, 504, 505, 503, 502});  // only 201 of sort 64, none of 128
  deck(computer, {203, 623});
  const std::vector<int> wanted = {203};
  seedFor(5, 0);  // the wanted card takes 201's slot
  computer->ChangeCard(0, 0, &wanted, nullptr);
  const std::vector<int> hand = handIds();
  EXPECT_EQ(hand[0], 203);
  EXPECT_NE(std::find(hand.begin(), hand.end(), 201), hand.end()) << "dealt back into another slot";
}

TEST_F(HandChange, WithoutChangesLeftTheWantedCardGoesToTheTopOfTheDeck) {
  computer->m_nChangeCardTimes = 3;
  hand(computer, {204, 627});
  deck(computer, {623, 201, 203});
  const std::vector<int> wanted = {203};
  const std::uint64_t before = SRandom::randSeed;
  EXPECT_EQ(computer->ChangeCard(0, 0, &wanted, nullptr), nullptr);
  EXPECT_EQ(deckIds(), (std::vector<int>{203, 201, 623}));
  EXPECT_EQ(handIds(), (std::vector<int>{204, 627}));
  EXPECT_EQ(SRandom::randSeed, before);
  // Nothing wanted in the deck, or no deck: nothing at all.
  const std::vector<int> absent = {999};
  EXPECT_EQ(computer->ChangeCard(0, 0, &absent, nullptr), nullptr);
  computer->m_listDecks.clear();
  EXPECT_EQ(computer->ChangeCard(0, 0, nullptr, nullptr), nullptr);
}

TEST_F(HandChange, TheFrameLoopsChangeIsATargetedChangeOfAnyCard) {
  computer->m_nMaxChangeCardTimes = 1;
  hand(computer, {204, 627});
  deck(computer, {623, 203, 406});
  const std::uint64_t start = SRandom::randSeed;
  Packet::GameOpToClient op;
  op.set_changecard(1);
  computer->m_lastOpt = op;
  computer->OnSyncLastLogicFrame();
  EXPECT_EQ(computer->m_nChangeCardTimes, 1);
  // A deck card drawn (3 candidates), its slot, one deal for the other slot.
  EXPECT_EQ(stepsSince(start), 3);
  std::vector<int> all = handIds();
  for (int id : deckIds()) all.push_back(id);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{203, 204, 406, 623, 627}));
}

TEST_F(HandChange, EmptySlotsTakeNoCardButEveryDrawIsTaken) {
  // The three-against-three mode leaves a played card's slot empty.
  GameData::g_map->playerCardRemoveType = PlayerCardRemoveType::SetCardNull;
  const std::vector<int> wanted = {203};
  int swappedIntoAnEmptySlot = 0;
  for (int round = 0; round < 24; ++round) {
    auto* seat = addPlayer<PlayerAI>(friends, 2100 + round, 1, 150, 1, RaceType::Orc, "", 0, 0);
    seat->m_nMaxChangeCardTimes = 1;
    ASSERT_EQ(seat->m_cardsInHands.ListNormalCard().size(), 5u);
    // Slots: 504, 627, empty, empty, empty.
    for (int id : {504, 627}) ASSERT_TRUE(seat->m_cardsInHands.AddToNormal(card(seat, id)));
    for (int id : {203, 623, 201, 202, 406}) seat->m_listDecks.push_back(card(seat, id));
    SRandom::randSeed = 1000u + static_cast<std::uint64_t>(round) * 7919u;
    const std::uint64_t start = SRandom::randSeed;
    const int first = peekNext(5);

    ASSERT_NE(seat->ChangeCard(0, 0, &wanted, nullptr), nullptr);
    // The wanted card's slot, the kept kinds' free slots (at least one draw
    // each: the deck holds one of each and the hand none), a deal for each
    // of the other two slots, empty or not.
    EXPECT_GE(stepsSince(start), 5) << round;
    // No deck slot ever receives none, nothing is lost or doubled.
    ASSERT_EQ(seat->m_listDecks.size(), 5u);
    for (const CardData* c : seat->m_listDecks) {
      ASSERT_NE(c, nullptr);
    }
    std::vector<int> all;
    int held = 0;
    for (const CardData* c : seat->m_cardsInHands.ListNormalCard())
      if (c) {
        all.push_back(c->m_cardBase->m_nCardId);
        ++held;
      }
    EXPECT_EQ(held, 2) << "the empty slots stay empty";
    EXPECT_EQ(seat->m_cardsInHands.ListAllCard().size(), 2u);
    for (const CardData* c : seat->m_listDecks) all.push_back(c->m_cardBase->m_nCardId);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{201, 202, 203, 406, 504, 623, 627}));
    if (first >= 2) ++swappedIntoAnEmptySlot;
  }
  EXPECT_GT(swappedIntoAnEmptySlot, 0) << "the seeds reach an empty slot with the wanted card";
}

}  // namespace
}  // namespace aitest
