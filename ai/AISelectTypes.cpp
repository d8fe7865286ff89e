/*
 * Turns the values of the card-selection enumerations into text: an overload per enumeration hands
 * its own name array to one shared lookup.
 */
#include "ai/AISelectTypes.h"

namespace HotFix_Common {
namespace {

template <class E, std::size_t N>
std::string nameOf(E value, const char* const (&names)[N], int first) {
  // The lower bound is tested first, so the index can't be negative. With first 1 and three names,
  // 2 gives names[1], while 0 and 4 fail the test and come back as "0" and "4".
  const int v = static_cast<int>(value);
  if (v >= first && v - first < static_cast<int>(N)) return names[v - first];
  return std::to_string(v);
}

}  // namespace

std::string EnumName(AIIncludeType value) {
  static const char* const names[] = {"All", "OnlyInTarget", "OnlyNotInTarget"};
  return nameOf(value, names, 0);
}

std::string EnumName(AISelectSide value) {
  // These values start at 1, hence the first of 1 below.
  static const char* const names[] = {"Friend", "Enemy", "All"};
  return nameOf(value, names, 1);
}

std::string EnumName(AISelectRange value) {
  static const char* const names[] = {"None", "Unit", "InVision", "InPlaceCardSize", "InCards", "InDecks"};
  return nameOf(value, names, 0);
}

std::string EnumName(AISelectSign value) {
  static const char* const names[] = {"None", "Equal", "GreaterEqual", "LessEqual"};
  return nameOf(value, names, 0);
}

std::string EnumName(AIEffectSign value) {
  static const char* const names[] = {"NotExists", "Exists"};
  return nameOf(value, names, 0);
}

}  // namespace HotFix_Common
