/*
 * A linear congruential generator whose one shared state feeds every draw. The bounded forms all
 * go through the plain Next, so the order of calls alone decides which number each caller gets.
 */
#include "fixedpoint/SRandom.h"

#include <string>

namespace LockStep {

void SRandom::seed(std::uint32_t seed) noexcept { randSeed = seed; }

std::uint32_t SRandom::Next() noexcept {
  // The product is taken in 64 bits and wraps there. From state 1 the new state is 1103527590 and
  // the draw 16838, so Next(10) would give 8 and Range(5, 15) 13.
  randSeed = randSeed * 1103515245u + 12345u;
  return static_cast<std::uint32_t>(randSeed >> 16);
}

int SRandom::Next(int max) noexcept {
  // Widening keeps a draw above the int range positive, so the remainder is never negative.
  const auto draw = static_cast<std::int64_t>(Next());
  // A remainder by 0 would trap; no caller relies on anything but an index
  // inside a one-entry list there, which 0 is.
  if (max == 0) return 0;
  return static_cast<int>(draw % max);
}

int SRandom::Range(int min, int max) {
  if (min > max) {
    throw ArgumentOutOfRangeError(
        "minValue", "'" + std::to_string(min) + "' cannot be greater than " + std::to_string(max) + ".");
  }
  const auto span = static_cast<int>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
  return static_cast<int>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(Next(span)));
}

Fix64 SRandom::Range(Fix64 min, Fix64 max) {
  if (min > max) {
    throw ArgumentOutOfRangeError("minValue",
                                  "'" + min.ToString() + "' cannot be greater than " + max.ToString() + ".");
  }
  const auto span = static_cast<std::uint32_t>(static_cast<std::uint64_t>(max.m_rawValue) -
                                               static_cast<std::uint64_t>(min.m_rawValue));
  const std::uint32_t draw = Next();
  if (span == 0) throw DivideByZeroError();
  return Fix64::FromRaw(fixdetail::wrapAdd(min.m_rawValue, static_cast<std::int64_t>(draw % span)));
}

}  // namespace LockStep
