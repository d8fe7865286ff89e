#pragma once
// The host of routines that the whole client shares. It belongs to no scene,
// so its routines run across scene changes; the application's loop steps it
// once per rendered frame. Main thread only.
//
// A routine that throws is logged and ends; the others go on.

#include <cstddef>

#include "app/core/Handle.h"
#include "app/routine/Routine.h"

namespace app {

using RoutineHandle = Handle<struct RoutineTag>;

class RoutineManager {
 public:
  // Starts `routine`: its first step runs now, inside this call. The handle
  // names the running routine (empty when it finished in that first step).
  static RoutineHandle DoRoutine(Routine routine);
  // Stops the routine of that handle; a stale handle does nothing.
  static void StopRoutine(RoutineHandle handle);
  static void StopRoutineAll();
  static bool IsRunning(RoutineHandle handle);
  static std::size_t Count();

  // One rendered frame that took `frameSeconds` (the time scale applied):
  // resumes every routine whose wait is over, in the order they started.
  // Routines started during the step run their next step next frame.
  static void Step(double frameSeconds);
};

}  // namespace app
