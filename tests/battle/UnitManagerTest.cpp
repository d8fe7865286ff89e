// Unit and skill rows: every cell kind, both forms of nested lists, the
// catalogue's look-ups and reloads, and bad rows named by file, row and cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {
namespace {

// A target rule with every cell set to something recognisable.
Json fullRule() {
  // Cells 5 and 6 mix real JSON lists with lists written as text, so a single row exercises both
  // forms. Cell 6 holds five entries, which the skill test later counts. The row has 27 cells, 0
  // to 26, and the last is the audio name.
  return Json::parse(R"([2, 1, 0.35, [0, 0.3], "{\"hit\":{\"skin\":\"fx\"}}", [[1,-50],"[10,20]"],
    [[1,151,2],"[2,101,1,3]",[3,4,1,2,4],[4,2,1,1],[9,1]], 500, 150, "{\"skin\":\"b\",\"split\":[-10,10]}",
    3, 300, 60, 3, 2, 1, 2, 3, 1.5, 0.5, 2, 1, 77, 6, 1, 1, "sfx"])");
}

// The same 27 cells with most left at zero or empty. Unlike the full rule, it stays nested as
// plain JSON inside its skill, so the bad-row tests can index into it and change one cell.
Json meleeRule() {
  return Json::parse(R"([1,2,0.4,0,"",[[1,-40]],[],0,0,"",1,0,0,0,0,0,0,0,0,0,1,0,0,4,0,0,"null"])");
}

// Builds a fresh, valid row of 26 cells on every call, so a test may change its copy freely. Cell
// 25 holds the skills, cell 12 of a skill holds its rules, and the cell paths expected further
// down follow that nesting.
Json unitRow() {
  Json strike = Json::parse(R"([90011,"Strike",1,2,"",0.8,"",0,0,0,0,0])");
  strike.push_back(Json::array({meleeRule()}));
  Json special = Json::parse(
      R"([90012,"Special",2,6,"{\"ctrl\":\"HeroSkill\",\"name\":\"attack2\",\"skin\":\"fx\",\"skin_delay\":\"0.25\",\"pos\":\"1\"}",
          1.5,"[30,\"sfx_x\"]",8,1,450,3,1])");
  special.push_back(Json::array({fullRule()}).dump());  // the rules as text
  Json row = Json::parse(
      R"([9001,"Tester","tester",1,"desc",91,500,1.5,150,12,[5,90,30,45],2,3,1,7,"x","y",1,600,30,1,
          "[[99,7],[3,10]]",128,64,2])");
  row.push_back(Json::array({strike, special}));
  return row;
}

// The catalogue loads from text, so the rows are gathered into one array and serialised.
std::string table(std::initializer_list<Json> rows) { return Json(rows).dump(); }

class UnitManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both catalogues are singletons and keep their contents between tests, so each test starts by
    // emptying them. The only card loaded here is 9001: unit 9001 finds its card, while any other
    // unit id has none.
    CardManager::Instance().Reset();
    UnitManager::Instance().Reset();
    CardManager::Instance().InitAsync(R"([[9001,"Tester",1,1,2,3,0,"","",1,0,0,[[1,"[[[17,75],[17,150]],[],[]]",""]],""]])");
  }
  void TearDown() override {
    UnitManager::Instance().Reset();
    CardManager::Instance().Reset();
  }
  static UnitManager& units() { return UnitManager::Instance(); }

  // Returns the error so that the caller can check its file, row and cell. If the load succeeds,
  // the failure is recorded without stopping the test and an empty error is returned. An exception
  // of any other type is not caught and fails the test.
  TableError loadError(const std::string& text) {
    try {
      units().InitAsync(text, "Json/basic_cards_unit.json");
    } catch (const TableError& e) {
      return e;
    }
    ADD_FAILURE() << "loaded";
    return TableError(TableWhere{}, "");
  }
};

TEST_F(UnitManagerTest, EveryUnitCell) {
  units().InitAsync(table({unitRow()}));
  ASSERT_TRUE(units().Inited());
  const UnitBasePtr u = units().getUnitBaseById(9001);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->id(), 9001);
  ASSERT_NE(u->cardBase(), nullptr);
  EXPECT_EQ(u->cardBase()->cardName(), "Tester");
  EXPECT_EQ(u->unitName(), "Tester");
  EXPECT_EQ(u->unitSkin(), "tester");
  EXPECT_EQ(u->unitType(), CardType::Soldier);
  EXPECT_EQ(u->unitAtkDescription(), "desc");
  // Fix64 counts in 4096ths and the quotient is cut, not rounded: 91 / 75 × 4096 = 4969.8, giving
  // 4969.
  EXPECT_EQ(u->unitAtkDistance().m_rawValue, 4969);  // 91 / 75, the Fix64 quotient
  // The text uses another divisor than the distance itself: 91 / 40 = 2.275.
  EXPECT_EQ(u->AtkDistanceDescription(), "2.275米");
  EXPECT_EQ(u->unitHp(), 500);
  EXPECT_EQ(u->unitAtkSpeed().m_rawValue, 6144);
  // Speeds in the table are also divided by 75: 150 / 75 = 2, which is 8192 raw.
  EXPECT_EQ(u->unitMoveSpeed().m_rawValue, 8192);
  EXPECT_EQ(u->unitLiveDuration(), 12);
  // Sizes: (cell / 75) × (1 × 1.1), in floats, then converted.
  EXPECT_EQ(u->unitScale(), 1.1f);
  // The size list [5, 90, 30, 45] is read as y, height, body width, width. Here 45 / 75 × 1.1 =
  // 0.66, and 0.66 × 4096 = 2703.4 is cut to 2703.
  EXPECT_EQ(u->unitWidth().m_rawValue, 2703);
  EXPECT_EQ(u->unitBodyWidth().m_rawValue, 1802);
  EXPECT_EQ(u->unitHeight().m_rawValue, 5406);
  EXPECT_EQ(u->unitY().m_rawValue, 300);
  EXPECT_EQ(u->unitRace(), 2);
  EXPECT_EQ(u->unitArmor(), 3);
  EXPECT_EQ(u->unitRemoveDelay(), 7);
  EXPECT_EQ(u->unitInBattle(), 1);
  EXPECT_EQ(u->unitVisionDistance().m_rawValue, 32768);
  // 30 / 75 = 0.4, or 1638.4 raw, cut to 1638.
  EXPECT_EQ(u->unitExtraAtkDistance().m_rawValue, 1638);
  EXPECT_TRUE(u->unitAntiStealth());
  ASSERT_EQ(u->ListAddedAttribute().size(), 2u);
  EXPECT_EQ(u->ListAddedAttribute()[0], HitEffect(99, Fix64(7)));
  EXPECT_EQ(u->ListAddedAttribute()[1], HitEffect(3, Fix64(10)));
  EXPECT_EQ(u->AICatalog(), 128);
  EXPECT_EQ(u->AISort(), 64);
  EXPECT_EQ(u->AIAvoid(), 2);
  ASSERT_EQ(u->unitSkills().size(), 2u);
  EXPECT_EQ(u->getFullSkinPath(), "Soldier/tester/tester");
}

TEST_F(UnitManagerTest, EverySkillCell) {
  units().InitAsync(table({unitRow()}));
  const SkillBase& strike = units().getUnitBaseById(9001)->unitSkills()[0];
  EXPECT_EQ(strike.skillId(), 90011);
  EXPECT_EQ(strike.skillControllerData(), nullptr);  // empty cells make no record
  EXPECT_EQ(strike.skillAudio(), nullptr);
  EXPECT_EQ(strike.skillAtkDistance(), Fix64::Zero);
  // A rule row has no id cell of its own; it takes the id of the skill that contains it.
  EXPECT_EQ(strike.getMainTarget().m_nId, 90011);

  const SkillBase& s = units().getUnitBaseById(9001)->unitSkills()[1];
  EXPECT_EQ(s.skillId(), 90012);
  EXPECT_EQ(s.skillName(), "Special");
  EXPECT_EQ(s.skillCatalog(), 2);
  EXPECT_EQ(s.skillTrigger(), SkillTriggerType::Always);
  ASSERT_NE(s.skillControllerData(), nullptr);
  // The summary prints the "name" key as animation and leaves out skin_delay and pos, so those two
  // are checked separately. Both are quoted in the row and still have to be converted.
  EXPECT_EQ(s.skillControllerData()->ToString(), "ctrl = HeroSkill, animation = attack2, skin = fx");
  EXPECT_EQ(s.skillControllerData()->skin_delay, 0.25f);
  EXPECT_EQ(s.skillControllerData()->pos, PosType::TARGET);
  EXPECT_EQ(s.skillTotalFrames().m_rawValue, 6144);
  ASSERT_NE(s.skillAudio(), nullptr);
  // The first audio cell is multiplied by 0.03333, so 30 becomes about 0.9999. The comparison is
  // exact, so the expected value has to be computed in floats as well.
  EXPECT_EQ(s.skillAudio()->m_fAtTime, 30.0f * 0.03333f);
  EXPECT_EQ(s.skillAudio()->m_strAudio, "sfx_x");
  EXPECT_EQ(s.skillCoolDown(), 8);
  EXPECT_EQ(s.skillCDType(), CDType::Immediately);
  // 450 / 75 = 6.
  EXPECT_EQ(s.skillAtkDistance(), Fix64(6));
  EXPECT_EQ(s.skillBreakType(), 3);
  EXPECT_EQ(s.skillBreakCD(), BreakCD::Reset);
  ASSERT_EQ(s.skillTargets().size(), 1u);
  // The rule read from text carries the skill's id.
  const SkillTargetBase& r = s.getMainTarget();
  EXPECT_EQ(r.Id(), 90012);
  EXPECT_EQ(r.stCatalog(), SkillTargetCatalog::Buff);
  EXPECT_EQ(r.stMakeUnits().size(), 5u);
  EXPECT_EQ(r.stHitAudio(), std::optional<std::string>("sfx"));
}

TEST_F(UnitManagerTest, DistanceTextsScaleAndFlags) {
  Json melee = unitRow();
  melee[0] = 9002;
  melee[3] = 2;
  // 90 is the neighbour of the 91 used in the standard row: 90 gives the fixed melee text, 91 a
  // number.
  melee[5] = 90;
  melee[10] = "[5,90,30,45]";  // the size list as text
  melee[13] = 2;
  melee[20] = 2;  // only 1 sees invisible units
  melee[21] = "";
  melee[25] = "[]";
  Json far = unitRow();
  far[0] = 9003;
  far[5] = 120;
  far[3] = 3;
  units().InitAsync(table({melee, far}));
  const UnitBasePtr m = units().getUnitBaseById(9002);
  EXPECT_EQ(m->AtkDistanceDescription(), "近战");
  // Cell 13 doubles the scale, and the sizes follow it: 45 / 75 × 2.2 = 1.32, which is 5406 raw.
  EXPECT_EQ(m->unitScale(), 2.0f * 1.1f);
  EXPECT_EQ(m->unitWidth().m_rawValue, 5406);
  EXPECT_EQ(m->unitY().m_rawValue, 600);
  EXPECT_FALSE(m->unitAntiStealth());
  EXPECT_TRUE(m->ListAddedAttribute().empty());
  EXPECT_TRUE(m->unitSkills().empty());
  EXPECT_EQ(m->cardBase(), nullptr);  // no card 9002: the row still loads
  // The missing card is not the reason for the empty path: 9003 has no card either and still gets
  // one.
  EXPECT_EQ(m->getFullSkinPath(), "");
  EXPECT_EQ(units().getUnitBaseById(9003)->AtkDistanceDescription(), "3米");
  EXPECT_EQ(units().getUnitBaseById(9003)->getFullSkinPath(), "Magic/tester/tester");
  EXPECT_EQ(UnitBase::AtkDistanceText(97.0f), "2.425米");
  // 4.0e8 / 40 is ten million, which is written in exponent form.
  EXPECT_EQ(UnitBase::AtkDistanceText(4.0e8f), "1E+07米");
}

TEST_F(UnitManagerTest, LaterRowWinsAndUnknownIdsAreNone) {
  Json first = unitRow();
  first[1] = "first";
  Json second = unitRow();
  second[1] = "second";
  second.push_back("an extra cell");  // longer rows are valid
  units().InitAsync(table({first, second}));
  EXPECT_EQ(units().getUnitBaseById(9001)->unitName(), "second");
  EXPECT_EQ(units().list().size(), 1u);
  EXPECT_EQ(units().getUnitBaseById(1), nullptr);
  // Compares pointers, so the card must lead to the very object the catalogue holds, which comes
  // from the later row.
  EXPECT_EQ(CardManager::Instance().getCardById(9001)->getUnitBase(), units().getUnitBaseById(9001));
}

TEST_F(UnitManagerTest, SkillWithoutRulesHasNoMainTarget) {
  const SkillBase s{std::string_view(R"([5,"empty",1,2,"",1.0,"",0,0,0,0,0,[]])")};
  EXPECT_TRUE(s.skillTargets().empty());
  // The main target is the first rule, so asking for it on an empty list throws instead of
  // returning a default.
  EXPECT_THROW(s.getMainTarget(), LockStep::IndexOutOfRangeError);
}

TEST_F(UnitManagerTest, BadRowsNameRowAndCell) {
  const auto with = [](std::size_t cell, Json value) {
    Json row = unitRow();
    row[cell] = std::move(value);
    return row;
  };
  const auto skillWith = [](std::size_t cell, Json value) {
    Json row = unitRow();
    row[25][0][cell] = std::move(value);
    return row;
  };
  // Goes through the first skill because its rules are nested JSON. The second skill stores its
  // rules as text, which cannot be indexed this way.
  const auto ruleWith = [](std::size_t cell, Json value) {
    Json row = unitRow();
    row[25][0][12][0][cell] = std::move(value);
    return row;
  };
  Json shortRow = unitRow();
  shortRow.erase(25);
  Json shortSkill = unitRow();
  shortSkill[25][0].erase(12);
  Json shortRule = unitRow();
  shortRule[25][0][12][0].erase(26);

  // A path joins zero-based indexes from the outer cell inwards. For "25/0/12/0/5/0/0" that is the
  // skill column, first skill, its rules, first rule, effects, first effect, first value. A list
  // that is too short is named by the first absent index, so three sizes give "10/3". Text that
  // does not parse is named by its own cell. A number written as text, such as "500", is refused.
  const struct {
    Json row;
    std::string cell;
  } cases[] = {
      {shortRow, "25"},
      {with(6, "500"), "6"},
      {with(13, "big"), "13"},
      {with(10, Json::parse("[5,90,30]")), "10/3"},
      {with(10, "[5,90,"), "10"},
      {with(25, ""), "25"},  // an empty skill column is an error, an empty list is not
      {with(25, "[["), "25"},
      {with(21, "[[99]]"), "21/0/1"},
      {shortSkill, "25/0/12"},
      {skillWith(4, "[1]"), "25/0/4"},  // view settings must be an object
      {skillWith(6, "[\"x\"]"), "25/0/6/0"},
      {shortRule, "25/0/12/0/26"},
      {ruleWith(5, Json::parse(R"([["a",1]])")), "25/0/12/0/5/0/0"},
      {ruleWith(9, "{\"png\":true}"), "25/0/12/0/9"},  // a bullet skin needs its name
      {ruleWith(3, "0.5"), "25/0/12/0/3"},
      {ruleWith(6, Json::parse("[[1,151]]")), "25/0/12/0/6/0/2"},
  };
  for (const auto& c : cases) {
    // A valid row comes first, so the expected row number 1 shows that rows count from zero and
    // that the error points at the broken one.
    const TableError e = loadError(table({unitRow(), c.row}));
    EXPECT_EQ(e.file(), "Json/basic_cards_unit.json") << e.what();
    EXPECT_EQ(e.row(), 1) << e.what();
    EXPECT_EQ(e.cell(), c.cell) << e.what();
    EXPECT_NE(std::string(e.what()).find("(id 9001)"), std::string::npos) << e.what();
  }
  // These texts fail as a whole or hold something other than a row, so only the file name is
  // checked.
  for (const char* bad : {"", "[", "[[9001,", "{\"a\":1}", "nonsense", "[5]"}) {
    const TableError e = loadError(bad);
    EXPECT_EQ(e.file(), "Json/basic_cards_unit.json") << bad;
  }
  EXPECT_FALSE(units().Inited());
}

TEST_F(UnitManagerTest, TolerableCells) {
  Json row = unitRow();
  row[25][0][12][0][4] = "not a skin at all";  // a bad hit skin is ignored
  row[25][0][12][0][5] = "[[1,-40]]";          // effects only from a JSON list
  row[25][0][12][0][6] = 7;
  units().InitAsync(table({row}));
  const SkillTargetBase& r = units().getUnitBaseById(9001)->unitSkills()[0].getMainTarget();
  EXPECT_TRUE(r.HitSkinList().empty());
  EXPECT_TRUE(r.stHitEffects().empty());
  EXPECT_TRUE(r.stMakeUnits().empty());
}

TEST_F(UnitManagerTest, FailedReloadKeepsTheTable) {
  units().InitAsync(table({unitRow()}));
  const UnitBasePtr held = units().getUnitBaseById(9001);
  Json other = unitRow();
  other[0] = 9100;
  Json broken = unitRow();
  broken[6] = "x";
  // The valid row 9100 stands before the broken one, so it has been given every chance to slip in.
  // It must still be absent afterwards.
  EXPECT_THROW(units().InitAsync(table({other, broken})), TableError);
  EXPECT_TRUE(units().Inited());
  EXPECT_EQ(units().getUnitBaseById(9001), held);
  EXPECT_EQ(units().getUnitBaseById(9100), nullptr);
  // A successful load replaces the table and does not merge into it, so 9001 disappears.
  units().InitAsync(table({other}));
  EXPECT_EQ(units().getUnitBaseById(9001), nullptr);
  EXPECT_EQ(held->unitName(), "Tester");  // still valid for whoever holds it
}

// Broken copies of the bundled table (cut short, or with bytes changed) either
// load or fail with a TableError; nothing else escapes, nothing crashes.
TEST_F(UnitManagerTest, DamagedTablesFailCleanly) {
  const auto text = SimpleLoader::LoadText(UnitManager::kTablePath);
  ASSERT_TRUE(text.has_value());
  // The fixed seed damages the table identically on each run, so a failure can be repeated.
  // Unsigned arithmetic wraps, so the overflow is well defined.
  std::uint32_t state = 12345;
  const auto next = [&state] { return state = state * 1103515245u + 12345u; };
  int failed = 0;
  const auto attempt = [&](const std::string& damaged) {
    try {
      UnitManager::Instance().InitAsync(damaged);
    } catch (const TableError&) {
      ++failed;
    }
  };
  for (int i = 0; i < 150; ++i) attempt(text->substr(0, next() % text->size()));
  const char replacements[] = {'[', ']', '"', ',', '0', '-', '.', 'e', '{', '\\', ' ', 'x'};
  for (int i = 0; i < 150; ++i) {
    std::string damaged = *text;
    // A replacement may equal the byte it overwrites or land somewhere harmless, so some of these
    // copies can still load.
    for (int k = 0; k < 3; ++k) damaged[next() % damaged.size()] = replacements[next() % sizeof replacements];
    attempt(damaged);
  }
  // The cut copies account for at most 150 failures, so a higher count proves that some copies
  // with changed bytes failed too.
  EXPECT_GT(failed, 150);
}

TEST_F(UnitManagerTest, MissingTableFile) {
  // The resource root is shared by the whole process, so it is kept here and put back before the
  // final checks.
  const auto root = SimpleLoader::ResourceRoot();
  SimpleLoader::SetResourceRoot(std::filesystem::temp_directory_path() / "ostrelle-no-such-root");
  try {
    units().Init();
    ADD_FAILURE() << "loaded";
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), "Json/basic_cards_unit.json");
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
  }
  EXPECT_THROW(CardManager::Instance().Init(), TableError);
  SimpleLoader::SetResourceRoot(root);
  EXPECT_FALSE(units().Inited());
  EXPECT_TRUE(CardManager::Instance().Inited());  // the earlier load stays
}

}  // namespace
}  // namespace HotFix_Common
