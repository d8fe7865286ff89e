/*
 * Closes any descriptor already held before taking over the new one.
 */
#include "net/SocketHandle.h"

#include <unistd.h>

namespace HotFix_Common {

void SocketHandle::reset(int fd) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = fd;
}

}  // namespace HotFix_Common
