// The card catalogue: catalogue order, look-ups, random draws after a fixed
// seed (against fixed ids: both compilers share one standard library, so only
// a fixed expectation catches an ordering fault), reloads and bad tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/defs/CardManager.h"
#include "fixedpoint/SRandom.h"

namespace HotFix_Common {
namespace {

using LockStep::SRandom;

// Builds one valid row of 14 cells, 0 to 13. The arguments land in cells 0, 2, 4, 5, 9 and 10, and
// the name is "c" plus the id. The level list goes into cell 12 as a single nested cell.
std::string cardRow(int id, int type, int race, int cost, int inList, int catalog) {
  Json row = Json::array({id, "c" + std::to_string(id), type, 1, race, cost, 0, "", "", inList, catalog, 0});
  row.push_back(Json::parse(R"([[1,"[[],[],[]]",""]])"));
  row.push_back("");
  return row.dump();
}

// The rows joined into a table text (appended: gcc 12 misreads "[" + string at -O3).
std::string tableOf(const std::vector<std::string>& rows) {
  // No rows give "[]", a valid table without cards, which the test for draws with nothing eligible
  // relies on.
  std::string t = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) t += ',';
    t += rows[i];
  }
  t += ']';
  return t;
}

// id, type, race, cost, listed, catalogue, in table order.
const std::string kTable = tableOf({cardRow(11, 1, 1, 3, 1, 0), cardRow(12, 1, 2, 1, 1, 1), cardRow(13, 1, 3, 3, 1, 3),
                                    cardRow(21, 2, 1, 4, 1, 1), cardRow(31, 3, 0, 2, 1, 2), cardRow(32, 3, 2, 2, 0, 0),
                                    cardRow(41, 4, 1, 0, 1, 0), cardRow(14, 1, 1, 3, 1, 1), cardRow(22, 2, 2, 2, 1, 0),
                                    cardRow(15, 1, 0, 5, 1, 0)});

std::vector<int> ids(const std::vector<CardBasePtr>& cards) {
  std::vector<int> v;
  for (const auto& c : cards) v.push_back(c->m_nCardId);
  return v;
}

// The catalogue is one instance shared by the whole test program, so it is reset on both sides of
// each test; otherwise cards of one test would show up in the next.
class CardManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cards().Reset();
    // The rows can be used as soon as this call returns. The second argument is the name that a
    // TableError gives as its file.
    cards().InitAsync(kTable, "Json/test_cards.json");
  }
  void TearDown() override { cards().Reset(); }
  static CardManager& cards() { return CardManager::Instance(); }
};

TEST_F(CardManagerTest, OrderIsSoldiersMagicBuildingsHeroesEachByCost) {
  EXPECT_TRUE(cards().Inited());
  // Equal costs (11, 13, 14) keep table order.
  EXPECT_EQ(ids(cards().list()), (std::vector<int>{12, 11, 13, 14, 15, 31, 32, 22, 21, 41}));
  EXPECT_EQ(ids(cards().list_sort()[0]), (std::vector<int>{12, 11, 13, 14, 15}));
  // The groups are indexed by type minus 1, so buildings (type 2) are in [1] and magic (type 3) in
  // [2], although the full list puts magic ahead of buildings. Cost counts only within a group:
  // hero 41 costs 0 and still comes last.
  EXPECT_EQ(ids(cards().list_sort()[1]), (std::vector<int>{22, 21}));
  EXPECT_EQ(ids(cards().list_sort()[2]), (std::vector<int>{31, 32}));
  EXPECT_EQ(ids(cards().list_sort()[3]), (std::vector<int>{41}));
}

TEST_F(CardManagerTest, ManyEqualCostsKeepTableOrder) {
  // Enough cards that an unstable sort would reorder equal costs.
  std::vector<std::string> table;
  std::vector<std::pair<int, int>> rows;  // cost, id
  for (int i = 0; i < 60; ++i) {
    const int id = 100 + i;
    // Since 7 % 4 is 3, the costs run 0, 3, 2, 1 and repeat: 15 cards of each cost, with no two
    // neighbours alike.
    const int cost = (i * 7) % 4;
    rows.emplace_back(cost, id);
    table.push_back(cardRow(id, 1, 0, cost, 1, 0));
  }
  cards().InitAsync(tableOf(table));
  // One pass over the table rows per cost gives the stable order without calling a sort. All cards
  // are soldiers, so this one group is the whole list.
  std::vector<int> expected;
  for (int cost = 0; cost < 4; ++cost)
    for (const auto& [c, id] : rows)
      if (c == cost) expected.push_back(id);
  EXPECT_EQ(ids(cards().list()), expected);
}

TEST_F(CardManagerTest, LookUpById) {
  ASSERT_NE(cards().getCardById(22), nullptr);
  EXPECT_EQ(cards().getCardById(22)->cardName(), "c22");
  EXPECT_EQ(cards().getCardById(22)->cardType(), CardType::Building);
  // An unknown id gives null and does not throw.
  EXPECT_EQ(cards().getCardById(99), nullptr);
  EXPECT_EQ(cards().getCardById(0), nullptr);
}

TEST_F(CardManagerTest, FilteredDrawsAfterAFixedSeed) {
  // The expected ids depend on the generator state left by the draws before them, so adding,
  // removing or moving a draw changes what the later ones give.
  SRandom::seed(1);
  const auto draw = [](MakeUnitRace race, MakeUnitCardType type, int catalog, int lo, int hi) {
    // Arguments are race, type, catalogue mask and the lowest and highest cost, both included. A
    // mask of 0 filters nothing, and 0 to 99 covers every cost in the table. No match comes back
    // as null, turned into 0 here, an id no row uses.
    const CardBasePtr c = cards().GetRandomCard(race, type, catalog, lo, hi);
    return c ? c->m_nCardId : 0;
  };
  // Unlisted 32 never comes; heroes do when the type is not filtered.
  EXPECT_EQ(draw(MakeUnitRace::All, MakeUnitCardType::None, 0, 0, 99), 41);
  // Orc or neutral: 12, 15, 31, 22.
  EXPECT_EQ(draw(MakeUnitRace::Orc, MakeUnitCardType::None, 0, 0, 99), 31);
  // Buildings, magic, and (type value 4) heroes: 31, 22, 21, 41.
  EXPECT_EQ(draw(MakeUnitRace::All, MakeUnitCardType::BuildingOrMagic, 0, 0, 99), 22);
  // Every bit of the catalogue mask: 12, 13, 14, 21.
  EXPECT_EQ(draw(MakeUnitRace::All, MakeUnitCardType::None, 1, 0, 99), 21);
  // Cost 2 to 3: 11, 13, 14, 31, 22.
  EXPECT_EQ(draw(MakeUnitRace::All, MakeUnitCardType::None, 0, 2, 3), 31);
  // One candidate: it, with one generator step.
  const auto before = SRandom::randSeed;
  // Mask 2 lets through 13 (catalogue 3) and 31 (catalogue 2); the soldier filter then drops 31.
  EXPECT_EQ(draw(MakeUnitRace::Demon, MakeUnitCardType::Solider, 2, 0, 99), 13);
  // A draw with a single candidate must still advance the generator, or all later draws from the
  // same seed would shift.
  EXPECT_NE(SRandom::randSeed, before);
  // None: no step.
  const auto after = SRandom::randSeed;
  // The dearest card costs 5, so nothing falls between 10 and 20.
  EXPECT_EQ(draw(MakeUnitRace::All, MakeUnitCardType::None, 0, 10, 20), 0);
  // The two buildings, 21 and 22, are of other races and neither is neutral.
  EXPECT_EQ(draw(MakeUnitRace::Demon, MakeUnitCardType::Building, 0, 0, 99), 0);
  EXPECT_EQ(SRandom::randSeed, after);
}

TEST_F(CardManagerTest, FilterKindsOverManyDraws) {
  SRandom::seed(7);
  std::map<int, int> seen;
  for (int i = 0; i < 400; ++i) ++seen[cards().GetRandomCard(MakeUnitRace::All, MakeUnitCardType::BuildingOrMagic, 0, 0, 99)->m_nCardId];
  EXPECT_EQ(seen.size(), 4u);  // 31, 22, 21, 41: never a soldier
  // The size is checked before this loop because seen[id] inserts a missing id with count 0 and
  // would enlarge the map.
  for (int id : {31, 22, 21, 41}) EXPECT_GT(seen[id], 0) << id;
  seen.clear();
  for (int i = 0; i < 400; ++i) ++seen[cards().GetRandomCard(MakeUnitRace::Orc, MakeUnitCardType::None, 0, 0, 99)->m_nCardId];
  for (const auto& [id, n] : seen) {
    // Neutral cards pass a race filter along with those of the race asked for.
    const RaceType race = cards().getCardById(id)->cardRace();
    EXPECT_TRUE(race == RaceType::Orc || race == RaceType::None) << id;
  }
}

TEST_F(CardManagerTest, UnfilteredDrawSkipsTheFirstCardAndHeroes) {
  SRandom::seed(1);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(cards().GetRandomCard()->m_nCardId);
  // 11 is the first row of the table and does come up, so the card left out is the first of the
  // ordered list, 12.
  EXPECT_EQ(got, (std::vector<int>{21, 13, 14, 11, 14}));
  SRandom::seed(3);
  for (int i = 0; i < 300; ++i) {
    const int id = cards().GetRandomCard()->m_nCardId;
    EXPECT_NE(id, 12);
    EXPECT_NE(id, 41);
  }
}

TEST_F(CardManagerTest, UnfilteredDrawWithNothingEligibleReturnsNoneWithoutDrawing) {
  SRandom::seed(5);
  const auto before = SRandom::randSeed;
  // Three ways to have nothing eligible: no cards at all, a single card that is the skipped first
  // one, and that card followed by a hero.
  for (const std::string& table :
       {tableOf({}), tableOf({cardRow(1, 1, 0, 1, 1, 0)}), tableOf({cardRow(1, 1, 0, 1, 1, 0), cardRow(2, 4, 0, 0, 1, 0)})}) {
    cards().InitAsync(table);
    EXPECT_EQ(cards().GetRandomCard(), nullptr) << table;
  }
  EXPECT_EQ(SRandom::randSeed, before);
}

TEST_F(CardManagerTest, FailedReloadKeepsTheCatalogue) {
  const CardBasePtr held = cards().getCardById(13);
  const auto oldList = ids(cards().list());
  // The last table has a valid row 50 ahead of row 51 with the bad type 5. Finding no card 50
  // afterwards shows that rows read before the error do not reach the catalogue.
  for (const std::string& bad : {std::string("[1,"), std::string("not json"), std::string("{}"),
                                tableOf({cardRow(50, 1, 0, 1, 1, 0), cardRow(51, 5, 0, 1, 1, 0)})}) {
    EXPECT_THROW(cards().InitAsync(bad), TableError) << bad;
    EXPECT_TRUE(cards().Inited());
    EXPECT_EQ(ids(cards().list()), oldList);
    EXPECT_EQ(cards().getCardById(50), nullptr);
  }
  // A row somebody holds outlives a successful reload too.
  cards().InitAsync(tableOf({cardRow(60, 1, 0, 1, 1, 0)}));
  EXPECT_EQ(cards().getCardById(13), nullptr);
  EXPECT_EQ(held->cardName(), "c13");
}

TEST_F(CardManagerTest, FailedFirstLoadLeavesItNotLoaded) {
  // SetUp has already loaded a table, and a failed load keeps what was there, so without this
  // reset Inited would stay true.
  cards().Reset();
  EXPECT_THROW(cards().InitAsync("[[1]]"), TableError);
  EXPECT_FALSE(cards().Inited());
  EXPECT_TRUE(cards().list().empty());
}

// Returns the error of a load that has to fail. ADD_FAILURE is used because gtest's fatal
// assertions work only in functions returning void; the blank error after it lets the caller go
// on.
TableError loadError(const std::string& table) {
  try {
    CardManager::Instance().InitAsync(table, "Json/basic_cards.json");
  } catch (const TableError& e) {
    return e;
  }
  ADD_FAILURE() << "loaded: " << table;
  return TableError(TableWhere{}, "");
}

TEST_F(CardManagerTest, BadRowsNameRowAndCell) {
  // Rows count from 0, so a bad row placed after this good one is row 1.
  const std::string good = cardRow(1, 1, 0, 1, 1, 0);
  struct Case {
    std::string table;
    int row;
    // A path of indexes from the row inwards, going on through nested text. "12/0/1/0/0/1" is cell
    // 12, level entry 0, its effect at 1, part 0, unit effect 0, and there the missing value 1. It
    // is empty when the row itself is no list.
    std::string cell;
  } cases[] = {
      {tableOf({good, R"([2,"x",1])"}), 1, "3"},                                        // too short
      {tableOf({good, R"([3,"x",6,1,0,1,0,"","",1,0,0,[],""])"}), 1, "2"},              // type outside 1 to 4
      {tableOf({good, R"([4,"x","1",1,0,1,0,"","",1,0,0,[],""])"}), 1, "2"},            // wrong type
      {"[[5,\"x\",1,1,0,1,0,\"\",\"\",1,0,0,\"[[1,\",\"\"]]", 0, "12"},                     // nested text not JSON
      {"[[6,\"x\",1,1,0,1,0,\"\",\"\",1,0,0,[[1,\"[[[1]],[],[]]\",\"\"]],\"\"]]", 0, "12/0/1/0/0/1"},
      {"[[7,\"x\",1,1,0,1,0,\"\",\"\",1,0,0,[[1,\"[[],[],[]]\"]],\"\"]]", 0, "12/0/2"},     // level entry short
      {"[[8,\"x\",1,1,0,1,0,\"\",\"\",1,0,0,[],\"\"], 9]", 1, ""},                          // row not a list
  };
  for (const auto& c : cases) {
    const TableError e = loadError(c.table);
    EXPECT_EQ(e.file(), "Json/basic_cards.json") << c.table;
    EXPECT_EQ(e.row(), c.row) << e.what();
    EXPECT_EQ(e.cell(), c.cell) << e.what();
  }
}

TEST_F(CardManagerTest, LongerRowsAndUnknownEnumsLoad) {
  cards().InitAsync("[[1,\"x\",1,1,9,1,0,\"\",\"\",2,0,0,[],\"\",\"extra\",42]]");
  const CardBasePtr c = cards().getCardById(1);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->cardInList());  // only exactly 1 lists a card
  // An unknown race keeps its number, whereas a card type outside 1 to 4 fails the load.
  EXPECT_EQ(static_cast<int>(c->cardRace()), 9);
  EXPECT_TRUE(c->cardLevelList().empty());
}

TEST_F(CardManagerTest, InitReadsTheTableFromTheResourceRoot) {
  // Drops the table from SetUp, so that being loaded afterwards can only come from Init.
  cards().Reset();
  cards().Init();  // the bundled data/ under OSTRELLE_DATA
  EXPECT_TRUE(cards().Inited());
  EXPECT_NE(cards().getCardById(101), nullptr);
}

}  // namespace
}  // namespace HotFix_Common
