#pragma once
// The simulation's error types and the few checked operations that raise them.
//
// The battle logic was first written for a managed runtime that turned bad
// indexes, null references and integer division by zero into exceptions, and
// the frame loop's guard catches those and goes on with the next frame. C++
// would crash or invoke undefined behaviour at the same places, so every such
// place goes through one of the helpers below instead, and raises the error the
// managed runtime raised, with its message.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace LockStep {

// Base of every error the simulation raises on purpose.
class SimError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "sqrt error", "Overflow", "Bad Asin Input:..." and the integer faults below.
class ArithmeticError : public SimError {
 public:
  using SimError::SimError;
};

// The quotient of the most negative integer by -1.
class OverflowError : public ArithmeticError {
 public:
  OverflowError() : ArithmeticError("Arithmetic operation resulted in an overflow.") {}
};

// An integer division or remainder by zero.
class DivideByZeroError : public ArithmeticError {
 public:
  DivideByZeroError() : ArithmeticError("Attempted to divide by zero.") {}
};

// An argument outside what the operation accepts; keeps the parameter's name.
class ArgumentOutOfRangeError : public SimError {
 public:
  ArgumentOutOfRangeError(std::string paramName, const std::string& message)
      : SimError(message), m_paramName(std::move(paramName)) {}
  const std::string& paramName() const noexcept { return m_paramName; }

 private:
  std::string m_paramName;
};

class IndexOutOfRangeError : public SimError {
 public:
  IndexOutOfRangeError() : SimError("Index was outside the bounds of the array.") {}
};

class NullReferenceError : public SimError {
 public:
  NullReferenceError() : SimError("Object reference not set to an instance of an object.") {}
};

class KeyNotFoundError : public SimError {
 public:
  KeyNotFoundError() : SimError("The given key was not present in the dictionary.") {}
  explicit KeyNotFoundError(const std::string& message) : SimError(message) {}
};

class InvalidOperationError : public SimError {
 public:
  InvalidOperationError() : SimError("Operation is not valid due to the current state of the object.") {}
  explicit InvalidOperationError(const std::string& message) : SimError(message) {}
};

// container[i], raising IndexOutOfRangeError when i is negative or past the end.
// Works for arrays and anything with size() and operator[].
template <class Container, class Index>
  requires std::is_integral_v<Index>
constexpr decltype(auto) checkedIndex(Container& container, Index i) {
  if constexpr (std::is_signed_v<Index>) {
    if (i < 0) throw IndexOutOfRangeError();
  }
  const auto index = static_cast<std::size_t>(i);
  if (index >= static_cast<std::size_t>(std::size(container))) throw IndexOutOfRangeError();
  return container[index];
}

// map.find(key)->second, raising KeyNotFoundError when the key is absent.
template <class Map, class Key>
constexpr decltype(auto) checkedKey(Map& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) throw KeyNotFoundError();
  return (it->second);
}

// *p, raising NullReferenceError when p is empty (raw or smart pointer, optional).
template <class Pointer>
constexpr decltype(auto) deref(Pointer&& p) {
  if (!p) throw NullReferenceError();
  return *std::forward<Pointer>(p);
}

// Integer quotient and remainder as the managed runtime computed them: toward
// zero, DivideByZeroError for a zero divisor, OverflowError for MIN / -1 (the
// processor would trap there).
constexpr std::int32_t checkedDiv(std::int32_t a, std::int32_t b) {
  if (b == 0) throw DivideByZeroError();
  if (b == -1 && a == std::numeric_limits<std::int32_t>::min()) throw OverflowError();
  return a / b;
}
constexpr std::int64_t checkedDiv(std::int64_t a, std::int64_t b) {
  if (b == 0) throw DivideByZeroError();
  if (b == -1 && a == std::numeric_limits<std::int64_t>::min()) throw OverflowError();
  return a / b;
}
constexpr std::int32_t checkedMod(std::int32_t a, std::int32_t b) {
  if (b == 0) throw DivideByZeroError();
  if (b == -1 && a == std::numeric_limits<std::int32_t>::min()) throw OverflowError();
  return a % b;
}
constexpr std::int64_t checkedMod(std::int64_t a, std::int64_t b) {
  if (b == 0) throw DivideByZeroError();
  if (b == -1 && a == std::numeric_limits<std::int64_t>::min()) throw OverflowError();
  return a % b;
}

// Truncating float/double to 32-bit integer conversion with a defined result
// everywhere. In range it truncates toward zero. For NaN, infinities and every
// value whose truncation lies outside the 32-bit range, the result is
// int.MinValue (0x80000000): what the x86-64 truncating conversion
// instruction (cvttsd2si / cvttss2si), and so the managed runtime the battles
// were first played on, produced. A plain cast would be undefined behaviour.
constexpr std::int32_t DoubleToInt32(double d) noexcept {
  // Every double strictly between these truncates into the 32-bit range;
  // NaN fails both comparisons.
  if (d > -2147483649.0 && d < 2147483648.0) return static_cast<std::int32_t>(d);
  return std::numeric_limits<std::int32_t>::min();
}
// A float widens to double exactly, so the same limits apply.
constexpr std::int32_t FloatToInt32(float f) noexcept { return DoubleToInt32(static_cast<double>(f)); }

}  // namespace LockStep
