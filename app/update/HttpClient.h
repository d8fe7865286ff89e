#pragma once
// One HTTP GET over libcurl, stepped from the main thread without blocking:
// Poll once per frame until it is done. Made safe for fetching code and
// data from a server on the open network:
//   - https only, certificates and host names verified (http only to
//     127.0.0.1, and only when the settings allow it for tests);
//   - redirects followed only to https, a few at most;
//   - every body capped (the announced length and the bytes received);
//   - connection, stall and total time bounded; proxies never asked for
//     loopback addresses.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/update/UpdateSettings.h"

namespace app {

// Where a body goes as it arrives; false from Write stops the transfer as
// a local write failure.
class BodySink {
 public:
  virtual ~BodySink() = default;
  virtual bool Write(std::span<const std::byte> bytes) = 0;
};

// A body kept in memory.
class MemorySink final : public BodySink {
 public:
  bool Write(std::span<const std::byte> bytes) override;
  std::string text;
};

// True when `url` may be fetched: https, or http to 127.0.0.1 when the
// settings allow it; no user name or password in it. Else `why` says why.
bool CheckUrl(std::string_view url, const HttpSettings& settings, std::string* why);

struct HttpOutcome {
  bool ok = false;
  // The local sink refused bytes, or the address was refused: trying
  // again would not help.
  bool writeFailed = false;
  bool refused = false;
  long status = 0;
  std::string error;
  std::uint64_t bytes = 0;
};

class HttpGet {
 public:
  // Starts the request; a refused address is done at once with its reason.
  HttpGet(std::string url, const HttpSettings& settings, std::uint64_t maxBytes, BodySink& sink);
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Moves the transfer on without waiting; true once it is done.
  bool Poll();
  bool Done() const { return m_done; }
  const HttpOutcome& Outcome() const { return m_outcome; }
  const std::string& Url() const { return m_url; }
  // 0 to 1 by the announced length; 0 while unknown.
  float Progress() const;

 private:
  struct Curl;
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  void finish(int code);

  std::string m_url;
  std::uint64_t m_maxBytes;
  BodySink& m_sink;
  std::unique_ptr<Curl> m_curl;
  HttpOutcome m_outcome;
  bool m_done = false;
  bool m_overCap = false;
};

}  // namespace app
