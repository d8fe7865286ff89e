// Which mixed forms exist. C++ promotions would happily turn a long, an
// unsigned or a double into a different form than the one meant, so only the
// forms the rules use compile; everything else must be cast explicitly.

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixVector3.h"

namespace LockStep {
namespace {

template <class T> concept Add = requires(Fix64 a, T t) { a + t; t + a; };
template <class T> concept AddLeft = requires(Fix64 a, T t) { a + t; };
template <class T> concept Sub = requires(Fix64 a, T t) { a - t; t - a; };
template <class T> concept Mul = requires(Fix64 a, T t) { a * t; t * a; };
template <class T> concept Div = requires(Fix64 a, T t) { a / t; t / a; };
template <class T> concept Less = requires(Fix64 a, T t) { a < t; a > t; };
template <class T> concept LessEq = requires(Fix64 a, T t) { a <= t; };
template <class T> concept Eq = requires(Fix64 a, T t) { a == t; };
template <class T> concept AddAssign = requires(Fix64 a, T t) { a += t; };
template <class T> concept ToT = requires(Fix64 a) { static_cast<T>(a); };
template <class T> concept VecMul = requires(FixVector3 v, T t) { v * t; };

static_assert(Add<int> && Add<float> && Add<Fix64>);
static_assert(!AddLeft<double> && !AddLeft<long> && !AddLeft<long long> && !AddLeft<unsigned> &&
              !AddLeft<std::uint64_t> && !AddLeft<short> && !AddLeft<char> && !AddLeft<bool>);
static_assert(Sub<int> && Sub<float> && !Sub<double> && !Sub<std::int64_t>);
static_assert(Mul<int> && Mul<float> && Mul<double> && !Mul<long> && !Mul<unsigned> && !Mul<long double>);
static_assert(Div<int> && Div<float> && !Div<double> && !Div<long> && !Div<unsigned>);
static_assert(Less<int> && Less<float> && !Less<double> && !Less<long> && !Less<unsigned>);
static_assert(!LessEq<int> && !LessEq<float> && !Eq<int> && !Eq<float>);
static_assert(AddAssign<int> && AddAssign<float> && !AddAssign<double> && !AddAssign<long>);
static_assert(ToT<int> && ToT<float> && !ToT<double> && !ToT<long> && !ToT<std::int64_t> && !ToT<bool> &&
              !ToT<unsigned>);
static_assert(VecMul<Fix64> && VecMul<int> && !VecMul<float> && !VecMul<double> && !VecMul<long>);

// Conversions into Fix64 are explicit only; signed integers of any width,
// float and double convert, unsigned, bool and char do not.
static_assert(!std::is_convertible_v<int, Fix64> && !std::is_convertible_v<float, Fix64> &&
              !std::is_convertible_v<double, Fix64>);
static_assert(std::is_constructible_v<Fix64, int> && std::is_constructible_v<Fix64, std::int64_t> &&
              std::is_constructible_v<Fix64, long long> && std::is_constructible_v<Fix64, short> &&
              std::is_constructible_v<Fix64, float> && std::is_constructible_v<Fix64, double>);
static_assert(!std::is_constructible_v<Fix64, unsigned> && !std::is_constructible_v<Fix64, std::uint64_t> &&
              !std::is_constructible_v<Fix64, bool> && !std::is_constructible_v<Fix64, char> &&
              !std::is_constructible_v<Fix64, long double>);
static_assert(!std::is_convertible_v<FixVector3, FixVector2> && std::is_constructible_v<FixVector2, FixVector3>);

// Value types: trivially copyable, register-sized, no virtuals.
static_assert(std::is_trivially_copyable_v<Fix64> && sizeof(Fix64) == 8);
static_assert(std::is_trivially_copyable_v<FixVector3> && sizeof(FixVector3) == 24);

TEST(Fix64Overloads, MixedFormsUseTheirOwnConversion) {
  const Fix64 a = Fix64::FromRaw(10000);
  // Integer form: n × 4096, exact.
  EXPECT_EQ((a * 3).m_rawValue, 30000);
  // Float and double forms convert the factor first (0.1 is raw 409).
  EXPECT_EQ((a * 0.1f).m_rawValue, (10000 * 409) >> 12);
  EXPECT_EQ((a * 0.1).m_rawValue, (10000 * 409) >> 12);
  // 64-bit integers convert with wrap-around, then use the Fix64 form.
  EXPECT_EQ((a * Fix64(std::int64_t{3})).m_rawValue, 30000);
  // The compound forms follow the binary ones.
  Fix64 b = a;
  b += 1;
  b -= 0.5f;
  b *= 2;
  b /= Fix64::Two;
  EXPECT_EQ(b.m_rawValue, 10000 + 4096 - 2048);
}

}  // namespace
}  // namespace LockStep
