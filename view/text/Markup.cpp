/*
 * Decodes UTF-8 with colour tags into one styled character per code point. ParseMarkup works from
 * the front of the text and takes either a whole known tag or one code point through
 * NextCodePoint, so each turn shortens the view and the loop ends. All state is local to the call.
 */
#include "view/text/Markup.h"

#include <array>
#include <optional>

namespace view {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Deeper nesting than this is kept as the innermost colour; closing tags
// still pair up.
constexpr std::size_t kMaxDepth = 16;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" as a colour.
std::optional<Color> HexColour(std::string_view hex, float baseAlpha) {
  // Seven characters are the # and three pairs, nine add the alpha pair. The size test comes
  // first, so an empty value never has its first character read.
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
  float channel[4] = {0, 0, 0, baseAlpha};
  for (std::size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

// The colour names the battle's texts use, as rich text knows them.
std::optional<Color> NamedColour(std::string_view name, float baseAlpha) {
  struct Named {
    std::string_view name;
    Color colour;
  };
  static constexpr Named kNames[] = {{"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},
                                     {"red", {1, 0, 0, 1}},         {"green", {0, 128.0f / 255, 0, 1}},
                                     {"blue", {0, 0, 1, 1}},        {"yellow", {1, 235.0f / 255, 4.0f / 255, 1}},
                                     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 165.0f / 255, 0, 1}}};
  // The match is exact and case-sensitive; the table's own alpha gives way to baseAlpha.
  for (const Named& n : kNames)
    if (n.name == name) return Color{n.colour.r, n.colour.g, n.colour.b, baseAlpha};
  return std::nullopt;
}

std::optional<Color> TagColour(std::string_view value, float baseAlpha) {
  if (auto hex = HexColour(value, baseAlpha)) return hex;
  return NamedColour(value, baseAlpha);
}

}  // namespace

// The text must not be empty, as its first byte is read at once. A broken sequence loses only its
// lead byte, so a valid character right after it is still decoded.
char32_t NextCodePoint(std::string_view& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0, minimum = 0;
  if (lead < 0x80) {
    text.remove_prefix(1);
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  }
  if (length == 0 || text.size() < length) {
    text.remove_prefix(1);
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return kReplacement;
    }
    // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    text.remove_prefix(1);
    return kReplacement;
  }
  text.remove_prefix(length);
  return code;
}

void ParseMarkup(std::string_view text, Color base, std::vector<StyledChar>& out) {
  constexpr std::string_view kOpen = "<color=", kClose = "</color>";
  out.clear();
  std::array<Color, kMaxDepth> stack{};
  std::size_t depth = 0, pushed = 0;  // pushed counts tags beyond the stack too
  Color current = base;
  while (!text.empty()) {
    if (text.front() == '<') {
      if (text.starts_with(kClose)) {
        text.remove_prefix(kClose.size());
        // A closing tag with nothing open is dropped without effect.
        if (pushed > 0) {
          --pushed;
          // At 17 open tags the first close leaves pushed at 16: that tag saved no colour, so
          // current stays. The next leaves 15 and restores stack[15].
          if (pushed < kMaxDepth) current = stack[--depth];
        }
        continue;
      }
      if (text.starts_with(kOpen)) {
        const std::size_t end = text.find('>');
        const std::optional<Color> colour =
            end == std::string_view::npos ? std::nullopt
                                          : TagColour(text.substr(kOpen.size(), end - kOpen.size()), base.a);
        // An unreadable colour or a missing > falls through, and the < is kept as a plain
        // character.
        if (colour) {
          if (pushed < kMaxDepth) {
            stack[depth++] = current;
            current = *colour;
          }
          ++pushed;
          text.remove_prefix(end + 1);
          continue;
        }
      }
    }
    out.push_back(StyledChar{NextCodePoint(text), current});
  }
}

}  // namespace view
