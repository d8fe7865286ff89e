#pragma once
// File-backed requests: the start component reads the script assembly
// through one, from the packaged files or, with a "file://" address, from
// the writable data folder. A request may take frames; the reader waits.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace app {

class FileRequest {
 public:
  virtual ~FileRequest() = default;
  virtual const std::string& url() const = 0;
  virtual bool isDone() const = 0;
  // Empty on success.
  virtual const std::string& error() const = 0;
  virtual std::vector<std::byte> TakeBytes() = 0;
};

class FileRequests {
 public:
  virtual ~FileRequests() = default;
  virtual std::unique_ptr<FileRequest> Open(const std::string& url) = 0;
};

// Reads local files whole, done at once: a plain path or a "file://" address.
class LocalFileRequests final : public FileRequests {
 public:
  std::unique_ptr<FileRequest> Open(const std::string& url) override;
};

}  // namespace app
