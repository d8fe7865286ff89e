// The computer's card step: which card it chooses, when it waits, when it
// asks for a draw or a hand change, where the card goes, and its energy
// reserve.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/UnitArsenalTower.h"
#include "battle/BattleSetupError.h"
#include "battle/ports/LogTools.h"
#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

// Drives the computer's card step one decision at a time. A test sets the rules, hand and energy,
// calls step(), then reads the returned operation and the time the computer now waits for. Battle
// time stands still between steps, so the wait left by one step blocks the next until the test
// sets m_fixNextPlaceCard back to zero.
class CardStep : public CardBattle {
 public:
  void SetUp() override {
    CardBattle::SetUp();
    computer->m_listAISelectCard.clear();
    computer->m_nEnergy = 10;
    tower = make(305, human, at(3, 0));
    // A card left in the deck: no draw is asked for.
    deck(computer, {623});
  }
  // Replaces the whole rule list rather than adding to it. The row order matters, since the step
  // takes the first rule that holds.
  void rules(std::initializer_list<const char*> rows) {
    computer->m_listAISelectCard.clear();
    for (const char* row : rows) computer->m_listAISelectCard.push_back(std::make_shared<const AISelectCard>(rule(row)));
  }
  // Each call starts from an empty operation, so a cardid or changecard of 0 means that this step
  // asked for nothing.
  Packet::GameOpToClient step() {
    Packet::GameOpToClient op;
    computer->placeCardAI(op);
    return op;
  }
  Fix64 waitedUntil() const { return computer->m_fixNextPlaceCard; }
  // With the fixture's battle time of 30 and an aiTime of 150 hundredths, this is 31.5.
  Fix64 decisionPeriod() const { return GameData::g_fixGameLogicTime + computer->m_fixAiTime; }

  BattleUnitObject* tower = nullptr;
};

// On the human's tower (the one unit 305 of the enemy side).
constexpr const char* kOnTheTower = R"([1, 1, [[0, 2, 1, 0, 0, 305, 2, 1, 0, 0]], 0, 0, [], [], 1, 0, 0, 0, ""])";
// The condition list is empty, so the rule holds without finding a unit and gives no point. Where
// the card goes is then up to the card's own placement rows.
constexpr const char* kAnything = R"([1, 2, [], 0, 0, [], [], 1, 0, 0, 0, ""])";

TEST_F(CardStep, TheFirstRuleThatHoldsPlacesAHandCardOnTheUnitItFound) {
  rules({kOnTheTower});
  const CardData* grunt = hand(computer, {201})[0];
  const Packet::GameOpToClient op = step();
  EXPECT_EQ(op.cardid(), 201);
  EXPECT_EQ(op.slotid(), grunt->m_nSlotId);
  // The operation carries raw fixed-point numbers, not whole units: 3 travels as 3 * 4096 = 12288.
  // The tower's ground position (x, z) goes into placecardx and placecardy.
  EXPECT_EQ(op.placecardx(), Fix64(3).m_rawValue);
  EXPECT_EQ(op.placecardy(), 0);
  EXPECT_EQ(op.changecard(), 0);
  EXPECT_EQ(waitedUntil(), decisionPeriod());
  // Not before the decision period is over.
  EXPECT_EQ(step().cardid(), 0);
}

TEST_F(CardStep, ARuleOfCardMinusOneHoldsBackEvenWhenLaterRulesWouldPlace) {
  rules({R"([1, 1, [], 0, 0, [-1], [], 0, 0, 0, 0, "hold"])", kOnTheTower});
  hand(computer, {201});
  const Packet::GameOpToClient op = step();
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(waitedUntil(), decisionPeriod()) << "no card: the computer waits a decision period";
  // Without the hold the next rule places.
  rules({R"([1, 1, [[0, 2, 1, 0, 0, 999, 2, 1, 0, 0]], 0, 0, [-1], [], 0, 0, 0, 0, "hold"])", kOnTheTower});
  // The first step moved the wait to 31.5 while battle time stays at 30. Without this reset the
  // second step would place nothing, whatever the rules say.
  computer->m_fixNextPlaceCard = Fix64::Zero;
  EXPECT_EQ(step().cardid(), 201);
}

TEST_F(CardStep, ARuleWithAnEnergyBoundWaitsForIt) {
  // The bound of 6 is inclusive: 5 energy stops the choice, 6 lets it through. At 5 the tower rule
  // behind it is not tried either, because a rule that holds ends the search even when its bound
  // is not met.
  rules({R"([1, 1, [], 0, 0, [], [], 1, 0, 6, 0, ""])", kOnTheTower});
  hand(computer, {201});
  computer->m_nEnergy = 5;
  EXPECT_EQ(step().cardid(), 0) << "the rule holds and stops the choice below 6";
  computer->m_fixNextPlaceCard = Fix64::Zero;
  computer->m_nEnergy = 6;
  EXPECT_EQ(step().cardid(), 201);
}

TEST_F(CardStep, NothingBelowTheCheapestCardHeld) {
  rules({kOnTheTower});
  hand(computer, {204, 203});  // both cost 4
  computer->m_nEnergy = 3;
  const std::uint64_t before = SRandom::randSeed;
  EXPECT_EQ(step().cardid(), 0);
  // An unchanged seed shows that the step gave up before drawing. A stray draw here would shift
  // each later random result of the battle.
  EXPECT_EQ(SRandom::randSeed, before);
  computer->m_fixNextPlaceCard = Fix64::Zero;
  computer->m_nEnergy = 4;
  // Two cards qualify and nothing orders them, so either may come; the test only asks that one
  // does.
  EXPECT_NE(step().cardid(), 0);
}

TEST_F(CardStep, ACardFreshInTheHandWaitsTwoSeconds) {
  rules({kOnTheTower});
  CardData* grunt = hand(computer, {201})[0];
  struct Case {
    Fix64 age;
    bool placed;
  };
  // The limit is inclusive: an age of exactly 2 places the card, 1.9 does not.
  for (const Case c : {Case{Fix64(1.9f), false}, Case{Fix64(2), true}, Case{Fix64(30), true}}) {
    grunt->m_fInListTime = GameData::g_fixGameLogicTime - c.age;
    computer->m_fixNextPlaceCard = Fix64::Zero;
    EXPECT_EQ(step().cardid() == 201, c.placed) << c.age.ToString();
    // A refused card costs a decision period just as a placed one does.
    EXPECT_EQ(waitedUntil(), decisionPeriod());
  }
  // A card that entered the hand at battle time 0 has no age to wait for.
  grunt->m_fInListTime = Fix64::Zero;
  computer->m_fixNextPlaceCard = Fix64::Zero;
  EXPECT_EQ(step().cardid(), 201);
}

TEST_F(CardStep, TheCardMustBeAffordable) {
  rules({kOnTheTower});
  hand(computer, {627});  // 5
  // One energy short of the price of 5. The computer does not retry on the next frame but waits
  // out a full period.
  computer->m_nEnergy = 4;
  EXPECT_EQ(step().cardid(), 0);
  EXPECT_EQ(waitedUntil(), decisionPeriod());
}

TEST_F(CardStep, PickersTakeTheOnlyCardOrTheFirstByOrderWithoutADraw) {
  const std::vector<CardData*> held = hand(computer, {201, 202, 203});
  // The picker narrows by catalog, then sort (0 means no filter), then the id list, and only then
  // looks at the order list. With all three cards left, 203 comes first in the order; once the ids
  // leave only 201 and 202, the choice falls to 202.
  const std::vector<int> orders = {203, 202};
  const std::uint64_t before = SRandom::randSeed;
  EXPECT_EQ(computer->AIGetCardFromNormal(0, 64, nullptr, &orders), held[0]) << "one candidate of sort 64";
  EXPECT_EQ(computer->AIGetCardFromNormal(0x4000, 0, nullptr, &orders), held[1]) << "one of catalog 0x4000";
  EXPECT_EQ(computer->AIGetCardFromNormal(0, 0, nullptr, &orders), held[2]);
  const std::vector<int> ids = {201, 202};
  EXPECT_EQ(computer->AIGetCardFromNormal(0, 0, &ids, &orders), held[1]);
  const std::vector<int> none = {999};
  EXPECT_EQ(computer->AIGetCardFromNormal(0, 0, &none, &orders), nullptr);
  EXPECT_EQ(SRandom::randSeed, before);

  // Several and no order found: one draw.
  const std::vector<int> unknown = {999};
  // peekNext puts the seed back, so the picker makes this very draw. The value indexes the
  // candidates in hand order.
  const int pick = peekNext(3);
  EXPECT_EQ(computer->AIGetCardFromNormal(0, 0, nullptr, &unknown), held[static_cast<std::size_t>(pick)]);
  EXPECT_EQ(stepsSince(before), 1);

  // A card bound as a counter card is never picked.
  held[0]->m_againstCardDataInAI = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  // 201 is the only card of sort 64 in this hand, so leaving it out empties the candidates and the
  // result is null.
  EXPECT_EQ(computer->AIGetCardFromNormal(0, 64, nullptr, nullptr), nullptr);
}

TEST_F(CardStep, TheDeckPickerGivesTheIndex) {
  // Removes the fixture's 623, which would otherwise sit at index 0 and move 203 from index 2 to
  // 3.
  computer->m_listDecks.clear();
  deck(computer, {201, 202, 203});
  const std::vector<int> ids = {203};
  const auto found = computer->AIGetCardFromDecks(0, 0, &ids, nullptr);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->index, 2);
  EXPECT_EQ(found->data, computer->m_listDecks[2]);
  EXPECT_FALSE(computer->AIGetCardFromDecks(0x10000, 0, nullptr, nullptr).has_value());
}

TEST_F(CardStep, ADrawWhenTheDeckIsEmptyAndTheCardIsDealtEvenWhenTheReserveRefusesThePayment) {
  computer->m_listDecks.clear();
  hand(computer, {201, 202});
  computer->m_nEnergy = 1;
  // A reserve of 5 against 1 energy means the draw can't be paid for, yet the request must still
  // go out.
  computer->m_aiEnergyRemain = {5};
  const Packet::GameOpToClient op = step();
  // 2 asks for a draw; a hand change is asked for with 1.
  EXPECT_EQ(op.changecard(), 2);
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(waitedUntil(), decisionPeriod());

  // The next frame applies it: the reserve keeps the energy, the card comes.
  computer->m_listLockedInitedDecks = {card(computer, 203)};
  // The sync call acts on m_lastOpt, so the request is handed over by hand, as if it had come back
  // with the last frame.
  computer->m_lastOpt = op;
  computer->OnSyncLastLogicFrame();
  EXPECT_EQ(ids(computer->m_cardsInHands.ListNormalCard()), (std::vector<int>{201, 202, 203}));
  EXPECT_EQ(computer->m_nEnergy, 1);
}

TEST_F(CardStep, AHandOfFiveMagicCardsAsksForAChangeOnlyWhileItsChangesOutlastTheOpponents) {
  hand(computer, {501, 502, 503, 504, 505});
  struct Case {
    int ownMax, ownUsed, humanMax, humanUsed;
    bool asks;
  };
  // What counts is the changes left, maximum minus used, and the computer needs strictly more than
  // the human. {3, 2, 1, 0} is 1 against 1 and stays quiet; {3, 2, 3, 3} is 1 against 0 and asks.
  for (const Case c : {Case{1, 0, 1, 0, false}, Case{3, 0, 1, 0, true}, Case{3, 2, 1, 0, false},
                       Case{3, 2, 3, 3, true}, Case{1, 1, 0, 0, false}}) {
    computer->m_nMaxChangeCardTimes = c.ownMax;
    computer->m_nChangeCardTimes = c.ownUsed;
    human->m_nMaxChangeCardTimes = c.humanMax;
    human->m_nChangeCardTimes = c.humanUsed;
    computer->m_fixNextPlaceCard = Fix64::Zero;
    EXPECT_EQ(step().changecard() == 1, c.asks) << c.ownMax << c.ownUsed << c.humanMax << c.humanUsed;
  }
  // With a soldier among them nothing is asked.
  computer->m_nMaxChangeCardTimes = 3;
  computer->m_nChangeCardTimes = 0;
  // Swaps the card in slot 2 for a soldier, so the hand stays full and only its mix changes.
  computer->m_cardsInHands.ChangeCardInNormal(2, card(computer, 201));
  computer->m_fixNextPlaceCard = Fix64::Zero;
  EXPECT_EQ(step().changecard(), 0);
}

TEST_F(CardStep, ChangesAreNotHeldBackBeforeMoreThanOneOpponent) {
  computer->m_nMaxChangeCardTimes = 1;
  human->m_nMaxChangeCardTimes = 3;
  EXPECT_FALSE(computer->AICheckChangeCardsTimes());
  // The counts stay at 1 against 3; the second opponent alone turns the answer around.
  addPlayer(enemies, 1002, 1);
  EXPECT_TRUE(computer->AICheckChangeCardsTimes());
}

TEST_F(CardStep, TheReservePerTwentySeconds) {
  struct Case {
    int seconds;
    int reserve;
  };
  EXPECT_EQ(computer->AiEnergyRemain(), 0) << "no reserve";
  computer->m_aiEnergyRemain = {1, 2};
  // The entry is the battle time divided by 20, rounded down and held at the last one: 39 gives
  // index 1, and 400 gives 20, which is cut to 1.
  for (const Case c : {Case{0, 1}, Case{19, 1}, Case{20, 2}, Case{39, 2}, Case{400, 2}}) {
    GameData::g_fixGameLogicTime = Fix64(c.seconds);
    EXPECT_EQ(computer->AiEnergyRemain(), c.reserve) << c.seconds;
  }
  // Just under the boundary, this would read the second entry if the time were rounded instead of
  // cut.
  GameData::g_fixGameLogicTime = Fix64(19.99f);
  EXPECT_EQ(computer->AiEnergyRemain(), 1);
  computer->m_aiEnergyRemain = {3, 0, 7};
  GameData::g_fixGameLogicTime = Fix64(45);
  EXPECT_EQ(computer->AiEnergyRemain(), 7);
}

TEST_F(CardStep, ACounterCardWaitsForTheReserveToo) {
  // The only entry also serves at battle time 30. The wolf needs its price of 4 plus the reserve
  // of 2, so 5 energy is too little and 6 is just enough.
  computer->m_aiEnergyRemain = {2};
  computer->m_nEnergy = 5;
  CardData* wolf = hand(computer, {203})[0];  // 4
  Packet::GameOpToClient op;
  EXPECT_EQ(computer->AIPlaceCard(wolf, op), AIPlaceCardResult::Continue);
  EXPECT_EQ(op.cardid(), 0);
  computer->m_nEnergy = 6;
  EXPECT_EQ(computer->AIPlaceCard(wolf, op), AIPlaceCardResult::PlaceSucceed);
  EXPECT_EQ(op.cardid(), 203);
  EXPECT_EQ(waitedUntil(), decisionPeriod());
  // Without a placement row the card cannot be placed this way.
  CardData* hero = card(computer, 3001);
  // Next is the answer for a card that can't be placed this way at all, while Continue above meant
  // that the energy was still too low.
  EXPECT_EQ(computer->AIPlaceCard(hero, op), AIPlaceCardResult::Next);
  EXPECT_EQ(computer->AIPlaceCard(nullptr, op), AIPlaceCardResult::Next);
}

TEST_F(CardStep, FaceToFaceASoldierGoesToTheOrigin) {
  // On a map of this catalog the point of the rule, the tower at (3, 0), is dropped for the
  // origin.
  GameData::g_map->Catalog = 6;
  rules({kOnTheTower});
  hand(computer, {201});
  const Packet::GameOpToClient op = step();
  EXPECT_EQ(op.cardid(), 201);
  EXPECT_EQ(op.placecardx(), 0);
  EXPECT_EQ(op.placecardy(), 0);
}

TEST_F(CardStep, AMagicCardNeedsAnEnemyInReachAndOtherwiseWaits) {
  rules({kAnything});
  hand(computer, {504});
  // The human hero stands at (40, 0), so once the tower is moved away no enemy is left near the
  // computer's hero at the origin.
  tower->m_fixv3LogicPosition = at(30, 30);
  EXPECT_EQ(step().cardid(), 0);
  EXPECT_EQ(waitedUntil(), decisionPeriod());
}

TEST_F(CardStep, ABuildingNeedsAnEnemyInReachAndOtherwiseWaits) {
  rules({kOnTheTower});
  hand(computer, {404});
  tower->m_fixv3LogicPosition = at(30, 30);
  EXPECT_EQ(step().cardid(), 0);
  EXPECT_EQ(waitedUntil(), decisionPeriod());
  // Rule, hand and energy are as before; only the tower's position decides between waiting and
  // placing.
  tower->m_fixv3LogicPosition = at(3, 0);
  computer->m_fixNextPlaceCard = Fix64::Zero;
  EXPECT_EQ(step().cardid(), 404);
}

TEST_F(CardStep, WithoutARulePointTheCardsPlacementRowsDecide) {
  // The grunt's first rule looks for light or heavy enemies in reach and
  // finds none (the tower is a building); its second puts the card around
  // the own hero.
  rules({kAnything});
  hand(computer, {201});
  const Packet::GameOpToClient op = step();
  ASSERT_EQ(op.cardid(), 201);
  // Rebuilds the ground point from raw values; placecardy is the z coordinate, and the height is
  // left at zero.
  const FixVector3 point(Fix64::FromRaw(op.placecardx()), Fix64::Zero, Fix64::FromRaw(op.placecardy()));
  EXPECT_LT(FixVector3::Distance(point, hero->m_fixv3LogicPosition), computer->m_fixPlaceCardSizeUnit);
  EXPECT_LE(FixVector3::Distance(point, hero->m_fixv3LogicPosition), Fix64(2));
}

TEST_F(CardStep, ThePurifyWalkKeepsTheCardsBack) {
  struct Purify final : AIState {
    using AIState::AIState;
    AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_BotPurify; }
  };
  rules({kOnTheTower});
  hand(computer, {201});
  machine->SetCurrentAiState(GameData::Arena().make<Purify>(computer));
  const Packet::GameOpToClient op = step();
  EXPECT_EQ(op.cardid(), 0);
  EXPECT_EQ(waitedUntil(), Fix64::Zero) << "and no decision period starts";
}

// The return value tells whether the matter is closed: true when a card was placed, somebody took
// the tower or no card will ever fit, false when it is worth trying again later.
TEST_F(CardStep, TheArsenalTowerPlacement) {
  Troop* treasures = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
  manager->addTroop(treasures);
  // The tower counts as free while a player of the treasure troop owns it, so the test needs such
  // a keeper before it makes the unit.
  Player* keeper = addPlayer(treasures, TroopManager::TreasureTroopId, 0);
  auto* arsenal = dynamic_cast<UnitArsenalTower*>(make(2003, keeper, at(2, 2)));
  ASSERT_NE(arsenal, nullptr);

  EXPECT_FALSE(computer->PlaceCardInArsenalTower(arsenal)) << "an empty hand";
  EXPECT_EQ(computer->GetUnitCardAmount(), 0);
  const std::vector<CardData*> held = hand(computer, {203, 201, 202});  // 201 and 202 have 0x80
  EXPECT_EQ(computer->GetUnitCardAmount(), 2);
  // Only 201 and 202 fit, so the draw is over two candidates although the hand holds three.
  const int pick = peekNext(2);
  ASSERT_TRUE(computer->PlaceCardInArsenalTower(arsenal));
  // This path writes into the computer's own m_op instead of an operation passed in.
  EXPECT_EQ(computer->m_op.cardid(), pick == 0 ? 201 : 202);
  EXPECT_EQ(computer->m_op.placecardx(), Fix64(2).m_rawValue);
  EXPECT_EQ(computer->m_op.placecardy(), Fix64(2).m_rawValue);
  EXPECT_FALSE(computer->PlaceCardInArsenalTower(arsenal)) << "within the decision period";

  // Taken by somebody: nothing left to do.
  computer->m_fixNextPlaceCard = Fix64::Zero;
  arsenal->m_player = human;
  EXPECT_TRUE(computer->PlaceCardInArsenalTower(arsenal));
  arsenal->m_player = keeper;

  // Too poor for the card: not now.
  computer->m_nEnergy = 1;
  EXPECT_FALSE(computer->PlaceCardInArsenalTower(arsenal));

  // No fitting card in a full hand with a deck left: logged, given up.
  computer->m_cardsInHands.Clear();
  // Five cards fill the hand and none of them fits, so waiting for another card would not help.
  hand(computer, {203, 204, 627, 504, 505});
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view e) { errors.emplace_back(e); });
  EXPECT_TRUE(computer->PlaceCardInArsenalTower(arsenal));
  // The sink refers to the local error list, so it must be removed before the test ends.
  LogTools::SetErrorSink({});
  EXPECT_EQ(errors, (std::vector<std::string>{"no card for arsenal tower"}));
}

TEST_F(CardStep, SetPlaceCardDataDoesNotOverwriteACardOrWait) {
  CardData* grunt = hand(computer, {201})[0];
  EXPECT_TRUE(computer->SetPlaceCardData(grunt, Fix64(1), Fix64(2)));
  EXPECT_EQ(computer->m_op.cardid(), 201);
  // Filling in the operation does not start the wait; that is left to the caller.
  EXPECT_EQ(waitedUntil(), Fix64::Zero);
  EXPECT_FALSE(computer->SetPlaceCardData(grunt, Fix64(3), Fix64(4)));
  EXPECT_EQ(computer->m_op.placecardx(), Fix64(1).m_rawValue);
}

TEST(ComputerTiming, TheDecisionPauseIsTheSinglePrecisionQuotient) {
  // aiTime hundredths as float / 100 then Fix64: 33 gives raw 1351 (0.33f is
  // a little above 0.33, and the conversion truncates).
  GameData::ResetForBattle();
  BattleServices::Install(BattleServices::Headless());
  GameData::g_map = GameData::Arena().make<MapObject>();
  LoadDefinitionTables();
  if (!AIManager::Instance().Inited()) AIManager::Instance().Init();
  // Raw values count 1/4096 steps: 150 becomes 1.5 and exactly 6144, while 7 becomes 0.07, or
  // 286.72, which is cut to 286.
  for (const auto& [aiTime, raw] : std::vector<std::pair<int, std::int64_t>>{{33, 1351}, {150, 6144}, {0, 0}, {7, 286}}) {
    PlayerAI computer(1, 0, aiTime, 1, RaceType::Orc, "", 0, 0);
    EXPECT_EQ(computer.m_fixAiTime.m_rawValue, raw) << aiTime;
  }
  GameData::ResetForBattle();
}

TEST_F(CardStep, AReserveTextNoOneCanReadIsShownEscapedAndShort) {
  // The text comes off the wire: control bytes and a flood of digits are
  // named in the error, escaped and cut short.
  const std::vector<std::string> unreadable = {"1\t2", std::string("3\0 4", 4), "\x1b[2J5", "+-5", "--5",
                                               "+", "-", std::string(5000, '7')};
  for (const std::string& reserve : unreadable) {
    try {
      PlayerAI seat(2009, 0, 150, 1, RaceType::Orc, reserve, 0, 0);
      ADD_FAILURE() << "accepted " << reserve.size() << " bytes";
    } catch (const BattleSetupError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("computer seat 2009: aiEnergyRemain"), std::string::npos) << what;
      EXPECT_LT(what.size(), 160u) << what;
      // Also catches bytes above 0x7f: they are negative where char is signed and fail the first
      // test, and fail the second where it is not.
      for (const char c : what) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << what;
    }
  }
  try {
    PlayerAI seat(2009, 0, 150, 1, RaceType::Orc, std::string("1\x7f\"\\", 4), 0, 0);
    ADD_FAILURE();
  } catch (const BattleSetupError& e) {
    // The quote and the backslash are escaped as hex too, so the quoted text in the message can't
    // seem to end early.
    EXPECT_NE(std::string(e.what()).find("\"1\\x7f\\x22\\x5c\" is not"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace aitest
