#pragma once
// The main-thread dispatcher, as little of it as start-up needs: work
// queued from any thread runs on the main thread when the frame loop drains
// the queue. The full dispatcher (delays, the background pool) replaces it.

#include <functional>

namespace app {

class Loom {
 public:
  // Makes the one dispatcher of the process; later calls do nothing.
  static void Initialize();
  static bool Initialized();
  static void QueueOnMainThread(std::function<void()> action);
  // Runs what is queued, in order; on the main thread, once per frame.
  static void RunQueued();
};

}  // namespace app
