#pragma once
// Text as the layout reads it: UTF-8 decoded to code points, each with its
// colour. "<color=#rrggbb>" (or "#rrggbbaa", or a name: white, black, red,
// green, blue, yellow, grey, orange) starts a colour, "</color>" ends
// the innermost one; anything else that looks like a tag is plain text.
// Bytes that are not valid UTF-8 read as U+FFFD, one per bad byte.

#include <string_view>
#include <vector>

#include "view/core/Math.h"

namespace view {

struct StyledChar {
  char32_t code = 0;
  Color colour;
};

// Replaces `out` with the characters of `text`. `base` colours untagged text;
// a tag without alpha keeps the base's alpha.
void ParseMarkup(std::string_view text, Color base, std::vector<StyledChar>& out);

// One code point from the front of `text`, which it advances (U+FFFD and one
// byte for a broken sequence).
char32_t NextCodePoint(std::string_view& text);

}  // namespace view
