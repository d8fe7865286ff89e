// The economy of a player: energy over logic time, the deck-to-hand timer,
// the paid draw, the card change, the deck edits, the counters and score,
// the status word and the result text.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "battle/CardsInHand.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/VersionConfig.h"

namespace HotFix_Common {
namespace {

using playertest::BattleState;

// A computer-style player that keeps some energy back when it pays.
class ReservePlayer : public Player {
 public:
  using Player::Player;
  int reserve = 0;
  int AiEnergyRemain() override { return reserve; }
};

class Economy : public BattleState {
 protected:
  void SetUp() override {
    BattleState::SetUp();
    troop = addTroop(1);
  }
  // A seat of race 0 (no hero) with the given cards.
  Packet::PlayerPacket seat(int energy, std::vector<int> cards = {}) {
    Packet::PlayerPacket p;
    p.set_playerid(1001);
    p.set_team(1);
    p.set_energy(energy);
    for (int id : cards) {
      auto* c = p.add_cards();
      c->set_cardid(id);
      c->set_level(1);
    }
    return p;
  }
  Player* player(const Packet::PlayerPacket& p) {
    Player* pl = addPlayer(troop, p.playerid());
    pl->init(&p);
    return pl;
  }
  static void at(int frame) { GameData::g_fixGameLogicTime = Fix64::FromRaw(273LL * frame); }
  static std::vector<int> slotsOf(const std::vector<CardData*>& cards) {
    std::vector<int> v;
    for (const CardData* c : cards) v.push_back(c ? c->m_nSlotId : 0);
    return v;
  }
  Troop* troop = nullptr;
};

TEST_F(Economy, SetUpTakesTheSeatsEnergyAndIntervals) {
  GameData::g_nEnergyRecovery = 4;
  Packet::PlayerPacket p = seat(6);
  p.set_energyfreq(80);
  p.set_cardaddfreq(150);
  p.set_monthcard(1);
  Player* pl = player(p);
  EXPECT_EQ(pl->Energy(), 6);
  EXPECT_EQ(pl->m_intEnergy, 6);
  EXPECT_EQ(pl->energyFreq().m_rawValue, 13107);  // 3.2 s, the product truncated first
  EXPECT_EQ(pl->m_nextAddEnergy.m_rawValue, 13107);
  EXPECT_EQ(pl->m_fixCardAddFreq.m_rawValue, 6144);
  EXPECT_EQ(pl->MaxChangeCardTimes(), 3);
  EXPECT_TRUE(pl->m_bVipMonthCard);

  Packet::PlayerPacket q = seat(2);
  q.set_playerid(1002);
  q.set_cardaddfreq(33);
  Player* other = player(q);
  EXPECT_EQ(other->energyFreq(), Fix64(4));
  EXPECT_EQ(other->m_fixCardAddFreq.m_rawValue, 1351);
  EXPECT_EQ(other->MaxChangeCardTimes(), 1);

  // An adventure takes the configured start energy instead.
  GameData::g_GameType = RoomAdventure;
  GameData::g_nInitEnergy = 9;
  Packet::PlayerPacket r = seat(2);
  r.set_playerid(1003);
  EXPECT_EQ(player(r)->Energy(), 9);
}

TEST_F(Economy, EnergyRecoversOnePointPerIntervalWhileTheHeroLives) {
  GameData::g_map->Catalog = 6;  // no hero needed
  Player* pl = player(seat(0));
  std::vector<int> gainedAt;
  for (int f = 0; f <= 200; ++f) {
    at(f);
    const int before = pl->Energy();
    pl->addEnergyFreq();
    if (pl->Energy() != before) gainedAt.push_back(f);
  }
  // 4.0 s is raw 16384: frame 61 is the first at or past it; 8.0 s frame 121.
  EXPECT_EQ(gainedAt, (std::vector<int>{61, 121, 181}));
  EXPECT_EQ(pl->m_nTotalAddEnergy, 3);

  // Outside catalogue 6 a player without a living hero regains nothing and
  // its due time stands still.
  GameData::g_map->Catalog = 0;
  const Fix64 due = pl->m_nextAddEnergy;
  at(400);
  pl->addEnergyFreq();
  EXPECT_EQ(pl->Energy(), 3);
  EXPECT_EQ(pl->m_nextAddEnergy, due);
  // Lag brings one point a frame at most; at the cap the point is lost but
  // the due time still moves.
  GameData::g_map->Catalog = 6;
  GameData::g_nMaxEnergy = 4;
  pl->addEnergyFreq();
  pl->addEnergyFreq();
  EXPECT_EQ(pl->Energy(), 4);
  EXPECT_EQ(pl->m_nextAddEnergy, due + pl->energyFreq() * 2);
}

TEST_F(Economy, GainsStopAtTheCapAndSpendingKeepsTheReserve) {
  GameData::g_nMaxEnergy = 10;
  auto* pl = addPlayer<ReservePlayer>(troop, 7);
  pl->setEnergy(9);
  pl->addEnergy(5, false);
  EXPECT_EQ(pl->Energy(), 10);
  EXPECT_EQ(pl->m_nTotalAddEnergy, 1);
  pl->setEnergy(12);  // the setter does not clamp
  pl->addEnergy(1, true);
  EXPECT_EQ(pl->Energy(), 10);
  EXPECT_EQ(pl->m_nTotalAddEnergy, 1);

  pl->setEnergy(0);
  EXPECT_TRUE(pl->decEnergy(0, true));
  pl->setEnergy(5);
  pl->reserve = 3;
  EXPECT_FALSE(pl->decEnergy(3, true));
  EXPECT_EQ(pl->Energy(), 5);
  EXPECT_TRUE(pl->decEnergy(2, true));
  EXPECT_TRUE(pl->decEnergy(3, false));
  EXPECT_EQ(pl->Energy(), 0);
  EXPECT_EQ(pl->m_nTotalDecEnergy, 5);
}

TEST_F(Economy, TheMonthlyBonusIsNeverGranted) {
  Packet::PlayerPacket p = seat(3);
  p.set_monthcard(1);
  Player* pl = player(p);
  EXPECT_TRUE(pl->VipCanGetEnergy());
  EXPECT_FALSE(pl->VipGetEnergy());
  EXPECT_EQ(pl->Energy(), 3);
  EXPECT_TRUE(pl->VipCanGetEnergy());
}

TEST_F(Economy, TransferWaitsShrinkBySecondsToNone) {
  Player* pl = player(seat(0, std::vector<int>(14, 101)));
  std::vector<Fix64> waits;
  for (int f = 0; f < 800 && waits.size() < 8; ++f) {
    at(f);
    const std::size_t before = pl->m_listDecks.size();
    pl->takeCardFromDeck();
    if (pl->m_listDecks.size() == before) continue;
    waits.push_back(pl->m_fixNextTakeCard - GameData::g_fixGameLogicTime);
    // Make room, as a placement would.
    pl->cardsInHands().Remove(pl->cardsInHands().ListNormalCard().front());
  }
  EXPECT_EQ(waits, (std::vector<Fix64>{Fix64(5), Fix64(4), Fix64(3), Fix64(2), Fix64(1), Fix64::Zero,
                                       Fix64::Zero, Fix64::Zero}));
  // A full hand makes the transfer wait without changing anything.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(pl->DecksToCards());
  const std::size_t deck = pl->m_listDecks.size();
  EXPECT_FALSE(pl->DecksToCards());
  EXPECT_EQ(pl->m_listDecks.size(), deck);
}

TEST_F(Economy, PaidDrawDealsTheFixedOrderOverAndOver) {
  Player* pl = player(seat(10, {101, 102, 103}));
  pl->OnMapInited();
  ASSERT_EQ(pl->ListLockedInitedDecks().size(), 3u);
  // Not while the deck holds cards.
  EXPECT_FALSE(pl->canDrawCard());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pl->DecksToCards());
  for (CardData* c : std::vector<CardData*>(pl->cardsInHands().ListAllCard())) pl->cardsInHands().Remove(c);
  EXPECT_TRUE(pl->canDrawCard());

  std::vector<int> dealt;
  for (int i = 0; i < 4; ++i) {
    const int slot = pl->m_nCardSlotIndex;
    pl->DrawCard();
    ASSERT_EQ(pl->cardsInHands().ListNormalCard().size(), static_cast<std::size_t>(i + 1));
    const CardData* fresh = pl->cardsInHands().ListNormalCard().back();
    EXPECT_EQ(fresh->m_nSlotId, slot);
    EXPECT_EQ(pl->m_nCardSlotIndex, slot + 1);
    dealt.push_back(fresh->m_cardBase->m_nCardId);
  }
  EXPECT_EQ(dealt, (std::vector<int>{101, 102, 103, 101}));
  EXPECT_EQ(pl->Energy(), 10 - 4 * GameData::g_nDrawCardEnergy);

  // Short of energy: nothing happens.
  pl->setEnergy(0);
  pl->DrawCard();
  EXPECT_EQ(pl->cardsInHands().ListNormalCard().size(), 4u);
}

TEST_F(Economy, DrawWithoutAnyCardDoesNothing) {
  Player* pl = player(seat(10));
  pl->OnMapInited();
  pl->DrawCard();  // an empty fixed order: no card to deal
  EXPECT_TRUE(pl->cardsInHands().ListAllCard().empty());
  EXPECT_EQ(pl->Energy(), 10);
}

// The change of a hand of five unlinked cards with a deck of three: each
// hand card goes to a random place before the deck's end, the unlinked cards
// are then reversed, and five come back from the front.
std::vector<int> expectedChange(std::vector<int> hand, std::vector<int> deck, std::uint64_t seed) {
  SRandom::randSeed = seed;
  for (int card : hand) {
    const int at = SRandom::Next(static_cast<int>(deck.size()));
    deck.insert(deck.begin() + at, card);
  }
  std::vector<int> reversed(deck.rbegin(), deck.rend());
  return reversed;
}

TEST_F(Economy, CardChangeReshufflesThroughTheGenerator) {
  auto run = [&](int playerId) {
    Packet::PlayerPacket p = seat(0, {101, 102, 103, 201, 202, 203, 204, 301});
    p.set_playerid(playerId);
    Player* pl = player(p);
    for (int i = 0; i < 5; ++i) pl->DecksToCards();
    SRandom::randSeed = 99;
    pl->ChangeCard(0, 0, nullptr, nullptr);
    std::vector<int> order = slotsOf(pl->cardsInHands().ListNormalCard());
    for (int s : slotsOf(pl->m_listDecks)) order.push_back(s);
    EXPECT_EQ(pl->ChangeCardTimes(), 1);
    EXPECT_EQ(pl->cardsInHands().ListNormalCard().size(), 5u);
    EXPECT_EQ(pl->m_listDecks.size(), 3u);
    for (const CardData* c : pl->m_listDecks) EXPECT_EQ(c->m_fInListTime, Fix64::Zero);
    return order;
  };
  const std::vector<int> first = run(1001);
  EXPECT_EQ(first, expectedChange({1, 2, 3, 4, 5}, {6, 7, 8}, 99));
  EXPECT_EQ(run(1002), first);  // the same on every run
}

TEST_F(Economy, NoSecondChangeAndNoChangeWithAnEmptyDeck) {
  Player* pl = player(seat(0, {101, 102, 103, 201, 202, 203}));
  for (int i = 0; i < 5; ++i) pl->DecksToCards();
  pl->ChangeCard(0, 0, nullptr, nullptr);
  const std::vector<int> hand = slotsOf(pl->cardsInHands().ListNormalCard());
  const std::uint64_t seed = SRandom::randSeed;
  pl->ChangeCard(0, 0, nullptr, nullptr);  // the one change is used
  EXPECT_EQ(pl->ChangeCardTimes(), 1);
  EXPECT_EQ(slotsOf(pl->cardsInHands().ListNormalCard()), hand);
  EXPECT_EQ(SRandom::randSeed, seed);
  Player* empty = player([&] {
    Packet::PlayerPacket p = seat(0, {101});
    p.set_playerid(1002);
    return p;
  }());
  empty->DecksToCards();
  empty->ChangeCard(0, 0, nullptr, nullptr);
  EXPECT_EQ(empty->ChangeCardTimes(), 0);
}

TEST_F(Economy, ChangeCountingEmptySlotsStopsWhenTheDeckRunsOut) {
  GameData::g_map->playerCardRemoveType = PlayerCardRemoveType::SetCardNull;
  Player* pl = player(seat(0, {101, 102, 103}));
  pl->DecksToCards();
  pl->DecksToCards();
  ASSERT_EQ(pl->cardsInHands().ListNormalCard().size(), 5u);  // two cards, three empty slots
  pl->ChangeCard(0, 0, nullptr, nullptr);
  // Five entries were counted but only three cards exist: all come back.
  int held = 0;
  for (const CardData* c : pl->cardsInHands().ListNormalCard()) held += c ? 1 : 0;
  EXPECT_EQ(held, 3);
  EXPECT_TRUE(pl->m_listDecks.empty());
}

TEST_F(Economy, DeckEditsIgnoreIndexesOutsideTheDeck) {
  Player* pl = player(seat(0, {101, 102, 103}));
  const std::vector<int> deck = slotsOf(pl->m_listDecks);
  CardData* last = pl->m_listDecks[2];
  for (int index : {3, 7, -1}) {
    pl->MoveCardToTop(CardDataIndex(last, index));
    pl->MoveDecksCardToTop(CardDataIndex(last, index));
    pl->ChangeCardInPosition(last, index);
  }
  EXPECT_EQ(slotsOf(pl->m_listDecks), deck);

  pl->MoveCardToTop(CardDataIndex(last, 2));
  EXPECT_EQ(slotsOf(pl->m_listDecks), (std::vector<int>{3, 1, 2}));
  pl->MoveDecksCardToTop(CardDataIndex(pl->m_listDecks[2], 2));
  EXPECT_EQ(slotsOf(pl->m_listDecks), (std::vector<int>{2, 1, 3}));
  pl->m_listDecks[0]->m_bCanMove = false;
  pl->ChangeCardInPosition(pl->m_listDecks[2], 0);  // the front card is pinned
  EXPECT_EQ(slotsOf(pl->m_listDecks), (std::vector<int>{2, 1, 3}));
  pl->ChangeCardInPosition(pl->m_listDecks[2], 1);
  EXPECT_EQ(slotsOf(pl->m_listDecks), (std::vector<int>{2, 3, 1}));
}

TEST_F(Economy, StatusWordHoldsTheLow16BitsOfEachValue) {
  Player* pl = addPlayer(troop, 5);
  pl->setEnergy(7);
  pl->m_nTotalAddEnergy = 30;
  pl->m_nTotalDecEnergy = 25;
  EXPECT_EQ(pl->GetStatus(), (std::int64_t{7} << 48) + (std::int64_t{30} << 32) + (std::int64_t{25} << 16));
  pl->m_nTotalAddEnergy = 65536 + 5;
  pl->setEnergy(0x8001);  // the top bit of the word: a negative status
  EXPECT_EQ(static_cast<std::uint64_t>(pl->GetStatus()),
            (std::uint64_t{0x8001} << 48) | (std::uint64_t{5} << 32) | (std::uint64_t{25} << 16));
}

TEST_F(Economy, ResultTextAgainstHandWorkedValues) {
  VersionConfig::app_version = "1.29";
  VersionConfig::res_version = "240620.2";
  GameData::g_lGameStartTime = 1700000000000;
  Player* pl = addPlayer(troop, 5);
  pl->setEnergy(7);
  pl->m_nTotalAddEnergy = 30;
  pl->m_energyFreq = Fix64::FromRaw(13107);
  pl->m_nextAddEnergy = Fix64::FromRaw(51200);  // 12.5
  pl->m_fixCardAddFreq = Fix64(5);
  pl->m_intEnergy = 2;
  pl->m_nMaxChangeCardTimes = 1;

  auto fields = [](const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == ',') {
        parts.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    return parts;
  };
  // The result record's time comes from the clock port, in double
  // precision and rounded halves to even: 1700000000000.5 ms is ...000.
  auto clock = std::make_shared<FixedWallClock>(17000000000005000);
  BattleServices services = BattleServices::Headless();
  services.clock = clock;
  BattleServices::Install(services);
  std::string text = pl->GetData();
  auto parts = fields(text);
  ASSERT_EQ(parts.size(), 14u) << text;
  EXPECT_EQ(parts[11], "1700000000000");
  clock->Set(17000000000015000);  // 1700000000001.5 ms
  EXPECT_EQ(fields(pl->GetData())[11], "1700000000002");
  clock->Set(17000000000014990);  // 1700000000001.499 ms
  EXPECT_EQ(fields(pl->GetData())[11], "1700000000001");
  // Ticks above 2^53 are rounded to a double first: ...14999 is ...15000.
  clock->Set(17000000000014999);
  EXPECT_EQ(fields(pl->GetData())[11], "1700000000002");
  parts[11] = "T1";
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
  EXPECT_EQ(joined, "1.29,240620.2,7,30,3.199951171875,12.5,5,[],0,2,1700000000000,T1,1,0");

  pl->m_listPlacedCards = {1003, 1010};
  parts = fields(pl->GetData());
  ASSERT_EQ(parts.size(), 16u);  // the list's commas split it in three
  parts[13] = "T1";
  joined.clear();
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
  EXPECT_EQ(joined, "1.29,240620.2,7,30,3.199951171875,12.5,5,[,1003,1010],0,2,1700000000000,T1,1,0");
}

TEST_F(Economy, CountersReachTheTroopAndTheBattle) {
  Player* pl = addPlayer(troop, 5);
  Player* mate = addPlayer(troop, 6);
  pl->AddKillTimes();
  pl->AddDieTimes();
  pl->AddDestroyTowerTimes();
  pl->AddKillUnitEnergy(12);
  mate->AddKillTimes();
  EXPECT_EQ(troop->TotalKillTimes(), 2);
  EXPECT_EQ(troop->TotalDieTimes(), 1);
  EXPECT_EQ(troop->TotalDestroyTowerTimes(), 1);
  EXPECT_EQ(troop->TotalKillUnitEnergy(), 12);
  EXPECT_EQ(troops().TotalKillTimes(), 2);
  EXPECT_FLOAT_EQ(pl->KT(), 0.5f);
  EXPECT_FLOAT_EQ(mate->KUE(), 0.0f);
  // A single room counts in integers.
  EXPECT_EQ(pl->Score(), 12.0f + 20.0f);
}

// Each product is rounded to single precision before it is added: with a
// fused multiply-add the score of some shares would come out one step off.
float roundedTerms(float kt, float kue, float dt) {
  volatile float a = kt * 5.0f;
  volatile float b = kue * 15.0f;
  volatile float sum = a + b;
  volatile float c = 1.0f - dt;
  volatile float d = c * 5.0f;
  return sum + d;
}

TEST_F(Economy, ScoresOfTheTeamRoomsInSinglePrecision) {
  Player* pl = addPlayer(troop, 5);
  GameData::g_GameType = Room3V3;
  EXPECT_EQ(pl->Score(), 5.0f);  // no kills and no deaths: the full last term
  GameData::g_GameType = Room3V3Treasure;
  EXPECT_EQ(pl->Score(), 5.0f);

  GameData::g_GameType = Room2V2;
  bool fusedWouldDiffer = false;
  for (int kills = 1; kills <= 9; ++kills)
    for (int energy = 1; energy <= 9; ++energy) {
      // The player's counters against battle-wide totals that include a
      // rival's 3 kills and 7 unit energy.
      pl->m_nKillTimes = kills;
      pl->m_nKillUnitEnergyTotal = energy;
      troops().Clear();
      for (int i = 0; i < kills + 3; ++i) troops().AddKillTimes();
      troops().AddKillunitEnergy(energy + 7);
      const float kt = static_cast<float>(kills) / static_cast<float>(kills + 3);
      const float kue = static_cast<float>(energy) / static_cast<float>(energy + 7);
      EXPECT_EQ(pl->Score(), roundedTerms(kt, kue, 0.0f)) << kills << " " << energy;
      const float fused = std::fma(kue, 15.0f, kt * 5.0f) + 5.0f;
      fusedWouldDiffer = fusedWouldDiffer || fused != roundedTerms(kt, kue, 0.0f);
    }
  EXPECT_TRUE(fusedWouldDiffer) << "no case tells a fused sum apart";
}

}  // namespace
}  // namespace HotFix_Common
