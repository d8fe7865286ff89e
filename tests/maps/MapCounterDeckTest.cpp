// The single room's counter decks at the battle's start: the computer's
// counter cards meet the human's cards, the first countered soldier leads
// both decks, cards without a counter go to the back, and one free opening
// card of the computer comes first.

#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSession.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/defs/CardBase.h"
#include "battle/players/Player.h"
#include "battle/ports/ConfigDataUtils.h"
#include "maps/MapObject.h"
#include "tests/battle/BattleTestSupport.h"

namespace HotFix_Common {
namespace {

struct Card {
  int id;
  int against = 0;
};

Packet::PlayerPacket SeatWith(int playerId, int team, bool computer, const std::vector<Card>& cards) {
  Packet::PlayerPacket p = battletest::Seat(playerId, team, computer);
  p.set_race(1);
  if (computer) p.set_aireload(1);  // the counter tables' group
  p.clear_cards();
  for (const Card& c : cards) {
    auto* card = p.add_cards();
    card->set_cardid(c.id);
    card->set_level(1);
    card->set_against(c.against);
  }
  return p;
}

std::vector<int> Deck(const Player* p) {
  std::vector<int> ids;
  for (const CardData* c : p->ListDecks()) ids.push_back(c->m_cardBase ? c->m_cardBase->m_nCardId : 0);
  return ids;
}

class CounterDecks : public ::testing::Test {
 protected:
  void SetUp() override { ConfigDataUtils::Instance().Clear(); }
  void TearDown() override { ConfigDataUtils::Instance().Clear(); }

  void play(const std::vector<Card>& human, const std::vector<Card>& computer) {
    Packet::GameInitPacket s;
    s.set_gametype(Packet::ROOM_SINGLE);
    s.set_randomseed(31337);
    s.set_map(1);
    *s.add_players() = SeatWith(1001, 1, false, human);
    *s.add_players() = SeatWith(2001, 2, true, computer);
    session.SetUp(s);
    map = GameData::g_map;
    ASSERT_NE(map->player, nullptr);
    ASSERT_NE(map->ai, nullptr);
    ASSERT_TRUE(map->ai->m_bAiOpen) << "the seat plays as a computer player";
  }

  battletest::TestResources resources;
  BattleSession session;
  MapObject* map = nullptr;
};

// Footman 101 is countered by Crossbowman 102 and Arrow Tower 305 by Stone
// Giant 605 in the shipped tables. The countered soldier stands at index 3,
// beyond the computer's two cards: the human's card moves to the front, and
// the computer's deck, which has no card there, is left as it is.
TEST_F(CounterDecks, ASoldierBeyondTheComputersDeckMovesOnlyTheHumansCard) {
  play({{501}, {305}, {301}, {101}}, {{102, 101}, {605, 305}});
  EXPECT_EQ(Deck(map->player), (std::vector<int>{101, 305, 301, 501}));
  EXPECT_EQ(Deck(map->ai), (std::vector<int>{102, 605}));
  for (const CardData* c : map->ai->ListDecks()) EXPECT_NE(c->m_againstCardDataInAI, nullptr);
  EXPECT_NE(map->player->ListDecks()[0]->m_againstCardDataInPlayer, nullptr);
  EXPECT_TRUE(static_cast<bool>(map->player->OnRefreshPlaceCardsToAgainstList))
      << "the human's counter list refresh reaches the computer";
}

// Militia Band 103 and Berserker 623 are opening cards (bit 128) without a
// counter: of two candidates the draw always takes the first, and since the
// computer's first card is a counter card the candidate is put before it.
TEST_F(CounterDecks, TheComputersOpeningCardComesFirst) {
  play({{101}, {501}}, {{102, 101}, {103}, {623}});
  EXPECT_EQ(Deck(map->player), (std::vector<int>{101, 501}));
  EXPECT_EQ(Deck(map->ai), (std::vector<int>{623, 102, 103}));
}

TEST_F(CounterDecks, OnlyASingleRoomWithAGroupSetsThemUp) {
  Packet::GameInitPacket s;
  s.set_gametype(Packet::ROOM_2V2);
  s.set_randomseed(31337);
  s.set_map(1);
  *s.add_players() = SeatWith(1001, 1, false, {{501}, {305}, {301}, {101}});
  *s.add_players() = SeatWith(2001, 2, true, {{102, 101}, {605, 305}});
  session.SetUp(s);
  EXPECT_EQ(Deck(GameData::g_map->player), (std::vector<int>{501, 305, 301, 101}));
  EXPECT_FALSE(static_cast<bool>(GameData::g_map->player->OnRefreshPlaceCardsToAgainstList));
}

}  // namespace
}  // namespace HotFix_Common
