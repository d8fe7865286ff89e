#pragma once
// The host of routines that the whole client shares. It belongs to no scene,
// so its routines run across scene changes; the application's loop steps it
// once per rendered frame. With a scene layer it is seen there as the object
// "RoutineManager", kept across scene loads. Main thread only.
//
// A routine that throws is logged and ends; the others go on.

#include <cstddef>

#include "view/core/Handle.h"
#include "app/routine/Routine.h"
#include "app/scene/ObjectFactory.h"

namespace app {

using RoutineHandle = view::Handle<struct RoutineTag>;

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

  // The host's scene object, made (kept across scene loads) on the first
  // call with a scene layer installed, and again once it was destroyed or
  // the layer replaced; empty without a scene layer. The routines do not
  // depend on it.
  static ObjectHandle HostObject();
};

}  // namespace app
