#pragma once
// A bound on the nesting of JSON text from outside (scripts, configuration,
// replay files). The JSON library parses any depth, but copying and writing a
// value recurse, so text nested deeper than any of our documents needs is
// refused before it is parsed.

#include <cstddef>
#include <string_view>

namespace HotFix_Common {

inline constexpr int kMaxJsonNesting = 64;

// True when no bracket of `text` lies deeper than `limit` (brackets inside
// strings do not count).
inline bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonNesting) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace HotFix_Common
