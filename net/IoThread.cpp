#include "net/IoThread.h"

#include <chrono>
#include <exception>
#include <future>
#include <string>

#include "battle/ports/LogTools.h"

namespace HotFix_Common {
namespace {

// How long the loop may take to finish the handlers of closed sockets before
// it is stopped outright.
constexpr auto kDrainBound = std::chrono::seconds(2);

}  // namespace

IoThread::IoThread() : m_io(std::make_shared<asio::io_context>(1)), m_work(m_io->get_executor()) {
  std::promise<void> finished;
  m_finished = finished.get_future();
  m_thread = std::thread([io = m_io, finished = std::move(finished)]() mutable {
    for (;;) {
      try {
        io->run();
        finished.set_value();
        return;
      } catch (const std::exception& e) {
        // A handler that throws must not end the loop for everybody else.
        LogTools::LogError(std::string("udp: a completion handler failed: ") + e.what());
      }
    }
  });
}

IoThread::~IoThread() {
  m_work.reset();
  if (OnThisThread()) {
    // Destroyed by one of its own handlers: the loop ends when that handler
    // returns and the work runs out.
    m_thread.detach();
    return;
  }
  // Let the pending handlers run (they release what they hold); a socket
  // still open would keep the loop alive, so stop it after a bound.
  if (m_finished.wait_for(kDrainBound) != std::future_status::ready) m_io->stop();
  m_thread.join();
}

}  // namespace HotFix_Common
