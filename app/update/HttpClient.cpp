/*
 * Checks an address and downloads its body through a libcurl multi handle that advances only
 * inside Poll. The constructor either attaches a configured easy handle or records an error and
 * marks the request done, and then Poll returns true without touching curl. During Poll, libcurl
 * hands pieces of the body to onBody, which enforces the cap and feeds the sink; the final result
 * goes to finish, which fills the outcome. The callback cannot pass a reason through libcurl, so
 * it leaves flags that finish reads.
 */
#include "app/update/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace app {
namespace {

// curl_global_init has to come before other libcurl work; call_once makes a second caller wait
// until the first has finished it.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct UrlParts {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle{curl_url(), &curl_url_cleanup};

  // An absent part and one that cannot be read both come back empty. The text is copied first
  // because curl_free releases libcurl's string.
  std::string get(CURLUPart part) const {
    char* value = nullptr;
    if (curl_url_get(handle.get(), part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
  }
};

// The lower bound keeps a setting of 0 from reaching libcurl, where a zero timeout means its
// default or no limit: 0 becomes 1 ms, 2.5 becomes 2500.
long milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000); }

}  // namespace

bool MemorySink::Write(std::span<const std::byte> bytes) {
  text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

bool CheckUrl(std::string_view url, const HttpSettings& settings, std::string* why) {
  const std::string shown(url.substr(0, 120));
  // The cast keeps bytes from 0x80 up from counting as negative and so as below 0x20. A NUL is
  // caught here too, so c_str() below cannot cut the address short.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    return refuse(why, "address refused (space or control character): " + shown);
  initCurlOnce();
  UrlParts parts;
  // With flags of 0 libcurl guesses no scheme, so a bare host name fails here.
  if (!parts.handle || curl_url_set(parts.handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    return refuse(why, "address refused (not an absolute URL): " + shown);
  const std::string scheme = lower(parts.get(CURLUPART_SCHEME));
  const std::string host = parts.get(CURLUPART_HOST);
  if (host.empty()) return refuse(why, "address refused (no host): " + shown);
  if (!parts.get(CURLUPART_USER).empty() || !parts.get(CURLUPART_PASSWORD).empty())
    return refuse(why, "address refused (carries a user name): " + shown);
  if (scheme == "https") return true;
  // The host is compared as text, so "localhost" does not qualify.
  if (scheme == "http" && settings.allowLoopbackHttp && host == "127.0.0.1") return true;
  return refuse(why, "address refused (only https is allowed): " + shown);
}

struct HttpGet::Curl {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), &curl_multi_cleanup};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), &curl_easy_cleanup};
  char error[CURL_ERROR_SIZE] = {};
  bool added = false;

  // The easy handle must leave the multi handle before either is cleaned up; the members' own
  // cleanup runs after this body.
  ~Curl() {
    if (added) curl_multi_remove_handle(multi.get(), easy.get());
  }
};

// The sink is held by reference and libcurl keeps the this pointer for onBody, so the sink must
// outlive the request.
HttpGet::HttpGet(std::string url, const HttpSettings& settings, std::uint64_t maxBytes, BodySink& sink)
    : m_url(std::move(url)), m_maxBytes(maxBytes), m_sink(sink) {
  std::string why;
  if (!CheckUrl(m_url, settings, &why)) {
    m_outcome.error = why;
    m_outcome.refused = true;
    m_done = true;
    return;
  }
  initCurlOnce();
  m_curl = std::make_unique<Curl>();
  CURL* h = m_curl->easy.get();
  if (!m_curl->multi || !h) {
    m_outcome.error = "cannot start a transfer";
    m_done = true;
    return;
  }
  const char* protocols = settings.allowLoopbackHttp ? "http,https" : "https";
  curl_easy_setopt(h, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, settings.maxRedirects);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) {
    // Only that authority: no system store beside it.
    curl_easy_setopt(h, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  // Applies to the announced length. For a cap of 0 libcurl sets no limit, but onBody still
  // refuses the first byte.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  // A status of 400 or more ends the transfer as an error, so the server's error page does not
  // reach the sink.
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings.connectTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, milliseconds(settings.maxSeconds));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // libcurl takes whole seconds here and 0 would switch the stall check off: 0.5 s gives 500 /
  // 1000 = 0, raised to 1.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, milliseconds(settings.stallSeconds) / 1000));
  curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(h, CURLOPT_USERAGENT, "ostrelle");
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_curl->error);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpGet::onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  if (curl_multi_add_handle(m_curl->multi.get(), h) != CURLM_OK) {
    m_outcome.error = "cannot start a transfer";
    m_done = true;
    return;
  }
  m_curl->added = true;
}

HttpGet::~HttpGet() = default;

// Returning a count other than n makes libcurl abort with a write error. With a cap of 100 and 90
// bytes in, a piece of 20 is refused whole, while one of 10 just fits.
std::size_t HttpGet::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& get = *static_cast<HttpGet*>(self);
  const std::size_t n = size * count;
  // The announced length is checked by libcurl; a body without one (or
  // lying about it) is stopped here.
  if (get.m_outcome.bytes + n > get.m_maxBytes) {
    get.m_overCap = true;
    return 0;
  }
  if (!get.m_sink.Write(std::span(reinterpret_cast<const std::byte*>(data), n))) {
    get.m_outcome.writeFailed = true;
    return 0;
  }
  get.m_outcome.bytes += n;
  return n;
}

bool HttpGet::Poll() {
  if (m_done) return true;
  int running = 0;
  if (curl_multi_perform(m_curl->multi.get(), &running) != CURLM_OK) {
    m_outcome.error = "transfer failed";
    m_done = true;
    return true;
  }
  int queued = 0;
  // curl_multi_perform reports only trouble with the multi handle; the transfer's own result
  // arrives as a message here.
  while (CURLMsg* message = curl_multi_info_read(m_curl->multi.get(), &queued))
    if (message->msg == CURLMSG_DONE) finish(message->data.result);
  return m_done;
}

void HttpGet::finish(int code) {
  m_done = true;
  curl_easy_getinfo(m_curl->easy.get(), CURLINFO_RESPONSE_CODE, &m_outcome.status);
  const auto result = static_cast<CURLcode>(code);
  if (result == CURLE_OK) {
    // FAILONERROR lets statuses below 400 through as CURLE_OK, so a 304, say, becomes an error
    // here.
    m_outcome.ok = m_outcome.status >= 200 && m_outcome.status < 300;
    if (!m_outcome.ok) m_outcome.error = "HTTP status " + std::to_string(m_outcome.status);
    return;
  }
  // The flags are tested before the general text, because a stop by onBody arrives as the same
  // write error for either reason.
  if (m_overCap || result == CURLE_FILESIZE_EXCEEDED)
    m_outcome.error = "body over the cap of " + std::to_string(m_maxBytes) + " bytes";
  else if (m_outcome.writeFailed)
    m_outcome.error = "the body could not be written";
  else if (result == CURLE_HTTP_RETURNED_ERROR)
    m_outcome.error = "HTTP status " + std::to_string(m_outcome.status);
  else
    m_outcome.error = std::string(curl_easy_strerror(result)) + (m_curl->error[0] ? std::string(": ") + m_curl->error : "");
}

// A finished request shows 1 even when it failed; Outcome tells which.
float HttpGet::Progress() const {
  if (m_done) return 1;
  if (!m_curl) return 0;
  curl_off_t total = -1, received = 0;
  curl_easy_getinfo(m_curl->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  curl_easy_getinfo(m_curl->easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &received);
  // libcurl gives -1 while the length is unknown; the test also avoids dividing by 0.
  if (total <= 0) return 0;
  return std::clamp(static_cast<float>(received) / static_cast<float>(total), 0.0f, 1.0f);
}

}  // namespace app
