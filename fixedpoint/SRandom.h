#pragma once
// SRandom: the battle's one random source. A single process-wide generator,
// so that every client, seeded alike at battle start and drawing in the same
// order, gets the same numbers. Nothing outside the simulation may draw from
// it. Main thread only.

#include <cstdint>

#include "fixedpoint/Fix64.h"

namespace LockStep {

class SRandom {
 public:
  // The generator state; 1 until the first seeding.
  static inline std::uint64_t randSeed = 1;

  // Starts a battle's sequence (zero-extended). A new battle seeds again,
  // which is all the reset the generator needs.
  static void seed(std::uint32_t seed) noexcept;

  // Every call below takes exactly one generator step, whatever its bounds,
  // and also when it then fails; only the argument checks of Range fail
  // before the step.

  // Bits 16..47 of the next state.
  static std::uint32_t Next() noexcept;
  // The draw modulo max (64-bit signed remainder): 0..max-1 for max >= 1.
  // A zero bound gives 0.
  static int Next(int max) noexcept;
  // min + Next(max - min), 32-bit wrapping; min when the bounds are equal.
  // ArgumentOutOfRangeError ("minValue") when min > max, before any step.
  static int Range(int min, int max);
  // min + (draw mod the low 32 bits of the raw span), unsigned. A span whose
  // low 32 bits are zero (equal bounds included) raises DivideByZeroError
  // after the step. ArgumentOutOfRangeError when min > max, before any step.
  static Fix64 Range(Fix64 min, Fix64 max);
};

}  // namespace LockStep
