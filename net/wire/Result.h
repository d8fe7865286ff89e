#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "net/wire/WireError.h"

namespace Packet {

// Thrown only when a caller reads the value of a failed Result (or the error
// of a good one): a programming fault, never a property of the input.
class BadResultAccess : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A value or the reason there is none. Decoders return this so that bad input
// from the network is an ordinary outcome the caller branches on.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(WireError error) : m_state(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { check(true); return std::get<0>(m_state); }
  const T& value() const& { check(true); return std::get<0>(m_state); }
  T&& value() && { check(true); return std::get<0>(std::move(m_state)); }

  const WireError& error() const { check(false); return std::get<1>(m_state); }

 private:
  void check(bool wantValue) const {
    if (ok() != wantValue) {
      throw BadResultAccess(wantValue ? "Result holds an error" : "Result holds a value");
    }
  }

  std::variant<T, WireError> m_state;
};

// Success without a value.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(WireError error) : m_error(std::move(error)), m_failed(true) {}  // NOLINT

  bool ok() const { return !m_failed; }
  explicit operator bool() const { return ok(); }

  const WireError& error() const {
    if (!m_failed) throw BadResultAccess("Result holds no error");
    return m_error;
  }

 private:
  WireError m_error{};
  bool m_failed = false;
};

inline WireError MakeError(WireErrorCode code, std::string message) {
  return WireError{code, std::move(message)};
}

}  // namespace Packet
