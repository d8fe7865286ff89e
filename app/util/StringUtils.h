#pragma once
// The width of a label's text in pixels: the whole-pixel advance of each
// character's glyph at the label's font size, summed (a button places its
// icon beside its text with it).

#include <string_view>

#include "view/text/TextLayout.h"

namespace app {

class StringUtils {
 public:
  // UTF-8 text; a byte that is not UTF-8 counts as U+FFFD.
  static int getTotalLength(view::Font& font, std::string_view text, int fontSize);
};

}  // namespace app
