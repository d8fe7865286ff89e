#pragma once
// Plain reference forms of the fixed-point rules, written the long way
// (128-bit integers, literal loops) so that the fast forms can be checked
// against them. Only the tests use them.

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fixref {

using i64 = std::int64_t;
// __extension__ keeps -Wpedantic quiet about the non-standard type.
__extension__ typedef __int128 i128;

constexpr i64 kMin = std::numeric_limits<i64>::min();
constexpr i64 kMax = std::numeric_limits<i64>::max();

// Reduce an exact integer to its two's complement 64-bit value.
inline i64 wrap(i128 v) {
  const i128 two64 = static_cast<i128>(1) << 64;
  i128 m = v % two64;
  if (m < 0) m += two64;
  if (m >= (static_cast<i128>(1) << 63)) m -= two64;
  return static_cast<i64>(m);
}

// Floor division by 2^12 on an exact integer.
inline i64 floorDiv4096(i64 v) {
  i128 q = static_cast<i128>(v) / 4096;
  if (static_cast<i128>(v) % 4096 < 0) q -= 1;
  return static_cast<i64>(q);
}

inline i64 floorHalf(i64 v) {
  i128 q = static_cast<i128>(v) / 2;
  if (static_cast<i128>(v) % 2 < 0) q -= 1;
  return static_cast<i64>(q);
}

inline i64 add(i64 a, i64 b) { return wrap(static_cast<i128>(a) + b); }
inline i64 sub(i64 a, i64 b) { return wrap(static_cast<i128>(a) - b); }
inline i64 mul(i64 a, i64 b) { return floorDiv4096(wrap(static_cast<i128>(a) * b)); }
// A result or the text of the error the rule raises.
struct Out {
  i64 v = 0;
  std::string err;
  friend bool operator==(const Out&, const Out&) = default;
};
inline Out ok(i64 v) { return {v, {}}; }
inline Out fail(std::string e) { return {0, std::move(e)}; }
inline const char* const kOverflow = "Arithmetic operation resulted in an overflow.";

// (A × 4096) / B, toward zero; 0 for B = 0; the overflow error where the
// quotient does not fit.
inline Out div(i64 a, i64 b) {
  if (b == 0) return ok(0);
  const i128 num = wrap(static_cast<i128>(a) * 4096);
  const i128 q = num / b;
  if (q > kMax) return fail(kOverflow);
  return ok(static_cast<i64>(q));
}

// The Newton iteration exactly as the rule states it.
inline Out sqrt(i64 a) {
  if (a < 0) return fail("sqrt error");
  if (a == 0) return ok(0);
  const int n = a <= 409600 ? 8 : (a <= 4096000 ? 12 : 16);
  i64 k = floorHalf(wrap(static_cast<i128>(4096) + a));
  const i64 s = wrap(static_cast<i128>(a) * 4096);
  for (int i = 0; i < n; ++i) {
    if (k == 0) return fail("Attempted to divide by zero.");
    const i128 q = static_cast<i128>(s) / k;
    if (q > kMax) return fail(kOverflow);
    k = floorHalf(wrap(q + k));
  }
  if (k < 0) return fail("Overflow");
  return ok(k);
}

// The exact decimal text of raw / 4096, digit by digit.
inline std::string decimal(i64 raw) {
  const bool negative = raw < 0;
  const i128 mag = negative ? -static_cast<i128>(raw) : static_cast<i128>(raw);
  i128 whole = mag / 4096;
  i128 rem = mag % 4096;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole != 0);
  std::string text = (negative ? "-" : "") + digits;
  if (rem != 0) text += '.';
  while (rem != 0) {
    rem *= 10;
    text += static_cast<char>('0' + static_cast<int>(rem / 4096));
    rem %= 4096;
  }
  return text;
}

inline Out asin(i64 a) {
  const bool negative = a < 0;
  const i64 x = negative ? wrap(-static_cast<i128>(a)) : a;
  if (x > 4096) return fail("Bad Asin Input:" + decimal(x));
  const i64 p = sub(sub(add(add(6433, floorDiv4096(wrap(static_cast<i128>(x) * 346))),
                            floorDiv4096(wrap(static_cast<i128>(x) * 35))),
                        floorDiv4096(wrap(static_cast<i128>(x) * 877))),
                    floorDiv4096(wrap(static_cast<i128>(x) * 146)));
  const Out root = sqrt(sub(4096, x));
  if (!root.err.empty()) return root;
  const i64 r = sub(6434, mul(root.v, p));
  return ok(negative ? wrap(-static_cast<i128>(r)) : r);
}

inline Out atan(i64 t) {
  const Out s = sqrt(add(4096, mul(t, t)));
  if (!s.err.empty()) return s;
  const Out q = div(t, s.v);
  if (!q.err.empty()) return q;
  return asin(q.v);
}

inline Out atan2(i64 y, i64 x) {
  if (x == 0) return ok(y == 0 ? 0 : (y > 0 ? 6434 : -6434));
  const Out q = div(y, x);
  if (!q.err.empty()) return q;
  if (x > 0) return atan(q.v);
  const Out t = atan(q.v < 0 ? wrap(-static_cast<i128>(q.v)) : q.v);
  if (!t.err.empty()) return t;
  const i64 r = sub(12868, t.v);
  return ok(y < 0 ? wrap(-static_cast<i128>(r)) : r);
}

inline const int kTable[91] = {
    0,    71,   142,  214,  285,  357,  428,  499,  570,  641,  711,  781,  851,  921,  990,  1060, 1128, 1197, 1265,
    1333, 1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985, 2048, 2109, 2170, 2230, 2290, 2349, 2407, 2464,
    2521, 2577, 2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995, 3043, 3091, 3137, 3183, 3227, 3271, 3313, 3355, 3395,
    3434, 3473, 3510, 3547, 3582, 3616, 3649, 3681, 3712, 3741, 3770, 3797, 3823, 3849, 3872, 3895, 3917, 3937, 3956,
    3974, 3991, 4006, 4020, 4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095, 4096};

inline i64 lookup(i64 i, i64 j) {
  if (j > 0 && j <= 9 && i <= 89) {
    const i64 step = (static_cast<i64>(kTable[i + 1]) - kTable[i]) * 4096 / 10;
    return kTable[i] + floorDiv4096(step * j);
  }
  return kTable[i];
}

// Everything after the reduction of the angle to R in [0, 2π].
inline i64 sinReduced(i64 r) {
  const i64 k = (10 * r - (10 * r) % 4096) / 714;  // r >= 0: clearing fraction bits is subtracting the remainder
  i64 j = 0;
  if (r != 0 && r != 6434 && r != 12868 && r != 19302 && r != 25736) {
    j = (100 * r - (100 * r) % 4096) / 714 - floorDiv4096(10 * k);
  }
  if (k <= 90) return lookup(k, j);
  if (k <= 180) return lookup(180 - k, j);
  if (k <= 270) return -lookup(k - 180, j);
  return -lookup(360 - k, j);
}

// The sine with its reduction loop written out, one 2π at a time.
inline i64 sinLiteral(i64 a) {
  i64 r = a;
  while (r < 0) r += 25736;
  if (r > 25736) r = r % 25736;
  return sinReduced(r);
}

// The same loop, but adding 2π in the largest power-of-two batches that
// still leave R negative: every intermediate value is one the literal loop
// passes through, so it stops at the same place, even for the most negative
// inputs.
inline i64 sinBatchedLoop(i64 a) {
  i128 r = a;
  while (r < 0) {
    i128 batch = 25736;
    while (r + 2 * batch < 0) batch *= 2;
    r += batch;  // either still negative, or the single last step of the loop
  }
  i64 rr = static_cast<i64>(r);
  if (rr > 25736) rr = rr % 25736;
  return sinReduced(rr);
}

// Raw values worth checking around every boundary: 0, ±1, ±4096, the ends,
// ±2^31, ±2^32, ±2^51, ±2^52 and their neighbours.
inline std::vector<i64> boundaryValues() {
  std::vector<i64> v;
  const i64 bases[] = {0,        1,        4096,     409600,   4096000,  25736,    12868,    6434,
                       i64{1} << 31, i64{1} << 32, i64{1} << 51, i64{1} << 52, i64{1} << 62, kMax};
  for (i64 b : bases) {
    for (i64 d : {-1, 0, 1}) {
      v.push_back(wrap(static_cast<i128>(b) + d));
      v.push_back(wrap(-(static_cast<i128>(b) + d)));
    }
  }
  v.push_back(kMin);
  return v;
}

// Random raw values of every magnitude: uniform 64-bit values, values of a
// random bit length, and small values near the common range.
inline std::vector<i64> randomValues(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::vector<i64> v;
  v.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t u = gen();
    switch (i % 3) {
      case 0: v.push_back(static_cast<i64>(u)); break;
      case 1: {
        const int bits = static_cast<int>(gen() % 63);
        i64 m = static_cast<i64>(u >> (63 - bits));
        v.push_back((gen() & 1) ? -m : m);
        break;
      }
      default: v.push_back(static_cast<i64>(u % 2000001) - 1000000); break;
    }
  }
  return v;
}

}  // namespace fixref
