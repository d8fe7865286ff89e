// The strict reader every input goes through: what the grammar allows but a
// battle must not read two ways (duplicate keys, integers outside 64 bits,
// deep nesting), where its messages point, and element texts as written.

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/StrictJson.h"

namespace strictjson {
namespace {

using Json = nlohmann::json;

// One row of the table below: a text Parse must refuse, the kind of error and a fragment its
// message must contain. The name becomes the end of the test's name.
struct Refused {
  const char* name;
  std::string text;
  Error::Kind kind;
  const char* message;  // a part of the message
};

// Lets GoogleTest print a row by name when it fails. It is found by argument lookup, so it has to
// stay in the namespace of Refused.
std::ostream& operator<<(std::ostream& out, const Refused& c) { return out << c.name; }

class Refusals : public ::testing::TestWithParam<Refused> {};

TEST_P(Refusals, AreErrorsOfTheirKindSayingWhere) {
  const Refused& c = GetParam();
  try {
    Parse(c.text);
    // FAIL records the failure and returns from the test, so the handler below sees only what
    // Parse throws.
    FAIL() << "accepted " << c.text;
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), c.kind) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The range and depth rows lie one step past a limit: one below the least int64, 2^64 itself, and
// 65 brackets against 64 levels. Places are written as paths with indexes from 0, so /players/1 is
// the second player. Row names must be unique and usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    Documents, Refusals,
    ::testing::Values(
        Refused{"DuplicateKey", R"({"frame": 1, "frame": 2})", Error::Kind::DuplicateKey, R"(at /: duplicate key "frame")"},
        Refused{"DuplicateKeyDeepDown", R"({"players": [{"playerId": 1}, {"playerId": 2, "team": 1, "playerId": 3}]})",
                Error::Kind::DuplicateKey, R"(at /players/1: duplicate key "playerId")"},
        Refused{"BelowTheLeastInt64", "-9223372036854775809", Error::Kind::IntegerRange,
                "integer -9223372036854775809 is out of the 64-bit range"},
        Refused{"AboveTheLargestUint64", "[0, 18446744073709551616]", Error::Kind::IntegerRange, "at /1: integer"},
        Refused{"NestedTooDeep", std::string(65, '[') + std::string(65, ']'), Error::Kind::TooDeep,
                "nested deeper than 64 levels"},
        Refused{"NotJson", R"({"a": 1,})", Error::Kind::Syntax, "at byte"},
        Refused{"TrailingText", "[1] [2]", Error::Kind::Syntax, "at byte"},
        Refused{"Comment", "[1 /* no */]", Error::Kind::Syntax, "at byte"},
        Refused{"DecimalBeyondDouble", "1e400", Error::Kind::Syntax, "at byte"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// Values between the int64 and uint64 maxima must stay unsigned, and 620.0 and 1e3 must stay
// floating-point although they are whole numbers.
TEST(StrictJson, ReadsEveryIntegerOf64BitsExactlyAndKeepsDecimals) {
  const Json v = Parse(R"([-9223372036854775808, 9223372036854775807, 18446744073709551615, 620.0, 1e3, 0.1])");
  EXPECT_EQ(v[0].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(v[1].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(v[2].is_number_unsigned());
  EXPECT_EQ(v[2].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_TRUE(v[3].is_number_float());
  EXPECT_TRUE(v[4].is_number_float());
  EXPECT_EQ(v[5].get<double>(), 0.1);
}

// The accepting side of the limits: a key may recur in a sibling or nested object, and exactly 64
// levels pass.
TEST(StrictJson, TheSameKeyInAnotherObjectAndNestingAtTheLimitAreFine) {
  EXPECT_NO_THROW(Parse(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])"));
  EXPECT_NO_THROW(Parse(std::string(64, '[') + std::string(64, ']')));
  // The second argument replaces the default depth, so nine levels fail against a limit of 8.
  EXPECT_THROW(Parse(std::string(9, '[') + std::string(9, ']'), 8), Error);
  EXPECT_THROW(Parse(std::string(1'000'000, '[')), Error);  // refused long before it is built
  // Brackets inside strings are text.
  EXPECT_EQ(Parse(R"(["[[[[", {"k": "}}"}])")[0], "[[[[");
}

// Commas and brackets inside a string or an inner array do not split an element, and blanks around
// it are dropped. The number keeps digits that a trip through double would lose.
TEST(StrictJson, ElementTextsAreAsWritten) {
  const std::string text = R"( [ {"a": [1, 2], "s": "x,]}"} , 9007199254740993.0,[] ,"\"" ] )";
  // Checked first because the splitting is meant to be seen on text the strict reader accepts.
  ASSERT_NO_THROW(Parse(text));
  EXPECT_EQ(ArrayElements(text),
            (std::vector<std::string_view>{R"({"a": [1, 2], "s": "x,]}"})", "9007199254740993.0", "[]", R"("\"")"}));
  // An empty array and a top-level object both give an empty list; neither is an error.
  EXPECT_TRUE(ArrayElements("[]").empty());
  EXPECT_TRUE(ArrayElements(R"({"a": 1})").empty());
}

}  // namespace
}  // namespace strictjson
