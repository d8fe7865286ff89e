#pragma once
// What the art is drawn for: the unit ids, kinds and skins of
// res/json/basic_cards_unit.json, the effect names its skills use, and the
// cards of res/json/basic_cards.json.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace genassets {

struct UnitEntry {
  int id = 0;
  int type = 0;      // the card-type number of the unit row
  std::string skin;  // the unit's skeleton, by name
};

struct CardEntry {
  int id = 0;
  int type = 0;
  int cost = 0;
};

struct Catalog {
  std::vector<UnitEntry> units;
  std::vector<CardEntry> cards;
  // The pictures the skills name, found in the JSON texts of the unit rows:
  // hit effects ("hit": {"skin": ...} and a shot's "hit" name) and shots
  // (a shot's "skin"), each drawn once whatever uses it.
  std::set<std::string> hitEffects;
  std::set<std::string> shots;
  // the sound effects the units' skills play ("sfx_..."; "null" is none) and
  // the cards' spawn voices ("vo_...")
  std::set<std::string> sounds;
};

// None with `error` naming the file and the row when a table cannot be read.
std::optional<Catalog> ReadCatalog(const std::filesystem::path& dataDir, std::string& error);

}  // namespace genassets
