// A player's set-up: the class the factory chooses for a seat, the hero by
// race, the seat's own unit effects, the arena level switches, the draw pile
// order, the enemy-hero vision check, and the placement's arsenal towers and
// counter-card bookkeeping.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "ai/AIAgainstCard.h"
#include "ai/AIManager.h"
#include "ai/AITroopChange_AgainstCard.h"
#include "ai/PlayerAI.h"
#include "battle/BattleSetupError.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/players/PlayerFactory.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/LogTools.h"
#include "battle/units/UnitArsenalTower.h"

namespace HotFix_Common {
namespace {

using playertest::BattleState;

// Makes players from hand-built seat packets through the factory and checks what they end up with:
// class, hero, unit effects, level switches, pile order, vision callbacks and card placements. The
// fixture adds a packet builder and a shortcut to the factory on top of the shared battle state.
// Its teardown clears the computer players' tables and the error sink, which outlive a single
// test, before the battle itself is ended. A second fixture derived from it adds a neutral tower
// and a player with four cards in hand.
class SetUpTest : public BattleState {
 protected:
  void TearDown() override {
    AIManager::Instance().Reset();
    // The sinks write to a vector local to the test body, which no longer exists at this point.
    // The sink has to go before the battle is ended, or an error logged there would write to dead
    // memory.
    LogTools::SetErrorSink({});
    BattleState::TearDown();
  }
  // The packet says team 1 even for seats that a test puts into the troop made with 2. Race 0
  // gives a player without a hero, which the card tests use to keep the hero out of their unit
  // lists.
  static Packet::PlayerPacket seat(int playerId, int race = 1, std::vector<int> cards = {}) {
    Packet::PlayerPacket p;
    p.set_playerid(playerId);
    p.set_team(1);
    p.set_race(race);
    p.set_energy(10);
    p.set_racelevel(1);
    for (int id : cards) {
      auto* c = p.add_cards();
      c->set_cardid(id);
      c->set_level(1);
    }
    return p;
  }
  Player* create(const Packet::PlayerPacket& p, Troop* troop, int index = 0) {
    return PlayerFactory::create(&p, troop, index);
  }
};

TEST_F(SetUpTest, TheFactoryChoosesTheClassOfEachSeat) {
  Troop* troop = addTroop(1);
  // 1001 becomes the client's own id, so of the seats below just the one with that id is local.
  FrameExchange::Current().Init(1001, nullptr);

  // With no packet at all the factory makes the crystal's player, which has a fixed id of its own
  // and no hero.
  Player* crystal = PlayerFactory::create(nullptr, troop, 0);
  EXPECT_NE(dynamic_cast<PlayerCrystal*>(crystal), nullptr);
  EXPECT_EQ(crystal->m_nPlayerId, PlayerCrystal::ID);
  EXPECT_EQ(crystal->Hero(), nullptr);

  Player* local = create(seat(1001), troop, 1);
  EXPECT_NE(dynamic_cast<PlayerLocal*>(local), nullptr);
  EXPECT_TRUE(troop->HasLocal());
  Player* remote = create(seat(1002), troop, 2);
  EXPECT_FALSE(remote->IsLocal());
  EXPECT_EQ(remote->m_nIndex, 2);
  EXPECT_EQ(remote->troop(), troop);

  // A computer seat is a computer player made from its seat's fields; it
  // needs the computer players' tables, and without them the seat is
  // refused rather than seated as a player that never acts.
  Packet::PlayerPacket ai = seat(2001);
  ai.set_aiopen(1);
  ai.set_aitype(1);
  ai.set_aitime(33);
  ai.set_airulerelation(1);
  ai.set_aienergyremain("0 2 4");
  // The tables are shared by the whole process, so they are emptied first; tables still loaded
  // from elsewhere would hide the refusal.
  AIManager::Instance().Reset();
  EXPECT_THROW(create(ai, troop, 3), BattleSetupError);
  AIManager::Instance().Init();
  auto* computer = dynamic_cast<PlayerAI*>(create(ai, troop, 4));
  ASSERT_NE(computer, nullptr);
  EXPECT_TRUE(computer->AiOpen());
  EXPECT_EQ(computer->m_nPlayerId, 2001);
  EXPECT_EQ(computer->m_nIndex, 4);
  EXPECT_EQ(computer->AiType(), 1);
  EXPECT_EQ(computer->AIRuleRelation(), 1);
  // Fix64 has 4096 raw steps to one, so 0.33 is 1351.68 steps, which is cut to 1351 and not
  // rounded up.
  EXPECT_EQ(computer->m_fixAiTime.m_rawValue, 1351) << "33 hundredths, divided in single precision";
  EXPECT_EQ(computer->m_aiEnergyRemain, (std::vector<int>{0, 2, 4}));
  EXPECT_NE(computer->Hero(), nullptr);  // set up like any seat

  // A replay has own id 0: a seat with id 0 must not become local.
  Troop* other = addTroop(2);
  FrameExchange::Current().Init(0, nullptr);
  EXPECT_FALSE(create(seat(0), other)->IsLocal());
}

// Races 1 to 3 give heroes 3001 to 3003 and race 0 gives none. A race outside that range, such as
// 7 or -1, falls back to the hero of race 1.
TEST_F(SetUpTest, TheHeroComesFromTheRace) {
  Troop* troop = addTroop(1);
  struct Case {
    int race;
    int hero;  // 0: none
  } cases[] = {{0, 0}, {1, 3001}, {2, 3002}, {3, 3003}, {7, 3001}, {-1, 3001}};
  // Counted up before each case, so that no two players of the troop share an id.
  int id = 1000;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.race);
    Player* p = create(seat(++id, k.race), troop);
    if (k.hero == 0) {
      EXPECT_EQ(p->Hero(), nullptr);
      EXPECT_TRUE(p->listUnits().empty());
    } else {
      ASSERT_NE(p->Hero(), nullptr);
      EXPECT_EQ(p->heroUnit()->m_unitBase->m_id, k.hero);
      EXPECT_EQ(p->listUnits(), std::vector<BattleUnitObject*>{p->heroUnit()});
    }
  }
}

TEST_F(SetUpTest, UnitEffectsOfTheSeatReachTheHeroAndBadTextReadsAsNone) {
  Troop* troop = addTroop(1);
  // Hit points of a hero without effects. The later heroes are compared with this number, so their
  // seats must keep the same race and race level.
  const Fix64 plainHp = create(seat(1001), troop)->heroUnit()->m_fixOrignalHp;

  Packet::PlayerPacket strong = seat(1002);
  // The text is a list of three lists of pairs. The pair [1,500] in the first one raises the
  // hero's original hit points by exactly 500.
  strong.set_unit_effects("[[[1,500]],[],[]]");
  EXPECT_EQ(create(strong, troop)->heroUnit()->m_fixOrignalHp, plainHp + Fix64(500));

  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  int id = 1010;
  // Four kinds of bad text: JSON cut short, no JSON at all, brackets nested 2000 deep, and
  // well-formed JSON with a string where a number belongs. Each must still give a player with a
  // plain hero, an effect object that is present but empty, and a logged error.
  for (const std::string& text : {std::string("[[[1,500]"), std::string("not json"), std::string(2000, '['),
                                 std::string("[[[1,\"x\"]],[],[]]")}) {
    SCOPED_TRACE(text.substr(0, 20));
    Packet::PlayerPacket bad = seat(++id);
    bad.set_unit_effects(text);
    // Emptied for each text, so that an error from an earlier one cannot stand in for a missing
    // one.
    errors.clear();
    Player* p = create(bad, troop);
    ASSERT_NE(p->Hero(), nullptr);
    EXPECT_EQ(p->heroUnit()->m_fixOrignalHp, plainHp);
    ASSERT_NE(p->m_mapUnitEffects, nullptr);
    EXPECT_TRUE(p->m_mapUnitEffects->m_effectSelf.empty());
    EXPECT_FALSE(errors.empty());
  }
}

TEST_F(SetUpTest, ArenaLevelPicksTheComputerSwitches) {
  auto& place = GameData::g_listAIPlaceCardInArsenalTower;
  auto& attack = GameData::g_listAIAttackArsenalTower;
  for (std::size_t i = 0; i < place.size(); ++i) {
    // The two tables get different patterns so that mixing them up can show. Entry 0 is true in
    // both, entries 1 and 13 are false in both, and entry 2 would be true for placing but false
    // for attacking.
    place[i] = i % 2 == 0;
    attack[i] = i % 3 == 0;
  }
  Player* p = addPlayer(addTroop(1), 1);
  struct Case {
    int level;
    // Level n reads entry n - 1, so level 14 reads entry 13. Levels outside 1 to 14 read entry 13
    // too, while ArenaLevel() still returns the number that was set.
    std::size_t entry;
  } cases[] = {{1, 0}, {2, 1}, {14, 13}, {0, 13}, {15, 13}, {-4, 13}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    p->setArenaLevel(k.level);
    EXPECT_EQ(p->ArenaLevel(), k.level);
    EXPECT_EQ(p->AIPlaceCardInArsenalTower(), place[k.entry]);
    EXPECT_EQ(p->AIAttackArsenalTower(), attack[k.entry]);
  }
}

TEST_F(SetUpTest, CounterCardsGoToRandomPlacesBeforeTheLastCardOfTheDrawPile) {
  Player* p = create(seat(1001, 0, {101, 102, 103, 201, 202}), addTroop(1));
  // Cards 1, 3 and 5 carry counter plans.
  for (std::size_t i : {0u, 2u, 4u})
    GameData::Arena().make<AIAgainstCard>(p->m_listDecks[i], nullptr, 0, 0, AIPlaceType::None);
  // Fixing the seed lets the test make the same draws by hand first and then compare them with
  // those of the player.
  SRandom::randSeed = 31;
  // The rule by hand: the first goes in at 0 without a draw, the others at
  // Next(count).
  std::vector<int> expected{1};
  expected.push_back(2);
  // Two cards are in the pile, so the draw is 0 or 1: slot 3 lands before slot 1 or between 1 and
  // 2, but not behind 2.
  expected.insert(expected.begin() + SRandom::Next(2), 3);
  expected.push_back(4);
  // With four cards in the pile the draw is 0 to 3, so slot 5 always lands before slot 4, which
  // stays last.
  expected.insert(expected.begin() + SRandom::Next(4), 5);
  // The generator's state after the two draws by hand. OnMapInited must leave the same state,
  // because one draw more or less would shift the random numbers that follow.
  const std::uint64_t after = SRandom::randSeed;

  SRandom::randSeed = 31;
  p->OnMapInited();
  std::vector<int> slots;
  for (const CardData* c : p->ListLockedInitedDecks()) slots.push_back(c->m_nSlotId);
  EXPECT_EQ(slots, expected);
  EXPECT_EQ(SRandom::randSeed, after);  // two draws
  EXPECT_EQ(p->ListLockedInitedDecks().back()->m_nSlotId, 4);
}

TEST_F(SetUpTest, ComputerDeckCardsAnswerHumanCardsOnce) {
  Player* human = create(seat(1001, 0, {101, 102}), addTroop(1));
  // Cards two and three are both 202 and both set against 102, so the human's 102 can be answered
  // twice and 101 not at all.
  Packet::PlayerPacket aiSeat = seat(2001, 0, {201, 202, 202});
  aiSeat.mutable_cards(1)->set_against(102);
  aiSeat.mutable_cards(2)->set_against(102);
  Player* ai = create(aiSeat, addTroop(2));
  // The rule names the answering card by id. Its distance of 3 has to reappear as the target
  // distance of the plan made from it.
  AITroopChange_AgainstCard rule;
  rule.CardId = 202;
  rule.distance = 3;
  rule.position = 1;
  rule.type = 1;
  const std::vector<const AITroopChange_AgainstCard*> rules{&rule};

  // Without rules there is no answer, although the deck does hold cards set against 102.
  EXPECT_EQ(ai->getAgainstCard(nullptr, human->m_listDecks[1]), nullptr);
  EXPECT_EQ(ai->getAgainstCard(&rules, human->m_listDecks[0]), nullptr);  // nothing answers 101
  CardData* answer = ai->getAgainstCard(&rules, human->m_listDecks[1]);
  EXPECT_EQ(answer, ai->m_listDecks[1]);
  ASSERT_NE(answer->m_againstCardDataInAI, nullptr);
  // Both sides point to one and the same plan, the computer's card through one field and the
  // human's card through the other.
  EXPECT_EQ(human->m_listDecks[1]->m_againstCardDataInPlayer, answer->m_againstCardDataInAI);
  EXPECT_EQ(answer->m_againstCardDataInAI->m_targetDistance, 3);
  // The linked card is taken: the next call links the other copy.
  EXPECT_EQ(ai->getAgainstCard(&rules, human->m_listDecks[1]), ai->m_listDecks[2]);
  // Both copies of 202 are linked by now, so the deck has nothing left to answer with.
  EXPECT_EQ(ai->getAgainstCard(&rules, human->m_listDecks[1]), nullptr);
}

// Counts each of the four vision callbacks separately, so that a test can tell the changes of the
// flag from the calls for being in or out of range.
class VisionPlayer : public Player {
 public:
  using Player::Player;
  int moveIn = 0, in = 0, moveOut = 0, out = 0;
  void OnEnemyHeroMoveInVision() override { ++moveIn; }
  void OnEnemyHeroInVision() override { ++in; }
  void OnEnemyHeroMoveOutVision() override { ++moveOut; }
  void OnEnemyHeroOutVision() override { ++out; }
};

TEST_F(SetUpTest, OneVisionFlagServesEveryEnemyHero) {
  auto* me = addPlayer<VisionPlayer>(addTroop(1), 1001);
  const Packet::PlayerPacket mine = seat(1001);
  // This player is made directly and not by the factory, so it gets its hero from this call with
  // the seat.
  me->init(&mine);
  ASSERT_NE(me->Hero(), nullptr);
  Troop* enemy = addTroop(2);
  // The order of creation matters. The near hero is checked first and sets the flag, then the far
  // one clears it; the other way round the flag would end up set.
  Player* near = create(seat(2001, 2), enemy);
  Player* far = create(seat(2002, 3), enemy);
  const Fix64 vision = me->heroUnit()->m_fixVisionDistance;
  // With the own hero at the origin, the x of each enemy hero is its distance.
  me->heroUnit()->SetLogicPosition(FixVector3::Zero, true);
  near->heroUnit()->SetLogicPosition(FixVector3(vision, Fix64::Zero, Fix64::Zero), true);  // exactly at range
  far->heroUnit()->SetLogicPosition(FixVector3(vision + Fix64(1), Fix64::Zero, Fix64::Zero), true);

  me->LogicOnEnd(GameData::g_fixFrameLen);
  EXPECT_EQ(me->moveIn, 1);
  EXPECT_EQ(me->in, 1);
  EXPECT_EQ(me->moveOut, 1);  // the far hero flips the shared flag back
  EXPECT_EQ(me->out, 1);
  EXPECT_FALSE(me->m_bEnemyHeroInVision);

  // Outside a single room nothing is checked.
  GameData::g_GameType = Room3V3;
  me->LogicOnEnd(GameData::g_fixFrameLen);
  // The near hero still stands in range, so a check in this room would have raised the count to 2.
  EXPECT_EQ(me->in, 1);
}

// Sets up a neutral player who owns one arsenal tower at (5, 0, 5), and a player without a hero
// whose four cards are all in hand. Slots follow the deck order: 1 is card 101, 2 is 305, 3 is 102
// and 4 is 608.
class PlaceAtTowers : public SetUpTest {
 protected:
  void SetUp() override {
    SetUpTest::SetUp();
    Troop* treasure = addTroop(TroopManager::TreasureTroopId);
    neutral = addPlayer(treasure, 0);
    UnitCreateParams ucp(2003, CardType::none);
    ucp.position = FixVector3(Fix64(5), Fix64::Zero, Fix64(5));
    neutral->createUnit(ucp, 1, nullptr, false);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the tower
    // without checking it again.
    ASSERT_EQ(neutral->listUnits().size(), 1u);
    tower = dynamic_cast<UnitArsenalTower*>(neutral->listUnits().front());
    ASSERT_NE(tower, nullptr);
    me = create(seat(1001, 0, {101, 305, 102, 608}), addTroop(1));
    // Each call moves one card from the pile to the hand, so four calls bring in the whole deck.
    for (int i = 0; i < 4; ++i) me->DecksToCards();
  }
  Player* neutral = nullptr;
  UnitArsenalTower* tower = nullptr;
  Player* me = nullptr;
};

// Raw 2000 is about 0.49 and raw 1638 about 0.4, so the card is placed near (5.49, 5.4). The
// tower's point is (5, 5.4), which leaves a distance of about 0.49.
TEST_F(PlaceAtTowers, ASoldierNearAnUncapturedTowerIsTakenByIt) {
  // The tower's point is its position plus (0, 0, 0.4); within 1 of it.
  const Fix64 x = Fix64(5) + Fix64::FromRaw(2000), z = Fix64(5) + Fix64::FromRaw(1638);
  CardData* soldier = me->getCardBySlotId(1, 101);
  ASSERT_NE(soldier, nullptr);
  const std::size_t before = me->listUnits().size();
  me->placeCard(soldier, x, z);
  // The card is paid for and leaves the hand as in any placement, although it makes no unit of its
  // own.
  EXPECT_EQ(me->Energy(), 10 - soldier->m_cardBase->m_nCardEnergy);
  EXPECT_EQ(me->getCardBySlotId(1, 101), nullptr);
  EXPECT_EQ(tower->CurrentPlayer(), me);
  // No unit of the card: the tower itself changed sides.
  EXPECT_EQ(me->listUnits().size(), before + 1);
  EXPECT_EQ(me->listUnits().back(), tower);
  EXPECT_TRUE(neutral->listUnits().empty());

  // A building at the same point makes its building.
  CardData* building = me->getCardBySlotId(2, 305);
  ASSERT_NE(building, nullptr);
  me->placeCard(building, x, z);
  EXPECT_EQ(me->listUnits().back()->m_unitBase->m_id, 305);
}

TEST_F(PlaceAtTowers, PlacementsRefusedOrOffTheGridChangeNothing) {
  CardData* soldier = me->getCardBySlotId(1, 101);
  // One below the price is the closest case that must be refused. It logs a single message, and
  // the card stays in the hand.
  me->setEnergy(soldier->m_cardBase->m_nCardEnergy - 1);
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  me->placeCard(soldier, Fix64(1), Fix64(1));
  EXPECT_EQ(errors, std::vector<std::string>{"energy is not enough!"});
  EXPECT_EQ(me->getCardBySlotId(1, 101), soldier);
  EXPECT_TRUE(me->m_listPlacedCards.empty());
  me->placeCard(nullptr, Fix64(1), Fix64(1));
  EXPECT_TRUE(me->m_listPlacedCards.empty());
}

TEST_F(PlaceAtTowers, HumanCounterPlansAreListedForTheComputer) {
  int refreshed = 0;
  me->OnRefreshPlaceCardsToAgainstList = [&] { ++refreshed; };
  CardData* soldier = me->getCardBySlotId(3, 102);
  CardData* lock = me->getCardBySlotId(4, 608);  // a unit the computer heroes lock on
  ASSERT_NE(soldier, nullptr);
  ASSERT_NE(lock, nullptr);
  // Making a plan for a card also attaches it to that card, which is how placeCard finds it later.
  auto* plainPlan = GameData::Arena().make<AIAgainstCard>(soldier, nullptr, 0, 0, AIPlaceType::None);
  auto* lockPlan = GameData::Arena().make<AIAgainstCard>(lock, nullptr, 0, 0, AIPlaceType::None);
  me->placeCard(soldier, Fix64(-3), Fix64(1));
  me->placeCard(lock, Fix64(-3), Fix64(-1));
  // The lock card was placed second but its plan comes first: a plan with m_bFixOnTop set goes
  // ahead of the plain ones.
  EXPECT_EQ(me->PlacedCardsToAgainst(), (std::vector<AIAgainstCard*>{lockPlan, plainPlan}));
  EXPECT_EQ(lockPlan->m_bFixOnTop, 1);
  EXPECT_EQ(plainPlan->m_bFixOnTop, 0);
  EXPECT_EQ(refreshed, 2);
  // The plans follow the placed units.
  EXPECT_EQ(plainPlan->m_unit, soldier->battleUnitObject);
  // Card 608 was placed last, so its unit is at the end of the list.
  EXPECT_EQ(lockPlan->m_unit, me->listUnits().back());
}

}  // namespace
}  // namespace HotFix_Common
