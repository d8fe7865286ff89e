/*
 * Keeps closures queued from different threads under one lock and runs them, in queue order, on
 * the thread that calls RunQueued.
 */
#include "app/script/start/Loom.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace app {
namespace {

struct Dispatcher {
  std::mutex lock;
  std::vector<std::function<void()>> queued;
};

std::atomic<bool> g_initialized{false};

Dispatcher& dispatcher() {
  static Dispatcher d;
  return d;
}

}  // namespace

void Loom::Initialize() { g_initialized.store(true); }

bool Loom::Initialized() { return g_initialized.load(); }

void Loom::QueueOnMainThread(std::function<void()> action) {
  Dispatcher& d = dispatcher();
  std::lock_guard guard(d.lock);
  d.queued.push_back(std::move(action));
}

void Loom::RunQueued() {
  std::vector<std::function<void()>> batch;
  {
    Dispatcher& d = dispatcher();
    std::lock_guard guard(d.lock);
    // Emptied under the lock but run outside it: an action may queue another without deadlock, and
    // that one waits for the next call.
    batch.swap(d.queued);
  }
  for (auto& action : batch) action();
}

}  // namespace app
