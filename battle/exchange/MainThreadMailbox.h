#pragma once
// Work handed from the receive thread to the main thread.
//
// What arrives from the server changes battle state that the main thread
// reads without a lock (the end flag, the room type, the set-up packet, the
// result). Instead of writing it from the receive thread, the receiver posts
// the change here, and the main thread runs it at a fixed point: the frame
// loop drains the mailbox first in every rendered frame; before the battle
// runs, whoever waits for the match drains it each frame.

#include <functional>
#include <mutex>
#include <vector>

namespace HotFix_Common {

class MainThreadMailbox {
 public:
  // Any thread.
  void Post(std::function<void()> work);
  // Main thread: runs everything posted so far, in the order posted. Work
  // posted while it runs waits for the next call.
  void Drain();
  void Clear();
  bool Empty() const;

 private:
  mutable std::mutex m_lock;
  std::vector<std::function<void()>> m_work;
};

}  // namespace HotFix_Common
