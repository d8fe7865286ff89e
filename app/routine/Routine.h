#pragma once
// A routine: work that resumes on later rendered frames (a load that
// arrives next frame, a wait of some seconds), written as a coroutine:
//
//   app::Routine FadeOut(Handle h) {   // parameters by value: the routine
//     co_await app::NextFrame{};       // outlives its caller
//     co_await app::WaitSeconds{0.5};
//     ...
//   }
//
// The routine host (RoutineManager) runs its first step at once and the
// rest once per frame. Write routines as functions, not capturing lambdas:
// a lambda's captures die with the lambda, before the routine ends.

#include <coroutine>
#include <exception>
#include <utility>

namespace app {

// Resume on the next frame.
struct NextFrame {};
// Resume on the first frame by which this much frame time has passed.
struct WaitSeconds {
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    double wait = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::suspend_always await_transform(NextFrame) noexcept {
      wait = 0;
      return {};
    }
    std::suspend_always await_transform(WaitSeconds w) noexcept {
      wait = w.seconds;
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  explicit operator bool() const { return static_cast<bool>(m_handle); }
  bool Done() const { return !m_handle || m_handle.done(); }
  // Runs to the next wait; rethrows what the routine threw (it is then done).
  void Resume() {
    if (Done()) return;
    m_handle.resume();
    if (auto error = std::exchange(m_handle.promise().error, nullptr)) std::rethrow_exception(error);
  }
  // Seconds the routine asked to wait at its last step (0: the next frame).
  double Wait() const { return m_handle ? m_handle.promise().wait : 0; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  std::coroutine_handle<promise_type> m_handle;
};

}  // namespace app
