#pragma once

#include <atomic>

#include "net/SocketHandle.h"

namespace HotFix_Common {

// A one-way signal that a thread blocked in poll() can wait on beside its
// socket: once raised its read end stays readable for good, so every wait on
// it, now or later, returns at once. Used for "stop" (final by nature) and for
// "the name lookup is done".
class WakeSignal {
 public:
  // Throws std::system_error when no pipe can be made (out of descriptors).
  WakeSignal();

  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // Safe from any thread, any number of times.
  void Raise();
  bool Raised() const { return m_raised.load(std::memory_order_acquire); }
  // The descriptor to poll for POLLIN.
  int fd() const { return m_read.get(); }

 private:
  SocketHandle m_read;
  SocketHandle m_write;
  std::atomic<bool> m_raised{false};
};

}  // namespace HotFix_Common
