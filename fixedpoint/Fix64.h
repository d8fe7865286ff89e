#pragma once
// Fix64: the only number type of the battle simulation. A signed 64-bit raw
// value with 12 fraction bits (1.0 is raw 4096).
//
// Every client of a battle must compute bit-identical results, so every
// operation here is a fixed sequence of integer steps with its exact rounding,
// coarse approximations included. Arithmetic wraps in two's complement and is
// never checked or saturated; it is done on uint64_t so that the wrap is
// defined behaviour. Floating-point values enter only through the explicit
// conversions.
//
// Mixed operators exist exactly for the operand types the battle rules use:
// int, float and (for products only) double. Any other arithmetic operand
// (long, unsigned, char, bool, double where no double form exists) is deleted,
// so that C++ promotions can never quietly pick a different form than the one
// meant; cast the operand to the intended type instead.

#include <array>
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <type_traits>

#include "fixedpoint/Errors.h"

namespace LockStep {

namespace fixdetail {

constexpr std::int64_t wrapAdd(std::int64_t a, std::int64_t b) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
constexpr std::int64_t wrapSub(std::int64_t a, std::int64_t b) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
constexpr std::int64_t wrapMul(std::int64_t a, std::int64_t b) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
constexpr std::int64_t wrapNeg(std::int64_t a) noexcept {
  return static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(a));
}
// a × 2^n, wrapping (shifted as unsigned: no signed-shift diagnostics).
constexpr std::int64_t wrapShl(std::int64_t a, int n) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << n);
}
// Arithmetic shift right: rounds toward minus infinity (defined in C++20).
constexpr std::int64_t sar(std::int64_t a, int n) noexcept { return a >> n; }

// Below this raw value Sqrt takes the exact root at once (see Fix64::Sqrt).
inline constexpr std::int64_t kExactRootLimit = std::int64_t{1} << 36;

// floor(sqrt(S)) for 0 <= S < 2^48, exactly. The double root is only a first
// guess (for such S it is already exact); the integer steps after it make
// the result independent of how the platform rounds it.
inline std::int64_t floorRoot48(std::int64_t S) noexcept {
  std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(S)));
  if (r * r > S) --r;
  if ((r + 1) * (r + 1) <= S) ++r;
  return r;
}

// Raw quotient of the division forms: a zero divisor gives 0 by rule; the one
// quotient that does not fit (MIN / -1) raises OverflowError, as the managed
// runtime did, where the processor would trap.
constexpr std::int64_t divOrZero(std::int64_t num, std::int64_t den) {
  if (den == 0) return 0;
  if (den == -1 && num == std::numeric_limits<std::int64_t>::min()) throw OverflowError();
  return num / den;
}

// Raw value of a float or double product f × 4096 (a float product widens to
// double exactly): truncated toward zero; NaN gives 0; +infinity gives the
// most negative raw value (as the runtime the battles were first played on
// did); any other value outside the 64-bit range gives the nearest end.
constexpr std::int64_t rawFromProduct(double p) noexcept {
  constexpr double two63 = 9223372036854775808.0;
  if (p != p) return 0;
  if (p == std::numeric_limits<double>::infinity()) return std::numeric_limits<std::int64_t>::min();
  if (p >= two63) return std::numeric_limits<std::int64_t>::max();
  if (p < -two63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(p);
}

template <class T>
constexpr bool isSignedInteger =
    std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>;
// Operand types with no mixed form: everything arithmetic but int and float...
template <class T>
concept NoSumForm = std::is_arithmetic_v<T> && !std::is_same_v<T, int> && !std::is_same_v<T, float>;
// ...and for products, everything but int, float and double.
template <class T>
concept NoProductForm = NoSumForm<T> && !std::is_same_v<T, double>;

}  // namespace fixdetail

class Fix64 {
 public:
  std::int64_t m_rawValue = 0;

  static constexpr int FRACTIONAL_PLACES = 12;
  static constexpr std::int64_t ONE = std::int64_t{1} << FRACTIONAL_PLACES;
  // Raw π and 2π of the trigonometry.
  static constexpr std::int64_t Pi = 12868;
  static constexpr std::int64_t PiTimes2 = 25736;

  static const Fix64 Zero;
  static const Fix64 One;
  static const Fix64 Two;
  static const Fix64 Three;
  static const Fix64 Hunderd;
  static const Fix64 PI;
  // Sentinels for "no value", recognised only by exact equality.
  static const Fix64 PositiveInfinity;
  static const Fix64 NegativeInfinity;
  static const Fix64 MaxValue;

  // Raw sine of 0..90 whole degrees. Not a rounding of sin(): the exact list matters.
  static constexpr std::array<std::int32_t, 91> SIN_TABLE = {
      0,    71,   142,  214,  285,  357,  428,  499,  570,  641,  711,  781,  851,  921,  990,  1060,
      1128, 1197, 1265, 1333, 1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985, 2048, 2109,
      2170, 2230, 2290, 2349, 2407, 2464, 2521, 2577, 2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995,
      3043, 3091, 3137, 3183, 3227, 3271, 3313, 3355, 3395, 3434, 3473, 3510, 3547, 3582, 3616, 3649,
      3681, 3712, 3741, 3770, 3797, 3823, 3849, 3872, 3895, 3917, 3937, 3956, 3974, 3991, 4006, 4020,
      4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095, 4096};

  constexpr Fix64() noexcept = default;

  static constexpr Fix64 FromRaw(std::int64_t rawValue) noexcept {
    Fix64 r;
    r.m_rawValue = rawValue;
    return r;
  }

  // From a signed integer: n × 4096, wrapping.
  template <class T>
    requires fixdetail::isSignedInteger<T>
  constexpr explicit Fix64(T n) noexcept
      : m_rawValue(fixdetail::wrapShl(static_cast<std::int64_t>(n), FRACTIONAL_PLACES)) {}
  // Unsigned, bool and char have no conversion: say which signed width is meant.
  template <class T>
    requires(std::is_integral_v<T> && !fixdetail::isSignedInteger<T>)
  explicit Fix64(T) = delete;

  // trunc(f × 4096), the product formed in single precision. (NaN is tested
  // before the product only so that constant evaluation accepts it.)
  constexpr explicit Fix64(float f) noexcept : m_rawValue(f != f ? 0 : fixdetail::rawFromProduct(f * 4096.0f)) {}
  // trunc(d × 4096) in double precision.
  constexpr explicit Fix64(double d) noexcept : m_rawValue(d != d ? 0 : fixdetail::rawFromProduct(d * 4096.0)) {}
  explicit Fix64(long double) = delete;

  // The raw value rounded to the nearest float, then scaled by 1/4096 (exact).
  constexpr explicit operator float() const noexcept {
    return static_cast<float>(m_rawValue) * (1.0f / 4096.0f);
  }
  // The float conversion truncated toward zero; above 4096 in magnitude the
  // float has already dropped low bits (raw 16781311 gives 4097). Outside the
  // 32-bit range the result is int.MinValue (see FloatToInt32).
  constexpr explicit operator int() const noexcept { return FloatToInt32(static_cast<float>(*this)); }
  // No other conversion: double, 64-bit and the rest would each be a guess.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int> && !std::is_same_v<T, float>)
  explicit operator T() const = delete;

  // Sorting by distance uses it: -1, 0 or 1 by raw value.
  constexpr int CompareTo(Fix64 other) const noexcept {
    return m_rawValue < other.m_rawValue ? -1 : (m_rawValue > other.m_rawValue ? 1 : 0);
  }

  static constexpr bool IsInfinity(Fix64 a) noexcept;

  static constexpr Fix64 Abs(Fix64 a) noexcept {
    return FromRaw(a.m_rawValue < 0 ? fixdetail::wrapNeg(a.m_rawValue) : a.m_rawValue);
  }
  static constexpr Fix64 Floor(Fix64 a) noexcept {
    return FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(a.m_rawValue) & ~std::uint64_t{ONE - 1}));
  }
  static constexpr Fix64 Ceiling(Fix64 a) noexcept;
  static constexpr int FloorToInt(Fix64 a) noexcept { return static_cast<int>(Floor(a)); }
  static constexpr int CeilToInt(Fix64 a) noexcept { return static_cast<int>(Ceiling(a)); }
  // The float conversion, widened, rounded half to even, then to int32.
  static int RoundToInt(Fix64 a) noexcept;
  // A / 4096 in double precision, rounded half to even.
  static double Round(Fix64 a) noexcept;
  static constexpr Fix64 Max(Fix64 a, Fix64 b) noexcept { return a.m_rawValue < b.m_rawValue ? b : a; }
  static constexpr Fix64 Min(Fix64 a, Fix64 b) noexcept { return a.m_rawValue < b.m_rawValue ? a : b; }

  // Newton iteration on raw values; ArithmeticError "sqrt error" for a
  // negative argument and "Overflow" when the iteration ends negative.
  //
  // For 0 < A < 2^36 the iteration, which starts above the root and never
  // goes below floor(sqrt(A * 4096)), reaches that floor within its count of
  // steps and stays there, so it is the result; only where A * 4096 + 1 is a
  // square do the steps alternate between the floor and one above it, and
  // those few take the steps. tests/fixedpoint/SqrtExhaustive.cpp compares
  // this with the plain iteration for every such A.
  static Fix64 Sqrt(Fix64 a) {
    const std::int64_t A = a.m_rawValue;
    if (A > 0 && A < fixdetail::kExactRootLimit) {
      const std::int64_t S = A << FRACTIONAL_PLACES;
      const std::int64_t r = fixdetail::floorRoot48(S);
      if ((r + 1) * (r + 1) != S + 1) return FromRaw(r);
    }
    return SqrtSteps(a);
  }
  // The iteration itself (stopping early once its steps repeat).
  static Fix64 SqrtSteps(Fix64 a);
  // True only where Sqrt(a) >= bound surely holds, found without the root:
  // a search can pass over what is surely too far without paying for it.
  // False says nothing. Never throws (Sqrt's errors stay Sqrt's).
  //
  // Where Sqrt takes its quick path (0 < A < 2^50) every step is at least
  // floor(sqrt(A * 4096)) (the mean of S / K and K is never below the root
  // of their product), so Sqrt(a) >= bound when A * 4096 >= bound^2. Kept
  // here, inline: the range queries ask it for nearly every unit they meet.
  static constexpr bool SqrtAtLeast(Fix64 a, Fix64 bound) noexcept {
    const std::int64_t A = a.m_rawValue;
    const std::int64_t B = bound.m_rawValue;
    if (A <= 0 || A >= (std::int64_t{1} << 50)) return false;
    if (B <= 0) return true;
    // A * 4096 < 2^62, so a bound of 2^31 or more is out of reach.
    if (B >= (std::int64_t{1} << 31)) return false;
    return (A << FRACTIONAL_PLACES) >= B * B;
  }
  // The same for Sqrt(a) > limit.
  static constexpr bool SqrtAbove(Fix64 a, Fix64 limit) noexcept {
    if (limit.m_rawValue == std::numeric_limits<std::int64_t>::max()) return false;
    return SqrtAtLeast(a, FromRaw(limit.m_rawValue + 1));
  }
  // Degree-table sine and cosine of an angle in radians.
  static Fix64 Sin(Fix64 a) noexcept;
  static Fix64 Cos(Fix64 a) noexcept;
  // The table read behind Sin: entry i, interpolated by j tenths when
  // 0 < j <= 9 and i <= 89. IndexOutOfRangeError for i outside 0..90.
  static Fix64 sin_lookup(std::int64_t i, std::int64_t j);
  // Results in radians; ArithmeticError "Bad Asin Input:..." beyond ±1.
  static Fix64 Asin(Fix64 a);
  static Fix64 Acos(Fix64 a);
  static Fix64 Atan(Fix64 t);
  static Fix64 Atan2(Fix64 y, Fix64 x);

  // The exact decimal value: "1.5", "0.000244140625", "-2.5", "0".
  std::string ToString() const;

  // Compound forms follow the binary operator for the same operand type.
  template <class T>
    requires requires(Fix64 a, T t) { a + t; }
  constexpr Fix64& operator+=(T t) { return *this = *this + t; }
  template <class T>
    requires requires(Fix64 a, T t) { a - t; }
  constexpr Fix64& operator-=(T t) { return *this = *this - t; }
  template <class T>
    requires requires(Fix64 a, T t) { a * t; }
  constexpr Fix64& operator*=(T t) { return *this = *this * t; }
  template <class T>
    requires requires(Fix64 a, T t) { a / t; }
  constexpr Fix64& operator/=(T t) { return *this = *this / t; }

  // ---- Arithmetic -------------------------------------------------------
  friend constexpr Fix64 operator+(Fix64 a, Fix64 b) noexcept {
    return FromRaw(fixdetail::wrapAdd(a.m_rawValue, b.m_rawValue));
  }
  friend constexpr Fix64 operator-(Fix64 a, Fix64 b) noexcept {
    return FromRaw(fixdetail::wrapSub(a.m_rawValue, b.m_rawValue));
  }
  friend constexpr Fix64 operator-(Fix64 a) noexcept { return FromRaw(fixdetail::wrapNeg(a.m_rawValue)); }
  // (A × B) >> 12: the 64-bit product wraps before the shift, which rounds
  // toward minus infinity (raw -2048 × raw 1 is raw -1).
  friend constexpr Fix64 operator*(Fix64 a, Fix64 b) noexcept {
    return FromRaw(fixdetail::sar(fixdetail::wrapMul(a.m_rawValue, b.m_rawValue), FRACTIONAL_PLACES));
  }
  // (A × 4096) / B toward zero, the numerator wrapping; B = 0 gives 0.
  friend constexpr Fix64 operator/(Fix64 a, Fix64 b) {
    return FromRaw(fixdetail::divOrZero(fixdetail::wrapShl(a.m_rawValue, FRACTIONAL_PLACES), b.m_rawValue));
  }

  // With an int: n is taken as n × 4096 (no wrap for 32-bit n).
  friend constexpr Fix64 operator+(Fix64 a, int n) noexcept { return a + Fix64(n); }
  friend constexpr Fix64 operator+(int n, Fix64 a) noexcept { return a + Fix64(n); }
  friend constexpr Fix64 operator-(Fix64 a, int n) noexcept { return a - Fix64(n); }
  friend constexpr Fix64 operator-(int n, Fix64 a) noexcept { return Fix64(n) - a; }
  // Formally (A × (n × 4096)) >> 12: the low 52 bits of A × n, sign-extended.
  friend constexpr Fix64 operator*(Fix64 a, int n) noexcept { return a * Fix64(n); }
  friend constexpr Fix64 operator*(int n, Fix64 a) noexcept { return a * Fix64(n); }
  // (A × 4096) / (n × 4096); n = 0 gives 0.
  friend constexpr Fix64 operator/(Fix64 a, int n) { return a / Fix64(n); }
  // (n × 16777216) / A; A = 0 gives 0.
  friend constexpr Fix64 operator/(int n, Fix64 a) { return Fix64(n) / a; }

  // With a float: f is first converted (trunc(f × 4096)).
  friend constexpr Fix64 operator+(Fix64 a, float f) noexcept { return a + Fix64(f); }
  friend constexpr Fix64 operator+(float f, Fix64 a) noexcept { return Fix64(f) + a; }
  friend constexpr Fix64 operator-(Fix64 a, float f) noexcept { return a - Fix64(f); }
  friend constexpr Fix64 operator-(float f, Fix64 a) noexcept { return Fix64(f) - a; }
  friend constexpr Fix64 operator*(Fix64 a, float f) noexcept { return Fix64(f) * a; }
  friend constexpr Fix64 operator*(float f, Fix64 a) noexcept { return Fix64(f) * a; }
  friend constexpr Fix64 operator/(Fix64 a, float f) { return a / Fix64(f); }
  friend constexpr Fix64 operator/(float f, Fix64 a) { return Fix64(f) / a; }

  // With a double: products only.
  friend constexpr Fix64 operator*(Fix64 a, double d) noexcept { return Fix64(d) * a; }
  friend constexpr Fix64 operator*(double d, Fix64 a) noexcept { return Fix64(d) * a; }

  template <class T>
    requires fixdetail::NoSumForm<T>
  friend Fix64 operator+(Fix64, T) = delete;
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend Fix64 operator+(T, Fix64) = delete;
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend Fix64 operator-(Fix64, T) = delete;
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend Fix64 operator-(T, Fix64) = delete;
  template <class T>
    requires fixdetail::NoProductForm<T>
  friend Fix64 operator*(Fix64, T) = delete;
  template <class T>
    requires fixdetail::NoProductForm<T>
  friend Fix64 operator*(T, Fix64) = delete;
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend Fix64 operator/(Fix64, T) = delete;
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend Fix64 operator/(T, Fix64) = delete;

  // ---- Comparisons: raw values ------------------------------------------
  friend constexpr bool operator==(Fix64 a, Fix64 b) noexcept { return a.m_rawValue == b.m_rawValue; }
  friend constexpr bool operator!=(Fix64 a, Fix64 b) noexcept { return a.m_rawValue != b.m_rawValue; }
  friend constexpr bool operator<(Fix64 a, Fix64 b) noexcept { return a.m_rawValue < b.m_rawValue; }
  friend constexpr bool operator<=(Fix64 a, Fix64 b) noexcept { return a.m_rawValue <= b.m_rawValue; }
  friend constexpr bool operator>(Fix64 a, Fix64 b) noexcept { return a.m_rawValue > b.m_rawValue; }
  friend constexpr bool operator>=(Fix64 a, Fix64 b) noexcept { return a.m_rawValue >= b.m_rawValue; }
  // Only > and < exist against an int or a float (n × 4096, or the float's raw value).
  friend constexpr bool operator>(Fix64 a, int n) noexcept { return a > Fix64(n); }
  friend constexpr bool operator<(Fix64 a, int n) noexcept { return a < Fix64(n); }
  friend constexpr bool operator>(Fix64 a, float f) noexcept { return a > Fix64(f); }
  friend constexpr bool operator<(Fix64 a, float f) noexcept { return a < Fix64(f); }
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend bool operator>(Fix64, T) = delete;
  template <class T>
    requires fixdetail::NoSumForm<T>
  friend bool operator<(Fix64, T) = delete;
};

inline constexpr Fix64 Fix64::Zero = Fix64::FromRaw(0);
inline constexpr Fix64 Fix64::One = Fix64::FromRaw(4096);
inline constexpr Fix64 Fix64::Two = Fix64::FromRaw(8192);
inline constexpr Fix64 Fix64::Three = Fix64::FromRaw(12288);
inline constexpr Fix64 Fix64::Hunderd = Fix64::FromRaw(409600);
inline constexpr Fix64 Fix64::PI = Fix64::FromRaw(12868);
inline constexpr Fix64 Fix64::PositiveInfinity = Fix64::FromRaw(17592169267200);
inline constexpr Fix64 Fix64::NegativeInfinity = Fix64::FromRaw(-17592169267200);
inline constexpr Fix64 Fix64::MaxValue = Fix64::FromRaw(std::numeric_limits<std::int64_t>::max());

constexpr bool Fix64::IsInfinity(Fix64 a) noexcept {
  return a.m_rawValue == PositiveInfinity.m_rawValue || a.m_rawValue == NegativeInfinity.m_rawValue;
}

constexpr Fix64 Fix64::Ceiling(Fix64 a) noexcept {
  return (a.m_rawValue & (ONE - 1)) == 0 ? a : Floor(a) + One;
}

// Writes ToString().
std::ostream& operator<<(std::ostream& os, Fix64 a);

}  // namespace LockStep
