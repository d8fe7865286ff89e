/*
 * Keeps the started routines in a slot table and steps them once per frame in start order.
 * Stopping only marks an entry; sweep frees the marked ones when no routine is running, so a
 * routine may stop itself or start others.
 */
#include "app/routine/RoutineManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "view/core/SlotMap.h"
#include "app/scene/KeptObject.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

struct Entry {
  Routine routine;
  double waitLeft = 0;
  bool stopped = false;
};

// Entries sit behind pointers: a routine may start others while it runs,
// which grows the slot table, and its own entry must stay where it is.
// Entries stopped while any routine runs are freed once none does.
struct Host {
  view::SlotMap<std::unique_ptr<Entry>, RoutineTag> slots;
  std::vector<RoutineHandle> order;  // start order
  // Depth of nested steps and resumes; sweep frees nothing until it is back to 0.
  int running = 0;
  KeptObject object;

  Entry* get(RoutineHandle h) {
    auto* slot = slots.Get(h);
    return slot ? slot->get() : nullptr;
  }

  // An exception is logged and ends only the routine that threw it. The entry pointer stays valid
  // throughout, since the raised count holds back any sweep.
  void resume(RoutineHandle h) {
    Entry* e = get(h);
    ++running;
    try {
      e->routine.Resume();
    } catch (const std::exception& ex) {
      HotFix_Common::LogTools::LogError(std::string("RoutineManager: a routine failed: ") + ex.what());
      e->stopped = true;
    } catch (...) {
      HotFix_Common::LogTools::LogError("RoutineManager: a routine failed");
      e->stopped = true;
    }
    --running;
    if (e->routine.Done()) e->stopped = true;
    e->waitLeft = e->routine.Wait();
  }

  void sweep() {
    if (running > 0) return;
    std::erase_if(order, [this](RoutineHandle h) {
      Entry* e = get(h);
      if (e && !e->stopped) return false;
      slots.Erase(h);
      return true;
    });
  }
};

Host& host() {
  static Host h;
  return h;
}

}  // namespace

RoutineHandle RoutineManager::DoRoutine(Routine routine) {
  if (!routine) return {};
  Host& h = host();
  auto entry = std::make_unique<Entry>();
  entry->routine = std::move(routine);
  const RoutineHandle handle = h.slots.Insert(std::move(entry));
  h.order.push_back(handle);
  h.resume(handle);
  // Read before the sweep, which frees the entry of a routine that finished in its first step.
  const bool finished = h.get(handle)->stopped;
  h.sweep();
  return finished ? RoutineHandle{} : handle;
}

void RoutineManager::StopRoutine(RoutineHandle handle) {
  Host& h = host();
  if (Entry* e = h.get(handle)) e->stopped = true;
  h.sweep();
}

void RoutineManager::StopRoutineAll() {
  Host& h = host();
  for (RoutineHandle handle : h.order)
    if (Entry* e = h.get(handle)) e->stopped = true;
  h.sweep();
}

bool RoutineManager::IsRunning(RoutineHandle handle) {
  Entry* e = host().get(handle);
  return e && !e->stopped;
}

std::size_t RoutineManager::Count() {
  Host& h = host();
  return static_cast<std::size_t>(
      std::count_if(h.order.begin(), h.order.end(), [](RoutineHandle r) { return IsRunning(r); }));
}

void RoutineManager::Step(double frameSeconds) {
  Host& h = host();
  // Raised for the whole loop, so that no sweep shrinks the order list while it is being indexed.
  ++h.running;
  // Routines started during this step have run their first step already.
  const std::size_t count = h.order.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RoutineHandle handle = h.order[i];
    Entry* e = h.get(handle);
    if (!e || e->stopped) continue;
    // A wait of 0.5 with frames of 0.2 goes 0.3, 0.1, -0.1 and resumes on the third frame. The
    // overshoot is not carried into the next wait.
    e->waitLeft -= frameSeconds;
    if (e->waitLeft > 0) continue;
    h.resume(handle);
  }
  --h.running;
  h.sweep();
}

ObjectHandle RoutineManager::HostObject() {
  KeptObject& object = host().object;
  object.Refresh("RoutineManager");
  return Objects() ? object.Object() : ObjectHandle{};
}

}  // namespace app
