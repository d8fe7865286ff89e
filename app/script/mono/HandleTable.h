#pragma once
// The runtime's GC handles held by the host. A handle keeps its object alive
// and findable while the collector moves things; the host frees it when its
// last reference (ScriptObject) goes. Handles let go off the main thread wait
// for its next call into the host, as the runtime frees them only there.

#include <mono/metadata/object.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/script/host/ScriptValue.h"

namespace app::mono {

class HandleTable final : public ScriptHandles {
 public:
  explicit HandleTable(std::thread::id mainThread) : m_mainThread(mainThread) {}

  // A new strong handle on the object (main thread).
  std::uint32_t New(MonoObject* object) {
    m_live.fetch_add(1, std::memory_order_relaxed);
    return mono_gchandle_new(object, false);
  }

  void Release(std::uint32_t handle) noexcept override {
    m_live.fetch_sub(1, std::memory_order_relaxed);
    if (std::this_thread::get_id() == m_mainThread) {
      mono_gchandle_free(handle);
      return;
    }
    std::lock_guard guard(m_lock);
    m_pending.push_back(handle);
    m_anyPending.store(true, std::memory_order_release);
  }

  void FreePending() {
    // Every call into the host passes here: no lock unless something waits.
    if (!m_anyPending.load(std::memory_order_acquire)) return;
    std::vector<std::uint32_t> pending;
    {
      std::lock_guard guard(m_lock);
      pending.swap(m_pending);
      m_anyPending.store(false, std::memory_order_relaxed);
    }
    for (std::uint32_t handle : pending) mono_gchandle_free(handle);
  }

  // Handles made and not yet let go.
  std::size_t Live() const noexcept { return m_live.load(std::memory_order_relaxed); }

 private:
  std::thread::id m_mainThread;
  std::atomic<std::size_t> m_live{0};
  std::mutex m_lock;
  std::vector<std::uint32_t> m_pending;
  std::atomic<bool> m_anyPending{false};
};

}  // namespace app::mono
