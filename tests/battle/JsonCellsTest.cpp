// The cell readers of the definition tables: numbers, texts, nested lists in
// both forms, the depth limits, and errors that say where they are.

#include <gtest/gtest.h>

#include <string>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {
namespace {

TableWhere rowWhere() {
  TableWhere w = TableWhere::File("Json/test.json");
  w.row = 3;
  return w;
}

// Runs f and returns the TableError it raises.
template <class F>
TableError errorOf(F&& f) {
  try {
    f();
  } catch (const TableError& e) {
    return e;
  }
  ADD_FAILURE() << "no TableError";
  return TableError(TableWhere{}, "none");
}

TEST(JsonCells, DecimalsGoThroughDoubleThenFloat) {
  // The nearest double of this text lies exactly halfway between two floats
  // and rounds to 1.0; parsed straight to float it would give 0.99999994.
  const Json v = JsonCells::Parse("[0.9999999701976776, 0.1, 2, 1.5]", rowWhere());
  EXPECT_EQ(Fix64(JsonCells::FloatAt(v, 0, rowWhere())).m_rawValue, 4096);
  EXPECT_EQ(Fix64(JsonCells::FloatAt(v, 1, rowWhere())).m_rawValue, 409);  // 0.1f × 4096, truncated
  EXPECT_EQ(JsonCells::FloatAt(v, 2, rowWhere()), 2.0f);                    // an integer in a decimal column
  EXPECT_EQ(JsonCells::FloatAt(v, 3, rowWhere()), 1.5f);
}

TEST(JsonCells, Integers) {
  const Json v = JsonCells::Parse("[7, -2147483648, 2147483647, 2147483648, 1.5, \"7\", true]", rowWhere());
  EXPECT_EQ(JsonCells::IntAt(v, 0, rowWhere()), 7);
  EXPECT_EQ(JsonCells::IntAt(v, 1, rowWhere()), -2147483647 - 1);
  EXPECT_EQ(JsonCells::IntAt(v, 2, rowWhere()), 2147483647);
  EXPECT_EQ(errorOf([&] { JsonCells::IntAt(v, 3, rowWhere()); }).problem(), "integer out of range");
  for (std::size_t i : {4u, 5u, 6u}) {
    const TableError e = errorOf([&] { JsonCells::IntAt(v, i, rowWhere()); });
    EXPECT_EQ(e.cell(), std::to_string(i));
    EXPECT_NE(e.problem().find("expected an integer"), std::string::npos) << e.what();
  }
}

// The tables' integer columns take the reader's integer conversion of a
// decimal: a whole value is that integer ("620.0" hit points), one with a
// fraction is refused, naming the cell.
TEST(JsonCells, AnIntegerColumnTakesAWholeDecimalAndRefusesAFraction) {
  const Json v = JsonCells::Parse(R"([620.0, -3.0, 1e3, 2147483647.0, 620.5, -0.25, 2147483648.0, 1e10, "4.0"])",
                                  rowWhere());
  EXPECT_EQ(JsonCells::IntAt(v, 0, rowWhere()), 620);
  EXPECT_EQ(JsonCells::IntAt(v, 1, rowWhere()), -3);
  EXPECT_EQ(JsonCells::IntAt(v, 2, rowWhere()), 1000);
  EXPECT_EQ(JsonCells::IntAt(v, 3, rowWhere()), 2147483647);
  EXPECT_EQ(JsonCells::IntFromText(v[0], rowWhere()), 620);
  for (std::size_t i : {4u, 5u}) {
    const TableError e = errorOf([&] { JsonCells::IntAt(v, i, rowWhere()); });
    EXPECT_EQ(e.cell(), std::to_string(i));
    EXPECT_NE(e.problem().find("which has a fraction"), std::string::npos) << e.what();
  }
  for (std::size_t i : {6u, 7u}) EXPECT_EQ(errorOf([&] { JsonCells::IntAt(v, i, rowWhere()); }).problem(), "integer out of range");
  EXPECT_THROW(JsonCells::IntAt(v, 8, rowWhere()), TableError) << "text stays text in an integer column";
}

TEST(JsonCells, Texts) {
  const Json v = JsonCells::Parse("[\"名字\", 12, [1], null]", rowWhere());
  EXPECT_EQ(JsonCells::TextAt(v, 0, rowWhere()), "名字");
  EXPECT_EQ(JsonCells::TextAt(v, 1, rowWhere()), "12");
  EXPECT_THROW(JsonCells::TextAt(v, 2, rowWhere()), TableError);
  EXPECT_THROW(JsonCells::TextAt(v, 3, rowWhere()), TableError);
}

TEST(JsonCells, NestedListsAsArraysOrAsText) {
  const Json v = JsonCells::Parse(R"([[1, 2], "[1, 2]", "", "{}", 5, "[1,"])", rowWhere());
  for (std::size_t i : {0u, 1u}) {
    TableWhere w = rowWhere().at(i);
    EXPECT_EQ(JsonCells::NestedArray(v[i], w), Json::parse("[1, 2]")) << i;
    EXPECT_EQ(w.textDepth, static_cast<int>(i));  // only the text form is parsed again
  }
  for (std::size_t i : {2u, 3u, 4u, 5u}) {
    TableWhere w = rowWhere().at(i);
    const TableError e = errorOf([&] { JsonCells::NestedArray(v[i], w); });
    EXPECT_EQ(e.cell(), std::to_string(i)) << e.what();
    EXPECT_EQ(e.row(), 3);
    EXPECT_EQ(e.file(), "Json/test.json");
  }
}

TEST(JsonCells, DepthLimitOfOneText) {
  const int limit = JsonCells::kMaxJsonDepth;
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(JsonCells::Parse(nested(limit), rowWhere()));
  const TableError e = errorOf([&] { JsonCells::Parse(nested(limit + 1), rowWhere()); });
  EXPECT_NE(e.problem().find("deeper"), std::string::npos);
  // Brackets inside strings do not count.
  EXPECT_NO_THROW(JsonCells::Parse("[\"" + nested(limit + 1) + "\"]", rowWhere()));
  // A huge nesting is refused before the parser sees it.
  EXPECT_THROW(JsonCells::Parse(std::string(1000000, '['), rowWhere()), TableError);
}

TEST(JsonCells, DepthLimitOfTextInsideText) {
  // "[...]" inside a string inside a string ...: each level is one more re-parse.
  std::string text = "[1]";
  for (int i = 0; i < JsonCells::kMaxTextDepth; ++i) text = Json::array({text}).dump();
  TableWhere w = rowWhere();
  Json level = text;  // a string cell: kMaxTextDepth + 1 texts deep
  const TableError e = errorOf([&] {
    for (;;) {
      const Json a = JsonCells::NestedArray(level, w);
      level = a[0];
    }
  });
  EXPECT_NE(e.problem().find("nested in strings"), std::string::npos) << e.what();
  // One level less is read.
  TableWhere ok = rowWhere();
  Json inner = JsonCells::NestedArray(Json(Json::parse(text)[0]), ok);
  for (int i = 1; i < JsonCells::kMaxTextDepth; ++i) inner = JsonCells::NestedArray(inner[0], ok);
  EXPECT_EQ(inner, Json::parse("[1]"));
}

TEST(JsonCells, ErrorsSayFileRowIdAndCell) {
  TableWhere w = rowWhere().withId(1201).at(25).at(0).at(12);
  const TableError e(w, "expected an integer, found a string");
  EXPECT_STREQ(e.what(), "Json/test.json: row 3 (id 1201), cell 25/0/12: expected an integer, found a string");
  const std::exception& base = e;  // one of ours, and a std::exception
  EXPECT_NE(std::string(base.what()).find("cell 25/0/12"), std::string::npos);
  EXPECT_EQ(TableError(TableWhere::File("Json/x.json"), "missing").what(), std::string("Json/x.json: missing"));
}

TEST(JsonCells, NotJsonNamesTheFile) {
  const TableError e = errorOf([] { JsonCells::Parse("[[1, 2], [3", TableWhere::File("Json/basic_cards.json")); });
  EXPECT_EQ(e.file(), "Json/basic_cards.json");
  EXPECT_EQ(e.row(), -1);
  EXPECT_NE(e.problem().find("not valid JSON"), std::string::npos);
  EXPECT_THROW(JsonCells::Parse("[1e400]", rowWhere()), TableError);
  EXPECT_THROW(JsonCells::Parse("[\"\xff\"]", rowWhere()), TableError);  // not UTF-8
  const Json big = JsonCells::Parse("[1e39, 10000000000]", rowWhere());
  EXPECT_THROW(JsonCells::FloatAt(big, 0, rowWhere()), TableError);  // beyond float
  EXPECT_THROW(JsonCells::IntAt(big, 1, rowWhere()), TableError);
  // An integer no 64-bit integer holds is refused as the text is read.
  EXPECT_THROW(JsonCells::Parse("[100000000000000000000]", rowWhere()), TableError);
}

TEST(JsonCells, NumbersFromText) {
  const Json v = JsonCells::Parse(R"(["0.25", 0.5, "x", "3", 4, "3.5", ""])", rowWhere());
  EXPECT_EQ(JsonCells::FloatFromText(v[0], rowWhere()), 0.25f);
  EXPECT_EQ(JsonCells::FloatFromText(v[1], rowWhere()), 0.5f);
  EXPECT_THROW(JsonCells::FloatFromText(v[2], rowWhere()), TableError);
  EXPECT_EQ(JsonCells::IntFromText(v[3], rowWhere()), 3);
  EXPECT_EQ(JsonCells::IntFromText(v[4], rowWhere()), 4);
  EXPECT_THROW(JsonCells::IntFromText(v[5], rowWhere()), TableError);
  EXPECT_THROW(JsonCells::IntFromText(v[6], rowWhere()), TableError);
}

}  // namespace
}  // namespace HotFix_Common
