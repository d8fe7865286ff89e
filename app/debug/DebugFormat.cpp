/*
 * Turns battle values into the short texts the panels print. Numbers go through Fixed2 or Number,
 * names through lookups that give an empty string when a link of the pointer chain is absent, and
 * table values through NameOf, which falls back to the number itself.
 */
#include "app/debug/DebugFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/CardData.h"
#include "battle/defs/CardBase.h"
#include "battle/defs/UnitBase.h"
#include "battle/units/BattleUnitObject.h"

namespace app::debugtext {

// The raw value counts 4096ths, so the text is built from integers alone. Raw 51200 is 12 whole
// and 2048 over: 1200 + 50 hundredths, printed as "12.50".
std::string Fixed2(HotFix_Common::Fix64 value) {
  // Exact: the whole part, then the fraction's hundredths, its remainder
  // deciding the rounding.
  const std::int64_t raw = value.m_rawValue;
  const bool negative = raw < 0;
  // The lowest raw value has no positive counterpart in the signed type, so 1 is added before
  // negating and given back once the number is unsigned.
  const unsigned long long magnitude =
      negative ? static_cast<unsigned long long>(-(raw + 1)) + 1 : static_cast<unsigned long long>(raw);
  const unsigned long long fraction = (magnitude % 4096) * 100;
  unsigned long long hundredths = magnitude / 4096 * 100 + fraction / 4096;
  // A remainder of half a hundredth or more rounds up: raw 20 leaves 2000 and prints "0.00", raw
  // 21 leaves 2100 and prints "0.01".
  if (fraction % 4096 >= 2048) ++hundredths;
  char buffer[40];
  // The minus sign waits for the rounded result, so raw -20 prints "0.00" and not "-0.00".
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative && hundredths ? "-" : "", hundredths / 100,
                hundredths % 100);
  return buffer;
}

std::string Fixed2(double value) {
  // Infinities and NaN have no digits to split, so they print as a dash.
  if (!std::isfinite(value)) return "-";
  const double hundredths = std::round(std::abs(value) * 100);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%.0f.%02.0f", value < 0 && hundredths > 0 ? "-" : "",
                std::floor(hundredths / 100), std::fmod(hundredths, 100));
  return buffer;
}

std::string Number(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the range up to `end`.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("-");
}

std::string CardName(const HotFix_Common::CardData* card) {
  return card && card->m_cardBase ? card->m_cardBase->m_sCardName : std::string();
}

std::string UnitName(const HotFix_Common::BattleUnitObject* unit) {
  return unit && unit->m_unitBase ? unit->m_unitBase->m_unitName : std::string();
}

std::string UnitCardName(const HotFix_Common::BattleUnitObject* unit) {
  return unit && unit->m_unitBase && unit->m_unitBase->m_cardBase ? unit->m_unitBase->m_cardBase->m_sCardName
                                                                  : std::string();
}

bool Alive(const HotFix_Common::BattleUnitObject* unit) { return unit && !unit->m_bKilled; }

namespace {

// The value is the index into the table, so the order of the names is part of their meaning. With
// 4 names, 3 gives the last one, while 4 and -1 come out as "4" and "-1".
template <std::size_t N>
std::string NameOf(int value, const std::array<const char*, N>& names) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                            : std::to_string(value);
}

}  // namespace

std::string PlaceTypeName(HotFix_Common::AIPlaceType type) {
  static constexpr std::array<const char*, 4> kNames{"None", "MovePlaceOrAIPlace", "MovePlaceOrClearCard", "AIPlace"};
  return NameOf(static_cast<int>(type), kNames);
}

std::string PositionTypeName(int positionType) {
  static constexpr std::array<const char*, 11> kNames{
      "None",          "Random",          "Max_Enemy",  "Max_Friend", "Max_Enemy_Building",    "Max_Friend_Building",
      "Max_Enemy_Unit", "Max_Friend_Unit", "Min_Enemy", "Min_Friend", "Min_Distance_To_Center"};
  return NameOf(positionType, kNames);
}

std::string DistanceName(int distance) {
  static constexpr std::array<const char*, 6> kNames{"Center",          "Body_Width",      "Attack_Distance",
                                                     "Fixed_Distance1", "Fixed_Distance2", "Fixed_Distance3"};
  return NameOf(distance, kNames);
}

}  // namespace app::debugtext
