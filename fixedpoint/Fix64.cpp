#include "fixedpoint/Fix64.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace LockStep {

using fixdetail::sar;
using fixdetail::wrapAdd;
using fixdetail::wrapMul;
using fixdetail::wrapShl;
using fixdetail::wrapSub;

namespace {

// Halves go to the even neighbour, whatever the floating-point rounding mode;
// a zero result keeps the sign of x, as the runtime's rounding did.
double roundHalfEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;  // exact for every finite x
  double r = lower;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) r = lower + 1.0;
  return std::copysign(r, x);
}

// Raw π/2 as the arcsine computes it: (PI × 4096) / 8192 toward zero.
constexpr std::int64_t kHalfPi = Fix64::Pi * 4096 / 8192;
static_assert(kHalfPi == 6434);

}  // namespace

int Fix64::RoundToInt(Fix64 a) noexcept {
  return DoubleToInt32(roundHalfEven(static_cast<double>(static_cast<float>(a))));
}

double Fix64::Round(Fix64 a) noexcept {
  return roundHalfEven(static_cast<double>(a.m_rawValue) / 4096.0);
}

Fix64 Fix64::SqrtSteps(Fix64 a) {
  const std::int64_t A = a.m_rawValue;
  if (A < 0) throw ArithmeticError("sqrt error");
  if (A == 0) return Zero;
  const int iterations = A <= 409600 ? 8 : (A <= 4096000 ? 12 : 16);
  std::int64_t K = sar(wrapAdd(ONE, A), 1);
  const std::int64_t S = wrapShl(A, FRACTIONAL_PLACES);
  if (A < (std::int64_t{1} << 50)) {
    // Nothing wraps here and K stays positive, so each step is a function of
    // K alone: once it repeats a value the rest of the steps are known, and
    // the battle's many distances (which settle in a few steps) skip the
    // divisions left. The result is the one of the full count of steps.
    std::int64_t previous = -1;
    for (int i = 0; i < iterations; ++i) {
      const std::int64_t next = (S / K + K) >> 1;
      if (next == K) break;
      // K and next alternate from here on (S + 1 is a square).
      if (next == previous) return FromRaw((iterations - i - 1) % 2 == 0 ? next : K);
      previous = K;
      K = next;
    }
    return FromRaw(K);
  }
  for (int i = 0; i < iterations; ++i) {
    // K never reaches 0, nor -1 with S = MIN: where S wraps, |K| starts at
    // 2^50 or more and about halves per step, while |S / K| stays tiny.
    // checkedDiv keeps the runtime's catchable errors there all the same,
    // never a processor trap.
    K = sar(wrapAdd(checkedDiv(S, K), K), 1);
  }
  if (K < 0) throw ArithmeticError("Overflow");
  return FromRaw(K);
}

namespace {

// The table read; Sin only asks for i in 0..90.
std::int64_t lookupRaw(std::int64_t i, std::int64_t j) noexcept {
  const auto index = static_cast<std::size_t>(i);
  if (j > 0 && j <= 9 && i <= 89) {
    const std::int64_t t0 = Fix64::SIN_TABLE[index];
    const std::int64_t t1 = Fix64::SIN_TABLE[index + 1];
    return t0 + sar((t1 - t0) * 4096 / 10 * j, Fix64::FRACTIONAL_PLACES);
  }
  return Fix64::SIN_TABLE[index];
}

}  // namespace

Fix64 Fix64::sin_lookup(std::int64_t i, std::int64_t j) {
  (void)checkedIndex(SIN_TABLE, i);
  return FromRaw(lookupRaw(i, j));
}

Fix64 Fix64::Sin(Fix64 a) noexcept {
  std::int64_t R = a.m_rawValue;
  if (R < 0) {
    // The rule adds 2π until R is no longer negative. That stops at the one
    // value in [0, 2π) congruent to R, which the remainder gives at once
    // (the loop would run for ages on large negative angles).
    R %= PiTimes2;
    if (R < 0) R += PiTimes2;
  } else if (R > PiTimes2) {
    // 2π itself is kept, not reduced to 0: it reads the last quadrant.
    R %= PiTimes2;
  }
  constexpr std::int64_t fractionMask = ~(ONE - 1);
  // Whole degrees; the fraction bits of 10R are cleared first, so K advances
  // in steps of about 5.7 degrees.
  const std::int64_t K = ((10 * R) & fractionMask) / 714;
  std::int64_t J = 0;
  if (R != 0 && R != 6434 && R != 12868 && R != 19302 && R != 25736) {
    J = ((100 * R) & fractionMask) / 714 - sar(10 * K, FRACTIONAL_PLACES);
  }
  // 0 <= K <= 355 here, so every read is inside the table.
  if (K <= 90) return FromRaw(lookupRaw(K, J));
  if (K <= 180) return FromRaw(lookupRaw(180 - K, J));
  if (K <= 270) return FromRaw(-lookupRaw(K - 180, J));
  return FromRaw(-lookupRaw(360 - K, J));
}

Fix64 Fix64::Cos(Fix64 a) noexcept { return Sin(FromRaw(wrapAdd(a.m_rawValue, 6435))); }

Fix64 Fix64::Asin(Fix64 a) {
  const bool negative = a.m_rawValue < 0;
  const std::int64_t X = Abs(a).m_rawValue;
  if (X > ONE) throw ArithmeticError("Bad Asin Input:" + FromRaw(X).ToString());
  // Each coefficient multiplies X itself (no powers of X): kept as played.
  const std::int64_t P = wrapSub(wrapSub(wrapAdd(wrapAdd(6433, sar(wrapMul(X, 346), 12)), sar(wrapMul(X, 35), 12)),
                                         sar(wrapMul(X, 877), 12)),
                                 sar(wrapMul(X, 146), 12));
  const Fix64 root = Sqrt(FromRaw(wrapSub(ONE, X)));
  const std::int64_t result = wrapSub(kHalfPi, sar(wrapMul(root.m_rawValue, P), 12));
  return FromRaw(negative ? fixdetail::wrapNeg(result) : result);
}

Fix64 Fix64::Acos(Fix64 a) { return FromRaw(kHalfPi) - Asin(a); }

Fix64 Fix64::Atan(Fix64 t) { return Asin(t / Sqrt(One + t * t)); }

Fix64 Fix64::Atan2(Fix64 y, Fix64 x) {
  if (x.m_rawValue == 0) {
    if (y.m_rawValue == 0) return Zero;
    return FromRaw(y.m_rawValue > 0 ? kHalfPi : -kHalfPi);
  }
  if (x.m_rawValue > 0) return Atan(y / x);
  const Fix64 r = PI - Atan(Abs(y / x));
  return y.m_rawValue < 0 ? -r : r;
}

std::string Fix64::ToString() const {
  // 1/4096 = 0.000244140625 exactly, so the fraction is frac × 244140625
  // millionths of a millionth: at most 12 decimals.
  const bool negative = m_rawValue < 0;
  const std::uint64_t magnitude =
      negative ? 0u - static_cast<std::uint64_t>(m_rawValue) : static_cast<std::uint64_t>(m_rawValue);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude >> FRACTIONAL_PLACES);
  std::uint64_t fraction = (magnitude & (ONE - 1)) * 244140625u;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 12 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.';
    text += digits;
  }
  return text;
}

std::ostream& operator<<(std::ostream& os, Fix64 a) { return os << a.ToString(); }

}  // namespace LockStep
