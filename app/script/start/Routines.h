#pragma once
// Work that goes on over several rendered frames, owned by the component
// that started it: its first step runs at once, inside Start, and each later
// step once per frame until it is done. (The shared routine runner's
// coroutines are app::Routine, app/routine/.)

#include <memory>
#include <vector>

namespace app {

class StartRoutine {
 public:
  virtual ~StartRoutine() = default;
  // One step; true while the routine has more to do on a later frame.
  virtual bool Step() = 0;
};

class Routines {
 public:
  void Start(std::unique_ptr<StartRoutine> routine);
  // Resumes each running routine once; routines started meanwhile wait for
  // the next frame.
  void Resume();
  std::size_t running() const { return m_running.size(); }

 private:
  std::vector<std::unique_ptr<StartRoutine>> m_running;
};

}  // namespace app
