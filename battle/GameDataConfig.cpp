/*
 * Turns the server's JSON lists into typed values and then copies them into GameData, in two
 * separate passes. ReadGameConfig fetches three keys from the store, picks the entry that fits the
 * room type and puts the values it uses through a Reader, which carries the path of the entry for
 * its error text. The results gather in a GameConfigValues, where an empty optional means that the
 * field keeps what it holds. ApplyGameConfig has to come second and uses that object up, since it
 * moves the lists out.
 */
#include "battle/GameDataConfig.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/ports/ConfigDataUtils.h"

namespace HotFix_Common {
namespace {

using Json = nlohmann::json;

// A short form of a value for messages: whole lists would drown the point.
std::string shown(const Json& value) {
  // Text of 40 bytes stays whole; 41 or more is cut to 37 plus the three dots, so the result never
  // exceeds 40.
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string_view trimmed(std::string_view text) {
  // The cast matters: std::isspace is undefined for a negative char, which bytes above 127 are
  // where char is signed.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Decimal text as the configuration's integers are written: surrounding
// blanks allowed, an optional sign, digits, within 32 bits.
std::optional<int> intFromText(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blank text and a lone sign both end here, so "-" is no number rather than 0.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the 64-bit value cannot overflow however long the text is. The
    // bound is one above the largest int to let the digits of "-2147483648" through; the same
    // digits without the minus are refused by the range check below.
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// Checks JSON values and knows where they stand in the configuration. A Reader is not changed
// after construction: at() makes a new one with a longer path, so a nested value is checked by the
// Reader of its own position and the message points at it.
class Reader {
 public:
  // indexed is false only for a path that is still a bare key; it decides whether at() appends "
  // entry " or "/".
  explicit Reader(std::string where, bool indexed = false) : m_where(std::move(where)), m_indexed(indexed) {}

  // "\"game_battle_config\" entry 3", then "\"game_battle_config\" entry 3/1/0".
  Reader at(std::size_t index) const {
    return Reader(m_where + (m_indexed ? "/" : " entry ") + std::to_string(index), true);
  }

  // Because this is marked as not returning, the checks below can end with it and need no return
  // value after it.
  [[noreturn]] void fail(const std::string& problem) const { throw GameConfigError(m_where + ": " + problem); }

  int integer(const Json& value) const {
    // Unsigned has to be asked first: the library's is_number_integer is true for unsigned numbers
    // as well, and one above the signed 64-bit range would be misread there. A number out of
    // range, such as 3000000000, and a fraction such as 2.0 both drop through to fail.
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    } else if (value.is_string()) {
      if (auto v = intFromText(value.get_ref<const std::string&>())) return *v;
    }
    fail(shown(value) + " is not a 32-bit integer");
  }

  // Both bounds are themselves allowed.
  int integerIn(const Json& value, int low, int high) const {
    const int v = integer(value);
    if (v < low || v > high)
      fail(std::to_string(v) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return v;
  }

  bool boolean(const Json& value) const {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
      // Works on a copy so that it can be lowered: " True " is accepted, while the numbers 0 and 1
      // are not.
      std::string word(trimmed(value.get_ref<const std::string&>()));
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (word == "true") return true;
      if (word == "false") return false;
    }
    fail(shown(value) + " is not true or false");
  }

  const Json& list(const Json& value) const {
    if (!value.is_array()) fail(shown(value) + " is not a list");
    return value;
  }

  // Element i of a list, which must have it.
  const Json& element(const Json& list, std::size_t i) const {
    // The library does not check the index of a constant array, so reading past the end would be
    // undefined; here it becomes a GameConfigError.
    if (i >= list.size())
      fail("element " + std::to_string(i) + " is missing (the list has " + std::to_string(list.size()) +
           (list.size() == 1 ? " element)" : " elements)"));
    return list[i];
  }

 private:
  std::string m_where;
  bool m_indexed;
};

Reader keyReader(const char* key) { return Reader(std::string("\"") + key + "\""); }

// Fourteen switches: element i where the list has one; past its end each
// slot repeats the last value written (false for an empty list).
std::array<bool, 14> readSwitches(const Reader& r, const Json& value) {
  const Json& list = r.list(value);
  std::array<bool, 14> out{};
  bool last = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // With [true, false] slot 0 is true and slots 1 to 13 are false; with [true] all fourteen are
    // true. Elements after the fourteenth are neither used nor checked.
    if (i < list.size()) last = r.at(i).boolean(list[i]);
    out[i] = last;
  }
  return out;
}

// A list of [Limit, Hurt] rows, each value a whole number.
std::vector<AIHeroHurt> readHeroHurt(const Reader& r, const Json& value) {
  const Json& rows = r.list(value);
  std::vector<AIHeroHurt> out;
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Reader row = r.at(i);
    const Json& cells = row.list(rows[i]);
    // A missing cell is reported under the row's path, a bad value under the cell's own, such as
    // entry 3/1/0. Cells after the second are ignored.
    const int limit = row.at(0).integer(row.element(cells, 0));
    const int hurt = row.at(1).integer(row.element(cells, 1));
    out.push_back(AIHeroHurt{Fix64(limit), Fix64(hurt)});
  }
  return out;
}

std::vector<int> readIntegers(const Reader& r, const Json& value) {
  const Json& list = r.list(value);
  std::vector<int> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(r.at(i).integer(list[i]));
  return out;
}

// Which entry of a per-room list applies: the two lists of energies and the
// treasure level choose alike, except that the recovery list has its own
// entry for two against two.
std::size_t roomEntry(RoomType type, bool ownEntryFor2V2) {
  // Room2V2 gives 3 for the recovery list but 1 for the others; types not named here, Room3V3
  // among them, also give 1. The caller still has to check that the list is that long.
  if (type == RoomAdventure) return 2;
  if (type == RoomSingle) return 0;
  if (ownEntryFor2V2 && type == Room2V2) return 3;
  return 1;
}

GameConfigValues::BattleConfig readBattleConfig(const Json& value, RoomType type) {
  const Reader r = keyReader("game_battle_config");
  const Json& list = r.list(value);
  // This one check covers the direct indexing list[0] to list[10] below. Further entries are
  // ignored.
  if (list.size() < 11)
    r.fail("needs 11 entries, has " + std::to_string(list.size()));
  GameConfigValues::BattleConfig out;
  out.aiPlaceCardInArsenalTower = readSwitches(r.at(0), list[0]);
  out.aiAttackArsenalTower = readSwitches(r.at(1), list[1]);
  out.aiHeroHurtInFrame = r.at(2).integerIn(list[2], kMinAIHeroHurtInFrame, kMaxAIHeroHurtInFrame);
  out.aiHeroHurt2 = readHeroHurt(r.at(3), list[3]);
  out.aiLongestLimit = readIntegers(r.at(4), list[4]);
  out.aiHeroHurt3 = readHeroHurt(r.at(5), list[5]);
  // Any other kind of value is no error: the optional stays empty and the level in GameData is
  // kept. A list that lacks the room's entry does throw.
  if (list[6].is_array()) {
    const Reader levels = r.at(6);
    const std::size_t i = roomEntry(type, false);
    out.aiPickTreasureLevel = levels.at(i).integer(levels.element(list[6], i));
  }
  out.placeCardSpace = r.at(7).integer(list[7]);
  out.maxTreasureLiveTimeToPickBox = r.at(8).integer(list[8]);
  out.maxAgainstLiveTimeToPickBox = r.at(9).integer(list[9]);
  out.pickPurifyBotThreshold = r.at(10).integer(list[10]);
  return out;
}

std::optional<int> readRoomValue(const ConfigDataUtils& store, const char* key, RoomType type, bool ownEntryFor2V2) {
  const auto value = store.GetVal(key);
  // An absent key or a value that is not a list leaves the field alone, but a list too short for
  // the room type, or with an unusable entry there, throws.
  if (!value || !value->is_array()) return std::nullopt;
  const Reader r = keyReader(key);
  const std::size_t i = roomEntry(type, ownEntryFor2V2);
  return r.at(i).integer(r.element(*value, i));
}

}  // namespace

GameConfigValues ReadGameConfig(const ConfigDataUtils& store, RoomType roomType) {
  GameConfigValues out;
  out.energyRecovery = readRoomValue(store, "game_energy_recovery", roomType, true);
  out.initEnergy = readRoomValue(store, "game_energy_inited", roomType, false);
  if (const auto battle = store.GetVal("game_battle_config"); battle && battle->is_array())
    out.battle = readBattleConfig(*battle, roomType);
  return out;
}

// Only plain assignments and vector moves happen here, so nothing allocates and the update cannot
// stop halfway.
void ApplyGameConfig(GameConfigValues&& values) noexcept {
  using G = GameData;
  if (values.energyRecovery) G::g_nEnergyRecovery = *values.energyRecovery;
  if (values.initEnergy) G::g_nInitEnergy = *values.initEnergy;
  if (!values.battle) return;
  auto& b = *values.battle;
  G::g_listAIPlaceCardInArsenalTower = b.aiPlaceCardInArsenalTower;
  G::g_listAIAttackArsenalTower = b.aiAttackArsenalTower;
  G::g_nAIHeroHurtInFrame = b.aiHeroHurtInFrame;
  G::g_listAIHeroHurt2 = std::move(b.aiHeroHurt2);
  G::g_listAILongestLimit = std::move(b.aiLongestLimit);
  G::g_listAIHeroHurt3 = std::move(b.aiHeroHurt3);
  if (b.aiPickTreasureLevel) G::g_nAIPickTreasureLevel = *b.aiPickTreasureLevel;
  G::g_nPlaceCardSpace = b.placeCardSpace;
  G::g_nMaxTreasureLiveTimeToPickBox = b.maxTreasureLiveTimeToPickBox;
  G::g_nMaxAgainstLiveTimeToPickBox = b.maxAgainstLiveTimeToPickBox;
  G::g_nPickPurifyBotThreshold = Fix64(b.pickPurifyBotThreshold);
}

}  // namespace HotFix_Common
