#pragma once
// A script step that fails fails again every frame: the first failure of a
// streak is reported, the rest are counted and summed up in one line when
// the streak ends (the step succeeds again, or its owner calls End as it
// goes).

#include <functional>
#include <string>
#include <utility>

namespace app {

class FailureStreak {
 public:
  using Sink = std::function<void(const std::string&)>;

  // `what` names the step in both lines ("X.OnUpdate").
  FailureStreak(std::string what, Sink sink) : m_what(std::move(what)), m_sink(std::move(sink)) {}
  FailureStreak(const FailureStreak&) = delete;
  FailureStreak& operator=(const FailureStreak&) = delete;

  void Failed(const std::string& error) {
    if (m_failing) {
      ++m_repeats;
      return;
    }
    m_failing = true;
    m_sink(m_what + ": " + error);
  }
  void Succeeded() {
    End();
    m_failing = false;
  }
  // Sums up the repeats so far.
  void End() {
    if (m_repeats == 0) return;
    m_sink(m_what + " failed " + std::to_string(m_repeats) + " more times");
    m_repeats = 0;
  }

 private:
  std::string m_what;
  Sink m_sink;
  bool m_failing = false;
  int m_repeats = 0;
};

}  // namespace app
