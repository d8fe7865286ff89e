// The error types and the checked operations that raise them where the
// managed runtime raised its own exceptions.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "fixedpoint/Errors.h"

namespace LockStep {
namespace {

// Checks the error hierarchy at compile time, then the checked helpers at run time. The base-class
// relations matter because callers catch by base: a handler for ArithmeticError must also receive
// overflow and division by zero, and one for SimError must receive them all. The helpers return
// references where they can, so the tests write through them as well as read, and then probe the
// first input past each limit.
static_assert(std::is_base_of_v<std::exception, SimError> && std::is_base_of_v<std::runtime_error, SimError>);
static_assert(std::is_base_of_v<SimError, ArithmeticError>);
static_assert(std::is_base_of_v<ArithmeticError, OverflowError> && std::is_base_of_v<ArithmeticError, DivideByZeroError>);
static_assert(std::is_base_of_v<SimError, ArgumentOutOfRangeError> && std::is_base_of_v<SimError, IndexOutOfRangeError> &&
              std::is_base_of_v<SimError, NullReferenceError> && std::is_base_of_v<SimError, KeyNotFoundError> &&
              std::is_base_of_v<SimError, InvalidOperationError>);

TEST(Errors, Messages) {
  EXPECT_STREQ(OverflowError().what(), "Arithmetic operation resulted in an overflow.");
  EXPECT_STREQ(DivideByZeroError().what(), "Attempted to divide by zero.");
  EXPECT_STREQ(IndexOutOfRangeError().what(), "Index was outside the bounds of the array.");
  EXPECT_STREQ(NullReferenceError().what(), "Object reference not set to an instance of an object.");
  EXPECT_STREQ(ArithmeticError("sqrt error").what(), "sqrt error");
  EXPECT_STREQ(KeyNotFoundError().what(), "The given key was not present in the dictionary.");
  EXPECT_STREQ(InvalidOperationError("busy").what(), "busy");
  // The parameter name is kept apart from the text, so what() returns the message alone and
  // paramName() has to be asked for separately.
  const ArgumentOutOfRangeError e("minValue", "'3' cannot be greater than 2.");
  EXPECT_STREQ(e.what(), "'3' cannot be greater than 2.");
  EXPECT_EQ(e.paramName(), "minValue");
}

TEST(CheckedIndex, InsideReturnsTheElementOutsideRaises) {
  std::vector<int> v{10, 20, 30};
  checkedIndex(v, 1) = 21;
  EXPECT_EQ(v[1], 21);
  const std::array<int, 2> a{1, 2};
  EXPECT_EQ(checkedIndex(a, 1), 2);
  int plain[3] = {4, 5, 6};
  EXPECT_EQ(checkedIndex(plain, std::size_t{2}), 6);
  // 1LL << 40 has 32 zero low bits, so an index narrowed to int before the range check would
  // become 0 and wrongly pass. The check has to happen in the wide type.
  for (long long i : {-1LL, 3LL, static_cast<long long>(INT32_MIN), 1LL << 40}) {
    EXPECT_THROW((void)checkedIndex(v, i), IndexOutOfRangeError) << i;
  }
  // An unsigned index equal to the size is the first one outside: 2 on an array of two.
  EXPECT_THROW((void)checkedIndex(a, 2u), IndexOutOfRangeError);
  std::vector<int> empty;
  EXPECT_THROW((void)checkedIndex(empty, 0), IndexOutOfRangeError);
}

TEST(CheckedKey, PresentAndAbsent) {
  std::map<int, std::string> m{{1, "one"}};
  EXPECT_EQ(checkedKey(m, 1), "one");
  checkedKey(m, 1) = "uno";
  EXPECT_EQ(m[1], "uno");
  // An absent key raises instead of being inserted, unlike std::map's operator[].
  EXPECT_THROW((void)checkedKey(m, 2), KeyNotFoundError);
}

TEST(Deref, NullRaises) {
  int value = 7;
  int* p = &value;
  int* null = nullptr;
  EXPECT_EQ(deref(p), 7);
  EXPECT_THROW((void)deref(null), NullReferenceError);
  // deref works on anything that tests as empty, so a smart pointer and an optional raise the same
  // error as a raw null pointer.
  std::unique_ptr<int> empty;
  EXPECT_THROW((void)deref(empty), NullReferenceError);
  auto owned = std::make_unique<int>(3);
  deref(owned) = 4;
  EXPECT_EQ(*owned, 4);
  std::optional<int> none;
  EXPECT_THROW((void)deref(none), NullReferenceError);
}

TEST(CheckedDivision, ZeroAndOverflow) {
  // Division truncates towards zero, and the remainder takes the sign of the dividend: -7 / 2
  // gives -3, and -3 * 2 + -1 is -7 again.
  EXPECT_EQ(checkedDiv(-7, 2), -3);
  EXPECT_EQ(checkedMod(-7, 2), -1);
  EXPECT_EQ(checkedDiv(std::int64_t{-7}, std::int64_t{2}), -3);
  EXPECT_EQ(checkedMod(std::int64_t{7}, std::int64_t{-2}), 1);
  EXPECT_EQ(checkedDiv(INT32_MIN, 1), INT32_MIN);
  // The neighbour of the overflowing case: -(INT32_MIN + 1) is exactly INT32_MAX, so dividing by
  // -1 must still work here.
  EXPECT_EQ(checkedDiv(INT32_MIN + 1, -1), INT32_MAX);
  EXPECT_THROW((void)checkedDiv(1, 0), DivideByZeroError);
  EXPECT_THROW((void)checkedMod(0, 0), DivideByZeroError);
  EXPECT_THROW((void)checkedDiv(std::int64_t{5}, std::int64_t{0}), DivideByZeroError);
  EXPECT_THROW((void)checkedMod(std::int64_t{5}, std::int64_t{0}), DivideByZeroError);
  EXPECT_THROW((void)checkedDiv(INT32_MIN, -1), OverflowError);
  // The mathematical remainder is 0, but the matching quotient 2^31 does not fit, and C++ leaves
  // the built-in % undefined for it. The helper raises overflow for both operations.
  EXPECT_THROW((void)checkedMod(INT32_MIN, -1), OverflowError);
  EXPECT_THROW((void)checkedDiv(INT64_MIN, std::int64_t{-1}), OverflowError);
  EXPECT_THROW((void)checkedMod(INT64_MIN, std::int64_t{-1}), OverflowError);
  static_assert(checkedDiv(9, 3) == 3);
}

}  // namespace
}  // namespace LockStep
