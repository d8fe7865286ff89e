// Creations that lead back to themselves: a unit table in which creating a
// unit makes a unit of its own id again is refused when it loads, naming the
// row and the cell; a chain the table cannot show (random draws) is cut at a
// nesting depth in the battle, and the cut is logged.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {
namespace {

// A soldier row whose second skill fires when the unit is created
// (trigger 4) and makes `makes` at once (a rule on the caster itself, hit
// time 0), as the militia captain's call does. `type` 1 is a soldier,
// `trigger` 4 on creation.
Json unitRow(int id, const std::string& makes, int type = 1, int trigger = 4) {
  std::string row = R"([ID, "Unit", "unit", TYPE, "slash", 80, 700, 1.0, 150, 0, [0, 95, 32, 32], 1, 1, 1, 2, 0, 0, 1,
    600, 40, 0, "", 128, 0, 0,
    [[1, "Strike", 1, 2, "", 1.0, "", 0, 0, 0, 0, 0,
      [[1, 2, 0.4, 0, "", [[1, -50]], [], 0, 0, "", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 0, 0, "null"]]],
     [2, "Call", 3, TRIGGER, "", 0.5, "", 0, 0, 0, 0, 0,
      [[1, 3, 0, 0, "", [], MAKES, 0, 0, "", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, "null"]]]]])";
  const auto put = [&row](const std::string& token, const std::string& value) {
    row.replace(row.find(token), token.size(), value);
  };
  put("ID", std::to_string(id));
  put("TYPE", std::to_string(type));
  put("TRIGGER", std::to_string(trigger));
  put("MAKES", makes);
  return Json::parse(row);
}

std::string table(const std::vector<Json>& rows) { return Json(rows).dump(); }

// A listed soldier card of any race costing 3, for each id.
std::string cards(const std::vector<int>& ids) {
  Json rows = Json::array();
  for (int id : ids) {
    Json row = Json::parse(R"([0,"Card",1,1,0,3,1,"","",1,0,0,[[1,"[[],[],[]]",""]],""])");
    row[0] = id;
    rows.push_back(row);
  }
  return rows.dump();
}

class CreationChains : public ::testing::Test {
 protected:
  void SetUp() override {
    CardManager::Instance().Reset();
    UnitManager::Instance().Reset();
    CardManager::Instance().InitAsync(cards({9001, 9002, 9003}));
  }
  void TearDown() override {
    UnitManager::Instance().Reset();
    CardManager::Instance().Reset();
  }
};

struct Loop {
  const char* name;
  std::vector<Json> rows;
  int row;           // where the error points
  const char* cell;  // and in which cell
  const char* chain;
};

TEST_F(CreationChains, ALoopIsRefusedAtTheRowAndCellItStartsFrom) {
  const std::vector<Loop> loops = {
      {"itself", {unitRow(9001, "[[1, 9001, 2]]")}, 0, "25/1/12/0/6/0", "(9001 -> 9001)"},
      {"through another",
       {unitRow(9003, "[]"), unitRow(9001, "[[1, 9002, 1]]"), unitRow(9002, "[[1, 9003, 1], [1, 9001, 1]]")},
       1, "25/1/12/0/6/0", "(9001 -> 9002 -> 9001)"},
      {"by a later entry", {unitRow(9001, "[[1, 9003, 1], [2, 9001, 1, 1], [1, 9001, 1]]"), unitRow(9003, "[]")}, 0,
       "25/1/12/0/6/2", "(9001 -> 9001)"},
      {"as a building", {unitRow(9001, "[[1, 9001, 1]]", 2)}, 0, "25/1/12/0/6/0", "(9001 -> 9001)"},
  };
  for (const Loop& l : loops) {
    SCOPED_TRACE(l.name);
    try {
      UnitManager::Instance().InitAsync(table(l.rows), "Json/basic_cards_unit.json");
      ADD_FAILURE() << "loaded";
    } catch (const TableError& e) {
      EXPECT_EQ(e.file(), "Json/basic_cards_unit.json");
      EXPECT_EQ(e.row(), l.row);
      EXPECT_EQ(e.cell(), l.cell);
      EXPECT_NE(e.problem().find(l.chain), std::string::npos) << e.what();
      EXPECT_NE(e.problem().find("a creation without end"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(UnitManager::Instance().Inited()) << "a refused table is not loaded";
  }
}

TEST_F(CreationChains, ChainsThatEndAndSkillsThatDoNotFireOnCreationLoad) {
  struct Fine {
    const char* name;
    std::vector<Json> rows;
  };
  const std::vector<Fine> fine = {
      {"a chain that ends", {unitRow(9001, "[[1, 9002, 2]]"), unitRow(9002, "[[1, 9003, 1]]"), unitRow(9003, "[]")}},
      {"two makers of one unit", {unitRow(9001, "[[1, 9003, 2]]"), unitRow(9002, "[[1, 9003, 1]]"), unitRow(9003, "[]")}},
      {"itself on death", {unitRow(9001, "[[1, 9001, 1]]", 1, 3)}},
      {"a spell never casts on creation", {unitRow(9001, "[[1, 9001, 1]]", 3)}},
      {"a card into the deck", {unitRow(9001, "[[2, 9001, 1, 1]]")}},
      {"a unit without a row", {unitRow(9001, "[[1, 9999, 1]]")}},
  };
  for (const Fine& f : fine) {
    SCOPED_TRACE(f.name);
    UnitManager::Instance().Reset();
    EXPECT_NO_THROW(UnitManager::Instance().InitAsync(table(f.rows)));
    EXPECT_TRUE(UnitManager::Instance().Inited());
  }
}

// A random draw is no chain the table shows: here the only card to draw is
// the drawing unit itself, so every creation makes another, nested.
class RandomCreation : public playertest::BattleState {
 protected:
  void TearDown() override {
    LogTools::SetErrorSink({});
    UnitManager::Instance().Reset();
    CardManager::Instance().Reset();
    BattleState::TearDown();
  }
};

TEST_F(RandomCreation, NestedCreationStopsAtItsDepthAndIsLogged) {
  CardManager::Instance().Reset();
  UnitManager::Instance().Reset();
  CardManager::Instance().InitAsync(cards({9001}));
  UnitManager::Instance().InitAsync(table({unitRow(9001, "[[4, 0, 1, 1]]")}));
  GameData::g_GameType = Room3V3;  // draws from the whole listed catalogue
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });

  Player* player = addPlayer(addTroop(1), 1001);
  UnitCreateParams ucp(9001, CardType::none);
  const auto made = player->createUnit(ucp, 1, nullptr, false);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(player->m_listUnits.size(), static_cast<std::size_t>(Player::kMaxNestedCreation));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("creation of unit 9001 refused: nested 8 creations deep"), std::string::npos) << errors[0];
  EXPECT_EQ(Player::s_creationDepth, 0);
}

}  // namespace
}  // namespace HotFix_Common
