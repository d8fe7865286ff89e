// A player's hand in both removal modes, and the card records it holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CardsInHand.h"
#include "battle/GameData.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

// A hand reads its removal mode, size limit and clock from the GameData globals, so SetUp fills
// them before a test builds a hand. The map is a member of the fixture, which is why TearDown
// clears the pointer to it.
class CardsInHandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::g_map = &map;
    GameData::g_nMaxCards = 5;
    // Any time but zero will do: it tells a card stamped on entering the hand from one still at
    // its default of zero.
    GameData::g_fixGameLogicTime = Fix64(7);
    // Slot ids run from 1 to 10, so card(i) has slot id i + 1 and 0 stays free to mark an empty
    // entry in slots().
    for (int i = 0; i < 10; ++i) cards.push_back(std::make_unique<CardData>(i + 1, nullptr, 1, 0));
  }
  void TearDown() override {
    GameData::g_map = nullptr;
    GameData::g_fixGameLogicTime = Fix64::Zero;
  }
  // The fixture keeps ownership; a hand is handed plain pointers to these cards.
  CardData* card(int i) { return cards[static_cast<std::size_t>(i)].get(); }
  // Call this before building the hand, because in this mode a new hand already starts with its
  // empty entries.
  void useEmptySlots() { map.playerCardRemoveType = PlayerCardRemoveType::SetCardNull; }

  MapObject map;
  std::vector<std::unique_ptr<CardData>> cards;
};

// Shows a list as slot ids, with 0 for an empty entry.
std::vector<int> slots(const std::vector<CardData*>& list) {
  std::vector<int> v;
  for (const CardData* c : list) v.push_back(c ? c->SlotId() : 0);
  return v;
}

TEST_F(CardsInHandTest, ClosingUpHoldsFiveNormalCardsBesideTheMagic) {
  CardsInHand hand;
  EXPECT_TRUE(hand.ListNormalCard().empty());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(hand.AddToNormal(card(i)));
  hand.AddToMagic(card(5));
  hand.AddToMagic(card(6));
  EXPECT_FALSE(hand.AddToNormal(card(7)));  // a sixth is refused, nothing changes
  // A refused card is not stamped with the time either.
  EXPECT_EQ(card(7)->InListTime(), Fix64::Zero);
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(slots(hand.ListMagicCard()), (std::vector<int>{6, 7}));
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(card(0)->InListTime(), Fix64(7));
  EXPECT_EQ(card(5)->InListTime(), Fix64(7));

  hand.Remove(card(1));  // the later cards move up
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(hand.AddToNormal(card(7)));
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 3, 4, 5, 8}));

  hand.Remove(card(5));  // a magic card
  EXPECT_EQ(slots(hand.ListMagicCard()), std::vector<int>{7});
  // The all-cards list follows the order of arrival, not normal before magic: 8 came after 6 and 7
  // and so stands last.
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 3, 4, 5, 7, 8}));

  hand.Remove(card(9));  // not in the hand: nothing changes
  // Five normal cards have positions 0 to 4, so 5 is the first one past the end.
  hand.RemoveAtFromNormal(5);
  hand.RemoveAtFromNormal(-1);
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 3, 4, 5, 7, 8}));
  hand.RemoveAtFromNormal(0);
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{3, 4, 5, 8}));
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{3, 4, 5, 7, 8}));
}

TEST_F(CardsInHandTest, EmptySlotsKeepTheOtherCardsInPlace) {
  useEmptySlots();
  CardsInHand hand;
  // The list has its full length from the start, unlike the closing-up mode, where a new hand is
  // empty.
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{0, 0, 0, 0, 0}));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(hand.AddToNormal(card(i)));
  // No entry is empty any more, so the card is refused.
  EXPECT_FALSE(hand.AddToNormal(card(5)));
  hand.AddToMagic(card(6));
  hand.Remove(card(1));  // placing the second card leaves its entry empty
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 0, 3, 4, 5}));
  // The all-cards list closes up in this mode too and holds no empty entries.
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 3, 4, 5, 7}));
  EXPECT_TRUE(hand.AddToNormal(card(5)));  // fills entry 2, not the end
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 6, 3, 4, 5}));
  hand.RemoveAtFromNormal(4);
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 6, 3, 4, 0}));
  hand.RemoveAtFromNormal(4);  // an empty entry: nothing more
  // Card 6 filled the second normal entry but was appended here: {1, 3, 4, 5, 7} became {1, 3, 4,
  // 5, 7, 6}, and then 5 was removed.
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 3, 4, 7, 6}));

  hand.ClearNormalCards();  // the magic card stays
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(slots(hand.ListAllCard()), std::vector<int>{7});
  // Gives Clear a normal card to remove beside the magic one; the five entries must remain
  // afterwards, all empty.
  hand.AddToNormal(card(0));
  hand.Clear();
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(hand.ListMagicCard().empty());
  EXPECT_TRUE(hand.ListAllCard().empty());
}

TEST_F(CardsInHandTest, ClearInClosingUpMode) {
  CardsInHand hand;
  hand.AddToNormal(card(0));
  hand.AddToNormal(card(1));
  hand.AddToMagic(card(2));
  hand.ClearNormalCards();
  // Here clearing leaves a list of length 0, not five empty entries.
  EXPECT_TRUE(hand.ListNormalCard().empty());
  EXPECT_EQ(slots(hand.ListAllCard()), std::vector<int>{3});
  hand.Clear();
  EXPECT_TRUE(hand.ListAllCard().empty());
}

TEST_F(CardsInHandTest, ChangeCardInNormal) {
  std::vector<std::string> errors;
  // The sink refers to the local errors, so it has to be replaced at the end of the test, before
  // that vector is gone.
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  CardsInHand hand;
  hand.AddToNormal(card(0));
  hand.AddToNormal(card(1));
  hand.AddToMagic(card(2));
  // Moves the clock on from 7, so the stamp of the incoming card differs from those given on
  // adding.
  GameData::g_fixGameLogicTime = Fix64(9);
  EXPECT_EQ(hand.ChangeCardInNormal(2, card(5)), nullptr);  // pos = number of entries
  EXPECT_EQ(hand.ChangeCardInNormal(-1, card(5)), nullptr);
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 2}));
  // Returns the card that was replaced, whose time in the hand goes back to zero.
  EXPECT_EQ(hand.ChangeCardInNormal(1, card(5)), card(1));
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 6}));
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 6, 3}));  // in the old card's place
  EXPECT_EQ(card(5)->InListTime(), Fix64(9));
  EXPECT_EQ(card(1)->InListTime(), Fix64::Zero);
  EXPECT_TRUE(errors.empty());

  // An old card missing from the all-cards list: logged, replaced in the normal list only.
  hand.m_listAllCard.erase(hand.m_listAllCard.begin());
  EXPECT_EQ(hand.ChangeCardInNormal(0, card(6)), card(0));
  EXPECT_EQ(errors, std::vector<std::string>{"out of all cards!"});
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{7, 6}));
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{6, 3}));
  LogTools::SetErrorSink({});
}

TEST_F(CardsInHandTest, ChangingAnEmptySlotPutsTheCardIntoTheHand) {
  useEmptySlots();
  CardsInHand hand;
  hand.AddToNormal(card(0));
  // Null here means that the entry was empty, not that the change failed, so the result alone does
  // not tell the two apart.
  EXPECT_EQ(hand.ChangeCardInNormal(3, card(4)), nullptr);
  EXPECT_EQ(slots(hand.ListNormalCard()), (std::vector<int>{1, 0, 0, 5, 0}));
  // With no old card whose place it could take, the new one is appended.
  EXPECT_EQ(slots(hand.ListAllCard()), (std::vector<int>{1, 5}));
}

TEST_F(CardsInHandTest, AHandNeedsTheGameMode) {
  // Undoes what SetUp did: the constructor needs the map to learn its removal mode.
  GameData::g_map = nullptr;
  EXPECT_THROW(CardsInHand(), LockStep::NullReferenceError);
}

class CardDataTest : public ::testing::Test {
 protected:
  // Fills both shared catalogues. Card 1 has a unit row and a second level with range effects;
  // card 2 has a range effect but no unit row.
  void SetUp() override {
    CardManager::Instance().Reset();
    UnitManager::Instance().Reset();
    CardManager::Instance().InitAsync(
        R"([[1,"Archer",1,1,1,3,0,"","",1,0,0,[[1,"[[],[],[]]",""],[2,"[[[17,75],[1,50],[17,150]],[],[]]",""]],""],
            [2,"Ghost",1,1,1,3,0,"","",1,0,0,[[1,"[[[17,75]],[],[]]",""]],""]])");
    UnitManager::Instance().InitAsync(
        R"([[1,"Archer","archer",1,"",150,100,1,100,0,[0,1,1,1],1,1,1,0,0,0,0,500,0,0,"",0,0,0,[]]])");
  }
  void TearDown() override {
    UnitManager::Instance().Reset();
    CardManager::Instance().Reset();
  }
};

TEST_F(CardDataTest, AttackRangeIsTheUnitsPlusTheLevelsRangeEffects) {
  const auto archer = CardManager::Instance().getCardById(1);
  EXPECT_EQ(CardData(1, archer, 1, 0).AttackDistance(), Fix64(2));  // 150 / 75
  // Two effects 17 of 75 and 150 (1 and 2 world units): 2 + 1 + 2.
  const CardData levelTwo(1, archer, 2, 0);
  // The effect [1,50] between the two of id 17 adds nothing to the range.
  EXPECT_EQ(levelTwo.AttackDistance(), Fix64(5));
  EXPECT_EQ(CardData(1, archer, 3, 0).AttackDistance(), Fix64(2));  // no such level
  // No unit row, or no card at all: 0.
  EXPECT_EQ(CardData(1, CardManager::Instance().getCardById(2), 1, 0).AttackDistance(), Fix64::Zero);
  // Card 2 above has a range effect worth 1, yet without a unit row the result is 0, not 1.
  EXPECT_EQ(CardData(1, nullptr, 1, 0).AttackDistance(), Fix64::Zero);
}

TEST_F(CardDataTest, LevelEffectAndDefaults) {
  const auto archer = CardManager::Instance().getCardById(1);
  // Arguments are slot id, card row, level and the id of the card it is played against.
  const CardData c(4, archer, 2, 77);
  EXPECT_EQ(c.SlotId(), 4);
  EXPECT_EQ(c.level(), 2);
  EXPECT_EQ(c.AgainstCardId(), 77);
  EXPECT_EQ(c.InListTime(), Fix64::Zero);
  EXPECT_TRUE(c.CanMove());
  EXPECT_EQ(c.battleUnitObject, nullptr);
  EXPECT_EQ(c.CardRelationData(), nullptr);
  EXPECT_EQ(c.AgainstCardDataInAI(), nullptr);
  EXPECT_TRUE(c.m_cardRelationList.empty());
  ASSERT_NE(c.getLevelEffect(), nullptr);
  // The three effects are level 2's own; level 1 comes before it in the row but has none to pass
  // on.
  EXPECT_EQ(c.getLevelEffect()->m_effectSelf.size(), 3u);
  // This compares pointers: the record hands out the effect held by the card row, not a copy.
  EXPECT_EQ(c.getLevelEffect(), archer->getLevelEffect(2)->levelEffect());
  // Level 0 has no entry, and the next record has no card; both give null and do not throw.
  EXPECT_EQ(CardData(4, archer, 0, 0).getLevelEffect(), nullptr);
  EXPECT_EQ(CardData(4, nullptr, 1, 0).getLevelEffect(), nullptr);
}

}  // namespace
}  // namespace HotFix_Common
