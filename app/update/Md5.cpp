/*
 * Computes MD5 digests through OpenSSL's EVP interface, either piece by piece or in one call, and
 * compares them as hex text. A stream is ready as soon as it is constructed and again after
 * FinishHex, since both call Reset. A failing OpenSSL call is thrown as std::runtime_error, not
 * returned.
 */
#include "app/update/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace app {

struct Md5Stream::Context {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

Md5Stream::Md5Stream() : m_ctx(std::make_unique<Context>()) { Reset(); }
Md5Stream::~Md5Stream() = default;
Md5Stream::Md5Stream(Md5Stream&&) noexcept = default;
Md5Stream& Md5Stream::operator=(Md5Stream&&) noexcept = default;

// Also catches a context that could not be allocated, so a constructed stream has a usable one.
// Whatever was fed before is dropped.
void Md5Stream::Reset() {
  if (!m_ctx->ctx || EVP_DigestInit_ex(m_ctx->ctx.get(), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
}

void Md5Stream::Update(std::span<const std::byte> bytes) {
  if (EVP_DigestUpdate(m_ctx->ctx.get(), bytes.data(), bytes.size()) != 1) throw std::runtime_error("MD5 digest failed");
}

std::string Md5Stream::FinishHex() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(m_ctx->ctx.get(), digest.data(), &length) != 1) throw std::runtime_error("MD5 digest failed");
  // A finalised context takes no more data until it is initialised again.
  Reset();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xA3 becomes "a3", and MD5's 16 bytes become 32 characters.
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

std::string Md5Hex(std::span<const std::byte> bytes) {
  Md5Stream stream;
  stream.Update(bytes);
  return stream.FinishHex();
}

bool Md5Matches(std::span<const std::byte> bytes, std::string_view listed) { return Md5Equal(Md5Hex(bytes), listed); }

// Only the listed side is folded to lower case; an upper-case letter in the computed one would
// match nothing.
bool Md5Equal(std::string_view actual, std::string_view listed) {
  if (listed.size() != actual.size()) return false;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    char c = listed[i];
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (c != actual[i]) return false;
  }
  return true;
}

}  // namespace app
