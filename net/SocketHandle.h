#pragma once

namespace HotFix_Common {

// Owns one file descriptor (a socket or a pipe end) and closes it once.
class SocketHandle {
 public:
  SocketHandle() = default;
  explicit SocketHandle(int fd) : m_fd(fd) {}
  ~SocketHandle() { reset(); }

  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;
  SocketHandle(SocketHandle&& other) noexcept : m_fd(other.release()) {}
  SocketHandle& operator=(SocketHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  int get() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void reset(int fd = -1);

 private:
  int m_fd = -1;
};

}  // namespace HotFix_Common
