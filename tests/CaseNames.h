#pragma once
// Names for the cases of parameterised tests. A case gtest cannot print is
// listed as a byte dump (pointers included, so it differs from run to run);
// a name says which case failed.

#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

// "only units whose armour bit" -> "OnlyUnitsWhoseArmourBit": letters and
// digits kept, each word capitalised, everything else dropped.
inline std::string FromText(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

// A number as a name part: -3 -> "Minus3".
inline std::string Number(long long value) {
  return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

}  // namespace testnames
