// Card placement end to end through the battle session: a two-player battle
// set up from a packet built in memory, scripted operations, the local
// player's request with its permit, and bad operations that every client
// ignores alike.

#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "battle/BattleSession.h"
#include "battle/ports/LogTools.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {
namespace {

using playertest::DuelSetUp;
using playertest::FindPlayer;
using playertest::PlaceOp;

nlohmann::json Config() {
  return nlohmann::json::parse(R"({"game_energy_recovery": [4, 4, 3, 4], "game_energy_inited": [5, 6, 5]})");
}

class Placement : public ::testing::Test {
 protected:
  void SetUp() override { playertest::LoadSampleTables(); }
  void TearDown() override { session.Teardown(); }

  void start(const Packet::GameInitPacket& setUp, FrameScript script = {}) {
    BattleSessionOptions options;
    options.serverConfig = Config();
    options.script = std::move(script);
    options.localPlayerId = 1001;
    session.SetUp(setUp, std::move(options));
  }
  // Runs until `frame` logic frames have run, calling `each` after every one.
  void runTo(int frame, const std::function<void()>& each = {}) {
    session.SetFrameCallback(each);
    for (int i = 0; session.Frame() < frame; ++i) {
      session.Step(1.0f / 60.0f);
      ASSERT_LT(i, 100000);
    }
    session.SetFrameCallback({});
  }
  static CardData* inHand(Player* p, int slot) {
    for (CardData* c : p->cardsInHands().ListAllCard())
      if (c->m_nSlotId == slot) return c;
    return nullptr;
  }

  BattleSession session;
};

TEST_F(Placement, ScriptedPlacementPaysOneFrameAfterItsFrameAndMakesTheUnit) {
  FrameScript script;
  Packet::SingleFramePacket frame;
  frame.set_frame(60);
  *frame.add_ops() = PlaceOp(1002, 201, 1, Fix64(2), Fix64(1));
  script.Add(frame);
  // The same slot again: the card has left the hand by then.
  frame.set_frame(64);
  script.Add(frame);
  start(DuelSetUp(), std::move(script));

  Player* p = FindPlayer(1002);
  ASSERT_NE(p, nullptr);
  const int cost = CardManager::Instance().getCardById(201)->m_nCardEnergy;
  std::map<int, int> spent;
  std::map<int, std::size_t> units;
  // Where the unit stands in the frame it is made; it walks from then on.
  std::optional<FixVector3> placedAt;
  runTo(70, [&] {
    spent[session.Frame()] = p->m_nTotalDecEnergy;
    units[session.Frame()] = p->m_listUnits.size();
    if (session.Frame() == 61) placedAt = p->m_listUnits.back()->m_fixv3LogicPosition;
  });
  EXPECT_EQ(spent[60], 0);
  EXPECT_EQ(spent[61], cost);
  EXPECT_EQ(spent[70], cost);  // the repeat found no card
  EXPECT_EQ(units[61], units[60] + 1);
  EXPECT_EQ(units[70], units[61]);
  EXPECT_EQ(p->m_listPlacedCards, std::vector<int>{201});
  EXPECT_EQ(inHand(p, 1), nullptr);
  EXPECT_EQ(p->LastPlaceCardStamp, Fix64::FromRaw(273 * 60));  // logic time in frame 61

  BattleUnitObject* unit = p->m_listUnits.back();
  EXPECT_EQ(unit->m_unitBase->m_id, 201);
  EXPECT_EQ(placedAt, FixVector3(Fix64(2), Fix64::Zero, Fix64(1)));
  EXPECT_EQ(unit->m_player, p);
}

TEST_F(Placement, TheLocalRequestNeedsAHeroEnergyAndDistance) {
  start(DuelSetUp());
  runTo(50);
  auto* me = FindPlayer(1001);
  ASSERT_NE(me, nullptr);
  ASSERT_TRUE(me->IsLocal());
  ASSERT_NE(me->Hero(), nullptr) << "the unit factory must make the hero";
  CardData* card = me->cardsInHands().ListNormalCard().front();
  const int cost = card->m_cardBase->m_nCardEnergy;
  const FixVector3 hero = me->Hero()->m_fixv3LogicPosition;
  const Fix64 x = hero.x, z = hero.z;

  // The distance is measured in fixed point: the first offset past 10 that
  // the measure tells apart from 10.
  Fix64 beyond = Fix64(10);
  while (FixVector2::Distance(FixVector2(x + beyond, z), FixVector2(x, z)) <= Fix64(10)) beyond += Fix64::FromRaw(1);
  EXPECT_LT(beyond, Fix64(10) + Fix64::FromRaw(8));  // a step of a few raw units, not more

  struct Case {
    const char* name;
    int energy;
    Fix64 dx;
    bool heroDead;
    int catalog;
    bool permitted;
  };
  const Case cases[] = {
      {"exactly 10 away", cost, Fix64(10), false, 0, true},
      {"the last point the measure puts at 10", cost, beyond - Fix64::FromRaw(1), false, 0, true},
      {"just beyond 10", cost, beyond, false, 0, false},
      {"one energy short", cost - 1, Fix64(1), false, 0, false},
      {"the hero is dead", cost, Fix64(1), true, 0, false},
      {"catalogue 6, far and dead", 0, Fix64(25), true, 6, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    me->setEnergy(k.energy);
    me->Hero()->m_bKilled = k.heroDead;
    GameData::g_map->Catalog = k.catalog;
    EXPECT_EQ(me->CheckPlacePermit(card, x + k.dx, z), k.permitted);
    me->Hero()->m_bKilled = false;
    GameData::g_map->Catalog = 0;
  }
  EXPECT_FALSE(me->CheckPlacePermit(nullptr, x, z));

  // A refused request leaves nothing waiting; one accepted request at a time.
  me->setEnergy(cost - 1);
  EXPECT_FALSE(me->PlaceCardCommand(card, x, z));
  EXPECT_FALSE(session.Exchange().PlacedCard());
  me->setEnergy(10);
  EXPECT_TRUE(me->PlaceCardCommand(card, x + Fix64(1), z));
  EXPECT_FALSE(me->PlaceCardCommand(card, x, z));
  ASSERT_TRUE(session.Exchange().PlacedCard());
  EXPECT_EQ(session.Exchange().PlacedCard()->m_nSlotId, card->m_nSlotId);
  // Energy is not spent by the request.
  EXPECT_EQ(me->Energy(), 10);

  // The next send tick carries it; the frame with it stores the operation
  // and the frame after it pays and places.
  std::optional<int> carried;
  std::map<int, int> spent;
  runTo(70, [&] {
    if (!carried && me->m_lastOpt && me->m_lastOpt->cardid() > 0) carried = session.Frame();
    spent[session.Frame()] = me->m_nTotalDecEnergy;
  });
  ASSERT_TRUE(carried);
  EXPECT_FALSE(session.Exchange().PlacedCard());
  EXPECT_EQ(spent[*carried], 0);
  EXPECT_EQ(spent[*carried + 1], cost);
  EXPECT_EQ(me->m_listPlacedCards.size(), 1u);
}

TEST_F(Placement, BadOperationsChangeNothingOnAnyClient) {
  Packet::GameInitPacket setUp = DuelSetUp();
  // A deck card the catalogue lacks keeps its slot (4) and never plays.
  setUp.mutable_players(1)->mutable_cards(3)->set_cardid(9999);

  auto run = [&](bool bad) {
    FrameScript script;
    auto add = [&](int frame, const Packet::GameOpToClient& op) {
      Packet::SingleFramePacket f;
      f.set_frame(frame);
      *f.add_ops() = op;
      script.Add(f);
    };
    add(66, PlaceOp(1002, 201, 1, Fix64(1), Fix64(1)));  // one good placement in both runs
    if (bad) {
      add(70, PlaceOp(4242, 201, 1, Fix64(1), Fix64(1)));        // nobody has this id
      add(72, PlaceOp(1002, 202, 77, Fix64(1), Fix64(1)));       // no such slot
      add(74, PlaceOp(1002, 202, 2, Fix64(100), Fix64(1)));      // off the grid
      add(76, PlaceOp(1002, 9999, 4, Fix64(1), Fix64(1)));       // the card without a definition
      add(78, PlaceOp(1002, 203, 2, Fix64(1), Fix64(1)));        // slot 2 holds card 202, not 203
    }
    start(setUp, std::move(script));
    std::vector<std::uint64_t> digests;
    runTo(90, [&] { digests.push_back(session.Digest()); });
    Player* p = FindPlayer(1002);
    const int energy = p->Energy();
    const std::size_t hand = p->cardsInHands().ListAllCard().size();
    session.Teardown();
    return std::make_tuple(digests, energy, hand);
  };
  const auto [good, goodEnergy, goodHand] = run(false);
  const auto [bad, badEnergy, badHand] = run(true);
  ASSERT_EQ(good.size(), bad.size());
  EXPECT_EQ(goodEnergy, badEnergy);
  EXPECT_EQ(goodHand, badHand);
  // Only the frames that stored a bad operation for a player of the battle
  // differ (by that stored operation); the frame after them agrees again.
  for (std::size_t i = 0; i < good.size(); ++i) {
    const int frame = static_cast<int>(i) + 1;
    const bool stored = frame == 72 || frame == 74 || frame == 76 || frame == 78;
    EXPECT_EQ(good[i] != bad[i], stored) << "frame " << frame;
  }
}

TEST_F(Placement, SetUpKeepsDeckEntriesOfUnknownCards) {
  Packet::GameInitPacket setUp = DuelSetUp();
  setUp.mutable_players(0)->mutable_cards(0)->set_cardid(9999);
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  start(setUp);
  LogTools::SetErrorSink({});
  Player* me = FindPlayer(1001);
  ASSERT_NE(me, nullptr);
  ASSERT_EQ(me->ListDecks().size(), 6u);
  const CardData* unknown = me->ListDecks().front();
  EXPECT_EQ(unknown->m_nSlotId, 1);
  EXPECT_EQ(unknown->m_cardBase, nullptr);
  EXPECT_EQ(unknown->battleUnitObject, nullptr);
  EXPECT_NE(me->ListDecks()[1]->battleUnitObject, nullptr);  // the others park their units
  EXPECT_EQ(me->ListDecks()[1]->m_nSlotId, 2);
  EXPECT_FALSE(me->CheckPlacePermit(unknown, Fix64::Zero, Fix64::Zero));
  EXPECT_FALSE(errors.empty());
  runTo(60);  // it enters the hand like any card and the battle goes on
}

TEST_F(Placement, TheSameScriptGivesTheSameBattle) {
  auto run = [&] {
    FrameScript script;
    Packet::SingleFramePacket f;
    f.set_frame(55);
    *f.add_ops() = PlaceOp(1001, 101, 1, Fix64(1), Fix64(-1));
    *f.add_ops() = PlaceOp(1002, 201, 1, Fix64(-1), Fix64(1));
    script.Add(f);
    f.Clear();
    f.set_frame(70);
    Packet::GameOpToClient change;
    change.set_playerid(1002);
    change.set_changecard(1);
    *f.add_ops() = change;
    script.Add(f);
    start(DuelSetUp(), std::move(script));
    std::vector<std::uint64_t> digests;
    runTo(120, [&] { digests.push_back(session.Digest()); });
    const int changes = FindPlayer(1002)->ChangeCardTimes();
    session.Teardown();
    EXPECT_EQ(changes, 1);
    return digests;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace HotFix_Common
