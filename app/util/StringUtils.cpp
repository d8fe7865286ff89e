/*
 * Measures text by splitting it into UTF-8 characters and adding up their rounded advances.
 */
#include "app/util/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace app {
namespace {

// The next character's UTF-8 bytes, or U+FFFD for a byte that starts none.
std::string_view nextCharacter(std::string_view text, std::size_t& at) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  bool valid = length > 0 && at + length <= text.size();
  for (std::size_t i = 1; valid && i < length; ++i) valid = (static_cast<unsigned char>(text[at + i]) >> 6) == 0x2;
  if (!valid) {
    // Skips one byte only, so decoding resumes at the very next byte; a three-byte character cut
    // after two bytes counts as two replacements.
    ++at;
    return kReplacement;
  }
  const std::string_view c = text.substr(at, length);
  at += length;
  return c;
}

}  // namespace

int StringUtils::getTotalLength(view::Font& font, std::string_view text, int fontSize) {
  const float size = static_cast<float>(fontSize);
  long total = 0;
  // Rounds before adding: two advances of 7.5 give 16, not 15.
  for (std::size_t at = 0; at < text.size();) total += std::lround(font.Advance(nextCharacter(text, at), size));
  return static_cast<int>(total);
}

}  // namespace app
