/*
 * Reads a local file whole inside the constructor, so the request LocalFileRequests hands out is
 * already done and carries either its bytes or an error text.
 */
#include "app/script/start/FileRequests.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace app {
namespace {

class LocalFileRequest final : public FileRequest {
 public:
  explicit LocalFileRequest(std::string url) : m_url(std::move(url)) {
    constexpr std::string_view kScheme = "file://";
    std::string path = m_url.starts_with(kScheme) ? m_url.substr(kScheme.size()) : m_url;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      m_error = path + ": cannot read (" + std::strerror(errno) + ")";
      return;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 once the stream has failed, and resize would turn that into a huge size.
    if (size < 0) {
      m_error = path + ": cannot read (not a regular file)";
      return;
    }
    m_bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(m_bytes.data()), size)) {
      m_error = path + ": read error";
      m_bytes.clear();
    }
  }

  const std::string& url() const override { return m_url; }
  bool isDone() const override { return true; }
  const std::string& error() const override { return m_error; }
  // Moves the bytes out, so a second call has nothing left to give.
  std::vector<std::byte> TakeBytes() override { return std::move(m_bytes); }

 private:
  std::string m_url;
  std::string m_error;
  std::vector<std::byte> m_bytes;
};

}  // namespace

std::unique_ptr<FileRequest> LocalFileRequests::Open(const std::string& url) {
  return std::make_unique<LocalFileRequest>(url);
}

}  // namespace app
