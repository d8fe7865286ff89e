#pragma once
// What crosses between the host and the script runtime: references to
// managed objects, arguments, results and errors. Nothing here knows the
// runtime; its implementation (app/script/mono/) gives the handles meaning.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace app {

// Frees the runtime's handles of objects the host no longer holds.
class ScriptHandles {
 public:
  virtual ~ScriptHandles() = default;
  virtual void Release(std::uint32_t handle) noexcept = 0;
};

// The host's only way to hold a managed object: a handle that keeps the
// object alive and findable while the collector moves things. Move-only; the
// handle is freed when the reference goes, and not at all once the runtime's
// handle table is gone (the process is ending).
class ScriptObject {
 public:
  ScriptObject() = default;
  ScriptObject(std::weak_ptr<ScriptHandles> owner, std::uint32_t handle) noexcept
      : m_owner(std::move(owner)), m_handle(handle) {}
  ScriptObject(ScriptObject&& other) noexcept
      : m_owner(std::move(other.m_owner)), m_handle(std::exchange(other.m_handle, 0)) {}
  ScriptObject& operator=(ScriptObject&& other) noexcept {
    if (this != &other) {
      reset();
      m_owner = std::move(other.m_owner);
      m_handle = std::exchange(other.m_handle, 0);
    }
    return *this;
  }
  ScriptObject(const ScriptObject&) = delete;
  ScriptObject& operator=(const ScriptObject&) = delete;
  ~ScriptObject() { reset(); }

  explicit operator bool() const noexcept { return m_handle != 0; }
  std::uint32_t handle() const noexcept { return m_handle; }

  void reset() noexcept {
    if (m_handle == 0) return;
    if (auto owner = m_owner.lock()) owner->Release(m_handle);
    m_handle = 0;
    m_owner.reset();
  }

 private:
  std::weak_ptr<ScriptHandles> m_owner;
  std::uint32_t m_handle = 0;
};

// Bytes lent for one call, arriving as a new byte[].
struct ScriptBytes {
  std::span<const std::byte> bytes;
};

// An argument of a script call. Plain values go by value or boxed, as the
// parameter wants; objects are lent for the call. A null fits any reference
// parameter.
using ScriptArg = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::reference_wrapper<const ScriptObject>, ScriptBytes>;

// A script call's result: nothing (a void method or a null reference), a
// plain value, a text or an object.
using ScriptValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, ScriptObject>;

// A failed script operation: the managed exception's type and message, or
// the host's reason ("no method ...", "argument 2 ...").
struct ScriptError {
  std::string message;
};

// Raised by ScriptResult::value() on a failed result, so a sequence of steps
// can stop at the first failure and report its message.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class [[nodiscard]] ScriptResult {
 public:
  ScriptResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}         // NOLINT: implicit on purpose
  ScriptResult(ScriptError error) : m_state(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const noexcept { return m_state.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  T& value() & { return check(), std::get<0>(m_state); }
  const T& value() const& { return check(), std::get<0>(m_state); }
  T&& value() && { return check(), std::get<0>(std::move(m_state)); }

  // Empty for a successful result.
  const std::string& error() const noexcept {
    static const std::string none;
    return ok() ? none : std::get<1>(m_state).message;
  }

 private:
  void check() const {
    if (!ok()) throw ScriptFailure(std::get<1>(m_state).message);
  }
  std::variant<T, ScriptError> m_state;
};

}  // namespace app
