#pragma once
// A small pool for background work: at most `limit` actions run at once.
//
// A caller beyond the limit normally waits until one of the running actions
// ends. Two kinds of caller must never wait: the main thread (the running
// actions may themselves be waiting for it, through the main-thread queue)
// and a background action (it holds one of the slots it would wait for).
// Their actions join a backlog that takes the next free slot instead, before
// any waiting caller.
//
// An action that throws is logged in one line; the slot is freed in every
// case.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class BackgroundActions {
 public:
  using Action = std::function<void()>;

  explicit BackgroundActions(int limit);
  // Lets the running and waiting actions finish, then stops the threads.
  ~BackgroundActions();
  BackgroundActions(const BackgroundActions&) = delete;
  BackgroundActions& operator=(const BackgroundActions&) = delete;

  // Hands the action over. With mayWait the call blocks while `limit`
  // actions run; without, the action waits in the backlog when all slots
  // are taken and the call returns at once.
  void Run(Action action, bool mayWait);

  // Actions handed to a thread and not yet ended.
  int Running() const { return m_running.load(); }
  // Actions in the backlog.
  std::size_t Waiting() const;
  // Blocks until nothing runs and nothing waits.
  void WaitIdle();
  // True on one of the pool's own threads.
  bool OnPoolThread() const;

 private:
  void work();
  // Runs one action and frees its slot (or passes it to the backlog).
  void runAction(Action& action);

  const int m_limit;
  std::atomic<int> m_running{0};

  mutable std::mutex m_lock;
  std::condition_variable m_slotFree;   // a slot was freed: waiting callers re-check
  std::condition_variable m_handedOut;  // an action was handed out: an idle thread takes it
  std::condition_variable m_idle;
  std::deque<Action> m_handed;   // counted in m_running, not yet taken by a thread
  std::deque<Action> m_backlog;  // not counted yet: waiting for a slot
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};

}  // namespace app
