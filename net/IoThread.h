#pragma once
// One socket-library event loop on a thread of its own: the completion
// thread of the battle connection.
//
// The loop is shared (sockets made on it keep it alive), the thread is not:
// destroying the IoThread lets the loop run out of work and joins it. Close
// the sockets first; their cancelled operations then finish at once. A
// socket object that outlives the thread still holds the loop, so it never
// refers to a destroyed one.

#include <future>
#include <memory>
#include <thread>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

namespace HotFix_Common {

class IoThread {
 public:
  IoThread();
  ~IoThread();
  IoThread(const IoThread&) = delete;
  IoThread& operator=(const IoThread&) = delete;

  const std::shared_ptr<asio::io_context>& Context() const { return m_io; }
  // True on the loop's own thread.
  bool OnThisThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

 private:
  std::shared_ptr<asio::io_context> m_io;
  asio::executor_work_guard<asio::io_context::executor_type> m_work;
  std::future<void> m_finished;
  std::thread m_thread;
};

}  // namespace HotFix_Common
