/*
 * Hashes bytes through OpenSSL's EVP interface and spells the digest as hex; the comparison
 * recomputes that text and holds a listed digest against it character by character.
 */
#include "app/script/version/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace app {

std::string Md5Hex(std::span<const std::byte> bytes) {
  // The deleter frees the context on each way out, the throw below included.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1)
    throw std::runtime_error("MD5 digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first: byte 0x3A gives '3', then 'a'.
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

bool Md5Matches(std::span<const std::byte> bytes, std::string_view listed) {
  const std::string actual = Md5Hex(bytes);
  if (listed.size() != actual.size()) return false;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    char c = listed[i];
    // Only the listed side is folded, because Md5Hex already gives lower case.
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (c != actual[i]) return false;
  }
  return true;
}

}  // namespace app
