#pragma once
// MD5 digests as the version list writes them: 32 lower-case hex characters.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace app {

// A digest fed piece by piece, as a download arrives.
class Md5Stream {
 public:
  Md5Stream();
  ~Md5Stream();
  Md5Stream(Md5Stream&&) noexcept;
  Md5Stream& operator=(Md5Stream&&) noexcept;

  void Update(std::span<const std::byte> bytes);
  // The digest of everything fed since the last Reset; the stream starts anew.
  std::string FinishHex();
  void Reset();

 private:
  struct Context;
  std::unique_ptr<Context> m_ctx;
};

std::string Md5Hex(std::span<const std::byte> bytes);

// True when the digest of the bytes is the listed one (case aside).
bool Md5Matches(std::span<const std::byte> bytes, std::string_view listed);
// True when a computed digest (lower-case hex) is the listed one (case aside).
bool Md5Equal(std::string_view actual, std::string_view listed);

}  // namespace app
