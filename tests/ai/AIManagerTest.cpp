// The computer players' tables: the bundled tables load and answer every
// look-up; the loose cell forms the tables allow are read; bad tables name
// the file, row and cell; unknown keys give none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/DefinitionTables.h"
#include "battle/defs/UnitManager.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {
namespace {

// One manager serves the whole test program, so what a test loads stays until a Reset; both
// fixtures begin with one.
AIManager& ai() { return AIManager::Instance(); }

std::vector<int> ids(const std::vector<AISelectCardPtr>& rows) {
  std::vector<int> v;
  for (const auto& r : rows) v.push_back(r->Id);
  return v;
}

// The four numbers of a counter row in the order the brace lists below use; all are int, so
// swapped ones would still compile.
struct Rule {
  int card, distance, position, type;
};
// A null list comes out empty, so a missing key looks the same as one without rows; checks for
// missing keys compare the pointer itself.
std::vector<Rule> rules(const std::vector<const AITroopChange_AgainstCard*>* list) {
  std::vector<Rule> v;
  if (list)
    for (const auto* r : *list) v.push_back({r->CardId, r->distance, r->position, r->type});
  return v;
}
bool operator==(const Rule& a, const Rule& b) {
  return a.card == b.card && a.distance == b.distance && a.position == b.position && a.type == b.type;
}

class BundledTables : public ::testing::Test {
 protected:
  // Loaded once for the suite because its tests only read; one that changed the tables would
  // affect those run after it.
  static void SetUpTestSuite() {
    ai().Reset();
    ai().Init();
  }
};

TEST_F(BundledTables, LoadWithTheCardsTheyNeed) {
  ASSERT_TRUE(ai().Inited());
  EXPECT_TRUE(CardManager::Instance().Inited()) << "the placement rows look their cards up";
  const auto tables = ai().tables();
  // Pins the size of the bundled placement table; adding or dropping a row means changing this
  // number too.
  EXPECT_EQ(tables->m_listAI.size(), 35u);
  for (int type : {0, 1, 2}) EXPECT_TRUE(tables->m_dictAISelectCard.count(type)) << type;
  // Every card a computer may hold, except the heroes, has a placement row;
  // the guided battle's own cards are dealt by its script, never chosen.
  const std::set<int> guided{3, 5, 615, 626, 628, 634, 638};
  for (const auto& card : CardManager::Instance().list()) {
    if (card->m_cardType == CardType::Hero || guided.contains(card->m_nCardId)) continue;
    EXPECT_NE(ai().getAIById(card->m_nCardId), nullptr) << card->m_nCardId;
  }
  // Every difficulty group answers every human race for every computer race.
  for (int group : {1, 2, 3}) {
    const auto changes = ai().getGroupTroopChange(group);
    ASSERT_NE(changes, nullptr) << group;
    for (int human : {1, 2, 3})
      for (int computer : {1, 2, 3}) {
        ASSERT_TRUE(changes->count(human)) << group << " " << human;
        EXPECT_FALSE(changes->at(human).RaceList.at(computer).CardList.empty()) << group << human << computer;
      }
  }
  // Every race has rules of its own in the behaviour type the samples use.
  for (RaceType race : {RaceType::Human, RaceType::Orc, RaceType::Demon}) {
    int own = 0;
    // The list also holds rows that other races get, so its size proves nothing; adding the
    // comparison as 0 or 1 counts just the race's own.
    for (const auto& row : ai().getAISelectCard(1, race)) own += row->raceType == race;
    EXPECT_GT(own, 0) << static_cast<int>(race);
  }
}

TEST_F(BundledTables, PlacementRowsByCardIdInEveryForm) {
  // 101: the rule list as text; 103: as an array; 301: as an array of texts.
  for (int card : {101, 103, 301}) {
    const AIBasePtr row = ai().getAIById(card);
    ASSERT_NE(row, nullptr) << card;
    EXPECT_EQ(row->m_cardBase, CardManager::Instance().getCardById(card));
    ASSERT_NE(row->m_unitBase, nullptr);
    EXPECT_EQ(row->m_unitBase->m_id, card);
    ASSERT_EQ(row->m_aiTargetList.size(), 2u) << card;
    const AITargetBase& first = row->m_aiTargetList[0];
    EXPECT_EQ(first.m_nTarget, TargetType::Enemy);
    EXPECT_EQ(first.m_nTargetArmor, 3);
    EXPECT_TRUE(first.m_nTargetUnit.empty()) << "\"\" is no groups";
    EXPECT_EQ(first.m_targetDistance, AITargetDistance::Body_Width);
    EXPECT_EQ(first.m_nPosition, AITargetPositionType::Max_Enemy);
    const AITargetBase& second = row->m_aiTargetList[1];
    EXPECT_EQ(second.m_nTargetState, AITargetState::Hero);
    // The outer list holds groups, the inner ones ids. One group of three puts the heroes on a
    // par; row 612 below puts 3001 and 3003 ahead of 3002, since placement tries the groups in
    // order until one finds units.
    EXPECT_EQ(second.m_nTargetUnit, (std::vector<std::vector<int>>{{3001, 3002, 3003}}));
  }
  EXPECT_EQ(ai().getAIById(612)->m_aiTargetList[0].m_nTargetUnit,
            (std::vector<std::vector<int>>{{3001, 3003}, {3002}}));
  EXPECT_TRUE(ai().getAIById(204)->m_aiTargetList[0].m_nTargetUnit.empty()) << "\"[]\" is no groups";
  EXPECT_EQ(ai().getAIById(3001), nullptr) << "heroes are not placed";
  EXPECT_EQ(ai().getAIById(0), nullptr);
}

TEST_F(BundledTables, SelectionRulesByBehaviourTypeAndRace) {
  // The two type 1 lists share eight rows and differ in one, 107 for the Orc and 106 for the
  // Human.
  EXPECT_EQ(ids(ai().getAISelectCard(1, RaceType::Orc)),
            (std::vector<int>{101, 102, 103, 104, 105, 107, 109, 110, 111}));
  EXPECT_EQ(ids(ai().getAISelectCard(1, RaceType::Human)),
            (std::vector<int>{101, 102, 103, 104, 105, 106, 109, 110, 111}));
  EXPECT_EQ(ids(ai().getAISelectCard(2, RaceType::Demon)), (std::vector<int>{201, 202, 203, 204, 205, 207}));
  // A type without rows of its own falls back on type 0.
  EXPECT_EQ(ids(ai().getAISelectCard(42, RaceType::Demon)), (std::vector<int>{1, 2, 3}));
  // Each call hands out a new list.
  auto rows = ai().getAISelectCard(1, RaceType::Orc);
  rows.clear();
  EXPECT_EQ(ai().getAISelectCard(1, RaceType::Orc).size(), 9u);
}

TEST_F(BundledTables, SelectionCellsInTheirLooseForms) {
  // Reads the dictionary directly, past the race filter of getAISelectCard. It works because the
  // bundled rows looked up here have their type as the hundreds of their id: 206 / 100 is 2, 109 /
  // 100 is 1.
  const auto find = [](int id) {
    for (const auto& row : ai().tables()->m_dictAISelectCard.at(id / 100))
      if (row->Id == id) return row;
    return AISelectCardPtr();
  };
  const auto hold = find(101);
  EXPECT_TRUE(hold->HoldsBack());
  // Conditions as text, ids as text with a zero left out, orders as text.
  const auto ranged = find(103);
  ASSERT_EQ(ranged->aISelectConditions.size(), 2u);
  EXPECT_EQ(ranged->aISelectConditions[1].PointSign, AISelectSign::GreaterEqual);
  EXPECT_EQ(ranged->aISelectConditions[1].Point, Fix64(4));
  EXPECT_EQ(ranged->CardIds, (std::vector<int>{102, 202, 302}));
  // The same three ids as CardIds in another order, so neither list may be sorted or filled from
  // the other.
  EXPECT_EQ(ranged->Orders, (std::vector<int>{202, 102, 302}));
  EXPECT_EQ(ranged->CardCatalog, 0x4000);
  EXPECT_EQ(ranged->ChangeCard, 1);
  EXPECT_FALSE(ranged->HoldsBack());
  // "" and "[]" are empty lists.
  const auto cheap = find(104);
  EXPECT_TRUE(cheap->CardIds.empty());
  EXPECT_TRUE(cheap->Orders.empty());
  EXPECT_EQ(cheap->aISelectConditions[0].Type, AIIncludeType::OnlyNotInTarget);
  // A list of ids given as text of texts.
  EXPECT_EQ(find(109)->CardIds, (std::vector<int>{305, 402, 404, 406, 644}));
  const auto frozen = find(205);
  ASSERT_EQ(frozen->aISelectConditions[0].Effects.size(), 1u);
  EXPECT_EQ(frozen->aISelectConditions[0].Effects[0].EffectSign, AIEffectSign::Exists);
  EXPECT_EQ(frozen->aISelectConditions[0].Effects[0].EffectId, 3);
  EXPECT_EQ(find(206)->aISelectConditions[0].Number, Fix64(1)) << "a bound given as text";
  EXPECT_EQ(find(107)->raceType, RaceType::Orc);
  EXPECT_EQ(find(102)->Position, 1);
  EXPECT_EQ(find(102)->Energy, 3);
}

TEST_F(BundledTables, CountersByGroupRaceAndCard) {
  const auto group1 = ai().getGroupTroopChange(1);
  ASSERT_NE(group1, nullptr);
  // Against a human Footman (101), an orc computer answers with its Spear
  // Thrower at attack distance on the fewest enemies, moving or placing.
  const AITroopChange& againstHumans = group1->at(1);
  EXPECT_EQ(againstHumans.m_RaceType, RaceType::Human);
  EXPECT_EQ(rules(againstHumans.getAgainstCardList(RaceType::Orc, 101)), (std::vector<Rule>{{202, 2, 8, 1}}));
  // Harder groups know more answers; group 2 writes its rows as text.
  EXPECT_EQ(rules(ai().getGroupTroopChange(2)->at(1).getAgainstCardList(RaceType::Orc, 101)),
            (std::vector<Rule>{{202, 2, 8, 1}, {501, 0, 2, 3}}));
  EXPECT_EQ(rules(ai().getGroupTroopChange(3)->at(3).getAgainstCardList(RaceType::Human, 402)),
            (std::vector<Rule>{{605, 2, 4, 3}, {102, 2, 10, 1}}));
  // Unknown keys at any level give none.
  EXPECT_EQ(againstHumans.getAgainstCardList(RaceType::Orc, 999), nullptr);
  EXPECT_EQ(againstHumans.getAgainstCardList(RaceType::None, 101), nullptr);
  EXPECT_EQ(ai().getGroupTroopChange(0), nullptr);
  EXPECT_EQ(ai().getGroupTroopChange(4), nullptr);
}

TEST_F(BundledTables, RelationsById) {
  const AICardRelationPtr orcs = ai().getCardRelation(2);
  ASSERT_NE(orcs, nullptr);
  ASSERT_EQ(orcs->CardRelationList.size(), 3u);
  const AICardRelation_Card& last = orcs->CardRelationList[2];  // given as text
  EXPECT_EQ(last.CardId, 623);
  EXPECT_EQ(last.RelationCardId, 202);
  EXPECT_EQ(last.distance, 2);
  EXPECT_EQ(last.position, 8);
  EXPECT_EQ(ai().getCardRelation(0), nullptr);
  EXPECT_EQ(ai().getCardRelation(99), nullptr);
}

// ---- tables given as text ----

const char* kCards = R"([[1, 0, [], 0, 0, [], [], 0, 0, 0, 0, "a"], [3, 1, [], 0, 0, [], [], 0, 0, 0, 2, "b"]])";
const char* kPlace = R"([[101, "Footman", "[]"]])";
// Keys from the outside in: group 1, human race 1, computer race 2, card 101. JSON keys are
// strings, so each has to be read as a number.
const char* kTroop = R"({"1": {"1": {"2": {"101": [[201, 1, 2, 3]]}}}})";
const char* kRelation = R"({"5": [[1, 2, 3, 4]]})";

class TextTables : public ::testing::Test {
 protected:
  // InitFromTexts takes just the four AI tables, and placement rows look their cards up, so the
  // definitions are loaded first. The Reset makes Inited() false at the start, which the failure
  // tests count on.
  void SetUp() override {
    LoadDefinitionTables();
    ai().Reset();
  }
  // Keeps these small tables from reaching whatever test runs next.
  void TearDown() override { ai().Reset(); }
};

TEST_F(TextTables, WithoutTypeZeroAnUnknownTypeHasNoRules) {
  ai().InitFromTexts(kCards, kPlace, kTroop, kRelation);
  EXPECT_TRUE(ai().getAISelectCard(2, RaceType::Human).empty());
  EXPECT_EQ(ids(ai().getAISelectCard(3, RaceType::Orc)), (std::vector<int>{1}));
  EXPECT_TRUE(ai().getAISelectCard(3, RaceType::Human).empty()) << "no fallback when the type has rows";
  EXPECT_TRUE(ai().getAIById(101)->m_aiTargetList.empty());
}

TEST_F(TextTables, CardIdsLeaveZerosOutAndTheFirstPlacementRowWins) {
  // Cell 5 holds the card ids. In the first row the 0 drops out of [0, 601]; in the second, -1
  // given as text is what makes the row hold back.
  ai().InitFromTexts(
      R"([[0, 7, "", 0, 0, [0, 601], "", 0, 0, 0, 0, ""], [0, 8, "[]", 0, 0, ["-1"], [], 0, 0, 0, 0, ""]])",
      R"([[101, "first", "[]"], [101, "second", "[]"]])", "{}", "{}");
  const auto rows = ai().getAISelectCard(0, RaceType::None);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->CardIds, (std::vector<int>{601}));
  EXPECT_FALSE(rows[0]->HoldsBack());
  EXPECT_TRUE(rows[1]->HoldsBack());
  EXPECT_EQ(ai().getAIById(101)->m_sCardName, "first");
  EXPECT_EQ(ai().getGroupTroopChange(1), nullptr);
}

TEST_F(TextTables, ConditionKeysLeaveTypeAndSideOut) {
  // Traced for the first condition: range 2 becomes InVision, then 128, 64, 101, 1.5 and 4 follow,
  // then the pairs (1, 8) and (0, 2) as 8_Exists and 2_NotExists. Cells 6 and 8 are left out. The
  // second condition differs from it in cells 0, 1 and 6, the third in cell 9, where 5 replaces 4.
  ai().InitFromTexts(R"([[0, 1, [[0, 1, 2, 128, 64, 101, 2, 1.5, 3, 4, 1, 8, 0, 2],
                                  [2, 2, 2, 128, 64, 101, 1, 1.5, 3, 4, 1, 8, 0, 2],
                                  [0, 1, 2, 128, 64, 101, 2, 1.5, 3, 5, 1, 8, 0, 2],
                                  [0, 1, 9, 0, 0, 0, 0, 0, 0, 0]],
                              0, 0, [], [], 0, 0, 0, 0, ""]])",
                     "[]", "{}", "{}");
  // The list is a temporary, but the row stays alive in the loaded tables, so the reference holds
  // until the next Reset or load.
  const auto& c = ai().getAISelectCard(0, RaceType::None).at(0)->aISelectConditions;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].Key(), "_InVision_128_64_101_1.5_4_8_Exists_2_NotExists");
  EXPECT_EQ(c[1].Key(), c[0].Key()) << "type, side and the number sign are not in the key";
  EXPECT_NE(c[2].Key(), c[0].Key());
  EXPECT_EQ(c[3].Key(), "_9_0_0_0_0_0") << "a range without a name keeps its number";
  EXPECT_EQ(c[0].Side, AISelectSide::Friend);
  EXPECT_EQ(c[1].Side, AISelectSide::Enemy);
}

// One spoiled text and where the error must point. The cell is a path of zero-based indexes joined
// by slashes, running on into texts that are parsed themselves: 2/0/4/0/1 is cell 2, rule 0, its
// cell 4, group 0, id 1. In the tables that are objects the path starts with quoted keys.
struct BadTable {
  const char* what;
  const char* cards = "[]";
  const char* place = "[]";
  const char* troop = "{}";
  const char* relation = "{}";
  std::string file;
  // -1 where no row can be named: the text as a whole is bad, or the table is keyed and not a
  // list.
  int row;
  std::string cell;
};

TEST_F(TextTables, BadTablesNameFileRowAndCell) {
  const std::string C(AIManager::kSelectCardTable), P(AIManager::kPlaceTable), T(AIManager::kTroopChangeTable),
      R(AIManager::kRelationTable);
  // A row or rule that is too short is reported at the first index it lacks: [0, 1, []] has cells
  // 0 to 2, so the error names 3. Half an effect pair is reported at 10, the cell of the half that
  // is there.
  const std::vector<BadTable> cases = {
      {"truncated", "[[0, 1, [], 0", "[]", "{}", "{}", C, -1, ""},
      {"not a list of rows", R"({"0": []})", "[]", "{}", "{}", C, -1, ""},
      {"short row", "[[0, 1, []]]", "[]", "{}", "{}", C, 0, "3"},
      {"energy is a word", R"([[0, 1, [], 0, 0, [], [], 0, 0, "x", 0, ""]])", "[]", "{}", "{}", C, 0, "9"},
      {"decimal id", "[[0, 1, [], 0, 0, [1.5], [], 0, 0, 0, 0, \"\"]]", "[]", "{}", "{}", C, 0, "5/0"},
      {"bad condition cell", R"([[0, 1, [[0, 2, "a"]], 0, 0, [], [], 0, 0, 0, 0, ""]])", "[]", "{}", "{}", C, 0,
       "2/0/2"},
      {"half an effect pair", R"([[0, 1, [[0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1]], 0, 0, [], [], 0, 0, 0, 0, ""]])", "[]",
       "{}", "{}", C, 0, "2/0/10"},
      {"broken condition text", R"([[0, 1, "[[0, 2", 0, 0, [], [], 0, 0, 0, 0, ""]])", "[]", "{}", "{}", C, 0, "2"},
      {"a bound is a list", R"([[0, 1, [[0, 2, 1, 0, 0, 0, 2, [1], 0, 0]], 0, 0, [], [], 0, 0, 0, 0, ""]])", "[]", "{}",
       "{}", C, 0, "2/0/7"},
      {"unknown card", "[]", R"([[9999, "nobody", "[]"]])", "{}", "{}", P, 0, "0"},
      {"broken rule list", "[]", R"([[101, "Footman", "[[1, 2"]])", "{}", "{}", P, 0, "2"},
      {"short rule", "[]", R"([[101, "Footman", "[[1, 2, 0]]"]])", "{}", "{}", P, 0, "2/0/3"},
      {"bad id group", "[]", R"([[101, "Footman", [[1, 2, 0, 0, "[[1, \"x\"]]", 0, 0]]]])", "{}", "{}", P, 0,
       "2/0/4/0/1"},
      {"name is a list", "[]", R"([[101, [], "[]"]])", "{}", "{}", P, 0, "1"},
      {"troop not an object", "[]", "[]", "[]", "{}", T, -1, ""},
      {"troop key not a number", "[]", "[]", R"({"one": {}})", "{}", T, -1, "\"one\""},
      {"troop race key", "[]", "[]", R"({"1": {"1": {"x": {}}}})", "{}", T, -1, "\"1\"/\"1\"/\"x\""},
      {"troop rows not a list", "[]", "[]", R"({"1": {"1": {"2": {"101": 5}}}})", "{}", T, -1,
       "\"1\"/\"1\"/\"2\"/\"101\""},
      {"troop row cell", "[]", "[]", R"({"1": {"1": {"2": {"101": [[201, 1, "far", 3]]}}}})", "{}", T, -1,
       "\"1\"/\"1\"/\"2\"/\"101\"/0/2"},
      {"troop short row", "[]", "[]", R"({"1": {"1": {"2": {"101": [[201]]}}}})", "{}", T, -1,
       "\"1\"/\"1\"/\"2\"/\"101\"/0/1"},
      {"relation key", "[]", "[]", "{}", R"({"5x": []})", R, -1, "\"5x\""},
      {"relation short row", "[]", "[]", "{}", R"({"5": [[1, 2, 3]]})", R, -1, "\"5\"/0/3"},
      {"relation truncated", "[]", "[]", "{}", R"({"5": [[1, 2, 3)", R, -1, ""},
  };
  for (const BadTable& c : cases) {
    try {
      ai().InitFromTexts(c.cards, c.place, c.troop, c.relation);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const TableError& e) {
      EXPECT_EQ(e.file(), c.file) << c.what << ": " << e.what();
      EXPECT_EQ(e.row(), c.row) << c.what << ": " << e.what();
      EXPECT_EQ(e.cell(), c.cell) << c.what << ": " << e.what();
      // Holds because the cases before it failed too, starting from a reset manager; one that
      // loaded by mistake would show up here in the later cases as well.
      EXPECT_FALSE(ai().Inited()) << c.what;
    }
  }
}

TEST_F(TextTables, AFailedLoadKeepsWhatWasLoaded) {
  ai().InitFromTexts(kCards, kPlace, kTroop, kRelation);
  const auto before = ai().tables();
  // Three texts are good and just the relation rows are not a list; none of the new tables may
  // take effect on account of the one bad one.
  EXPECT_THROW(ai().InitFromTexts(kCards, kPlace, kTroop, "{\"5\": 1}"), TableError);
  EXPECT_TRUE(ai().Inited());
  // The same object as before, since the good texts are the same and equal contents would prove
  // nothing.
  EXPECT_EQ(ai().tables(), before);
  EXPECT_NE(ai().getCardRelation(5), nullptr);
}

TEST_F(TextTables, AMissingTableFileIsNamed) {
  // A resource root with the definition tables and three of the four.
  const auto root = std::filesystem::temp_directory_path() / "ostrelle-ai-missing";
  // Clears what a broken-off run may have left; copy_file fails on a target that already exists.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "res" / "json");
  // Fetched before the switch, as it is both the source of the copies and the root to put back.
  const auto bundled = SimpleLoader::ResourceRoot();
  for (const char* table :
       {"basic_cards.json", "basic_cards_unit.json", "basic_ai_card.json", "basic_ai.json", "basic_ai_relation.json"})
    std::filesystem::copy_file(bundled / "res" / "json" / table, root / "res" / "json" / table);
  SimpleLoader::SetResourceRoot(root);
  try {
    ai().Init();
    ADD_FAILURE() << "loaded without the counter table";
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), AIManager::kTroopChangeTable) << e.what();
  }
  EXPECT_FALSE(ai().Inited());
  // The root is shared by the whole program and TearDown doesn't restore it, so later loads need
  // it put back here before the folder goes.
  SimpleLoader::SetResourceRoot(bundled);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace HotFix_Common
