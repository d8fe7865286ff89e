#pragma once
// The main-thread dispatcher. Work queued from any thread runs on the main
// thread when the application's loop drains the queues, once per rendered
// frame (Update); work queued with a delay runs in the first frame whose
// game time has reached its due time. RunAsync hands work to a small
// background pool, at most maxThreads actions at once.
//
// The dispatcher belongs to no scene, so scene loads never take it away. The
// main thread is the one that made it (Initialize; start-up calls it first
// thing). Queuing and RunAsync never make the dispatcher themselves: made
// from a socket's thread it would take that thread for the main one.
//
//   Loom::QueueOnMainThread([=] { label.SetText(text); });   // from any thread
//   Loom::QueueOnMainThread(fadeOut, 0.5);                   // half a second on
//   Loom::RunAsync([=] { Unpack(file); });                    // off the main thread
//
// An action that throws is logged in one line and the rest still run.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace app {

class Loom {
 public:
  using Action = std::function<void()>;
  // Seconds of game time: scaled, the same all through a frame. Called from
  // every thread that queues with a delay, so it must allow that.
  using GameClock = std::function<double()>;

  static constexpr int maxThreads = 8;

  // Makes the one dispatcher of the process on the calling thread, which
  // becomes the main thread; later calls do nothing. A dispatcher that was
  // disabled is not made again.
  static void Initialize();
  static bool Initialized();
  // Initialize, then the dispatcher (none once it was disabled). Main thread.
  static Loom* Current();
  // True on the thread that made the dispatcher (false before it exists).
  static bool IsMainThread();

  // Runs `action` on the main thread in the next drain, or, with a delay of
  // `time` seconds, in the first drain at or after game time now + time.
  // Any thread. Without a dispatcher the action is dropped, with a line in
  // the log.
  static void QueueOnMainThread(Action action, double time = 0);

  // Runs `action` on a background thread. From most threads the call waits
  // while maxThreads actions run; the main thread and the background actions
  // themselves never wait: their action starts as soon as a slot is free.
  static void RunAsync(Action action);
  // Background actions handed to a thread and not yet ended.
  static int numThreads();

  // The game time source (the client's frame clock); none: seconds since
  // the process's first use of the dispatcher. May be replaced at any time.
  static void SetGameClock(GameClock clock);
  static double GameTime();

  // The end of the process (and of a test): waits for the background
  // actions, then drops the dispatcher with whatever it still held; the next
  // Initialize starts afresh. Main thread.
  static void Shutdown();

  // The per-frame drain, on the main thread: the actions queued before it
  // began, in order, then the delayed actions now due, in the order they
  // were queued. What they queue waits for the next frame.
  void Update();
  // The dispatcher's scene object was disabled: it stops being Current.
  void OnDisable();

  std::size_t QueuedCount() const;
  std::size_t DelayedCount() const;

  Loom(const Loom&) = delete;
  Loom& operator=(const Loom&) = delete;

 private:
  struct Delayed {
    double time = 0;
    Action action;
  };

  Loom() = default;
  void queue(Action action, double time);
  static void run(Action& action, const char* what);

  mutable std::mutex m_actionsLock;
  std::vector<Action> actions;
  mutable std::mutex m_delayedLock;
  std::vector<Delayed> delayed;
  // The drain's working copies; main thread only.
  std::vector<Action> currentActions;
  std::vector<Delayed> currentDelayed;
  bool m_draining = false;

  friend struct LoomProcess;
};

}  // namespace app
