#include "net/WakeSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace HotFix_Common {
namespace {

void setFlags(int fd) {
  ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

WakeSignal::WakeSignal() {
  int fds[2];
  if (::pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "cannot create a wake pipe");
  m_read.reset(fds[0]);
  m_write.reset(fds[1]);
  setFlags(fds[0]);
  setFlags(fds[1]);
}

void WakeSignal::Raise() {
  if (m_raised.exchange(true, std::memory_order_acq_rel)) return;
  const char byte = 1;
  // One byte is enough and is never read back: the signal is final. The pipe
  // is empty at this point, so the write cannot fail for lack of room.
  [[maybe_unused]] const auto written = ::write(m_write.get(), &byte, 1);
}

}  // namespace HotFix_Common
