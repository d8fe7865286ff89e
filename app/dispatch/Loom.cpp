#include "app/dispatch/Loom.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/dispatch/BackgroundActions.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

struct LoomProcess {
  std::mutex lock;
  // The dispatcher lives until Shutdown; `current` is empty once it was
  // disabled. A thread that is queuing holds its own reference, so neither
  // can go from under it.
  std::shared_ptr<Loom> object;
  std::shared_ptr<Loom> current;
  std::atomic<bool> initialized{false};
  std::atomic<std::thread::id> main{};

  std::mutex clockLock;
  Loom::GameClock clock;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  std::atomic<bool> poolMade{false};

  static LoomProcess& Get() {
    static LoomProcess process;
    return process;
  }

  std::shared_ptr<Loom> Current() {
    std::lock_guard guard(lock);
    return current;
  }
  std::shared_ptr<Loom> Object() {
    std::lock_guard guard(lock);
    return object;
  }

  static std::shared_ptr<Loom> Make() { return std::shared_ptr<Loom>(new Loom()); }
};

namespace {

// The pool lets its actions finish when the process ends; the process state
// is made first so that it outlives them.
BackgroundActions& pool() {
  LoomProcess& process = LoomProcess::Get();
  static BackgroundActions actions(Loom::maxThreads);
  process.poolMade.store(true);
  return actions;
}

}  // namespace

void Loom::Initialize() {
  LoomProcess& p = LoomProcess::Get();
  std::lock_guard guard(p.lock);
  if (p.initialized.load()) return;
  p.main.store(std::this_thread::get_id());
  p.object = LoomProcess::Make();
  p.current = p.object;
  p.initialized.store(true);
}

bool Loom::Initialized() { return LoomProcess::Get().initialized.load(); }

Loom* Loom::Current() {
  Initialize();
  return LoomProcess::Get().Current().get();
}

bool Loom::IsMainThread() {
  const LoomProcess& p = LoomProcess::Get();
  return p.initialized.load() && p.main.load() == std::this_thread::get_id();
}

void Loom::QueueOnMainThread(Action action, double time) {
  if (!action) return;
  const std::shared_ptr<Loom> target = LoomProcess::Get().Current();
  if (!target) {
    LogTools::LogError("Loom.QueueOnMainThread: no dispatcher is running; the action is dropped");
    return;
  }
  target->queue(std::move(action), time);
}

void Loom::queue(Action action, double time) {
  if (time == 0) {
    std::lock_guard guard(m_actionsLock);
    actions.push_back(std::move(action));
    return;
  }
  // A delay that is no number would never come due: it runs next frame.
  const double due = GameTime() + (std::isnan(time) ? 0.0 : time);
  std::lock_guard guard(m_delayedLock);
  delayed.push_back({due, std::move(action)});
}

void Loom::RunAsync(Action action) {
  // The main thread must not wait: the running actions may be waiting for
  // it. Nor may a background action: it holds one of the slots.
  BackgroundActions& actions = pool();
  const bool mayWait = !IsMainThread() && !actions.OnPoolThread();
  actions.Run(std::move(action), mayWait);
}

int Loom::numThreads() {
  return LoomProcess::Get().poolMade.load() ? pool().Running() : 0;
}

void Loom::SetGameClock(GameClock clock) {
  LoomProcess& p = LoomProcess::Get();
  std::lock_guard guard(p.clockLock);
  p.clock = std::move(clock);
}

double Loom::GameTime() {
  LoomProcess& p = LoomProcess::Get();
  GameClock clock;
  {
    std::lock_guard guard(p.clockLock);
    clock = p.clock;
  }
  if (clock) return clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - p.start).count();
}

void Loom::Shutdown() {
  LoomProcess& p = LoomProcess::Get();
  if (p.initialized.load() && !IsMainThread()) {
    LogTools::LogError("Loom.Shutdown: called off the main thread; ignored");
    return;
  }
  if (const std::shared_ptr<Loom> object = p.Object(); object && object->m_draining) {
    LogTools::LogError("Loom.Shutdown: called by a queued action; ignored");
    return;
  }
  if (p.poolMade.load()) pool().WaitIdle();
  std::lock_guard guard(p.lock);
  p.current.reset();
  p.object.reset();
  p.main.store({});
  p.initialized.store(false);
}

void Loom::run(Action& action, const char* what) {
  try {
    action();
  } catch (const std::exception& e) {
    LogTools::LogError(std::string(what) + ": " + e.what());
  } catch (...) {
    LogTools::LogError(std::string(what) + ": unknown error");
  }
}

void Loom::Update() {
  if (!IsMainThread()) {
    LogTools::LogError("Loom.Update: called off the main thread; nothing runs");
    return;
  }
  // An action that drains again would run what belongs to the next frame.
  if (m_draining) return;
  m_draining = true;
  // The frame's game time, and the delayed actions queued before the drain
  // began: only those may run in it (appends go to the end; only the drain
  // removes).
  const double now = GameTime();
  std::size_t delayedBefore = 0;
  {
    std::lock_guard guard(m_delayedLock);
    delayedBefore = delayed.size();
  }

  // 1-2: what was queued before this drain began.
  {
    std::lock_guard guard(m_actionsLock);
    currentActions.clear();
    currentActions.swap(actions);
  }
  for (auto& action : currentActions) run(action, "Loom: a queued action failed");
  currentActions.clear();

  // 3-4: of those, the ones now due, in queuing order.
  {
    std::lock_guard guard(m_delayedLock);
    currentDelayed.clear();
    const auto considered = delayed.begin() + static_cast<std::ptrdiff_t>(delayedBefore);
    const auto due = std::stable_partition(delayed.begin(), considered,
                                           [now](const Delayed& d) { return !(d.time <= now); });
    std::move(due, considered, std::back_inserter(currentDelayed));
    delayed.erase(due, considered);
  }
  for (auto& item : currentDelayed) run(item.action, "Loom: a delayed action failed");
  currentDelayed.clear();
  m_draining = false;
}

void Loom::OnDisable() {
  LoomProcess& p = LoomProcess::Get();
  std::lock_guard guard(p.lock);
  if (p.current.get() == this) p.current.reset();
}

std::size_t Loom::QueuedCount() const {
  std::lock_guard guard(m_actionsLock);
  return actions.size();
}

std::size_t Loom::DelayedCount() const {
  std::lock_guard guard(m_delayedLock);
  return delayed.size();
}

}  // namespace app
