#pragma once
// What the art is drawn for: the unit ids and kinds of
// res/json/basic_cards_unit.json and the cards of res/json/basic_cards.json.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace genassets {

struct UnitEntry {
  int id = 0;
  int type = 0;  // the card-type number of the unit row
};

struct CardEntry {
  int id = 0;
  int type = 0;
  int cost = 0;
};

struct Catalog {
  std::vector<UnitEntry> units;
  std::vector<CardEntry> cards;
};

// None with `error` naming the file and the row when a table cannot be read.
std::optional<Catalog> ReadCatalog(const std::filesystem::path& dataDir, std::string& error);

}  // namespace genassets
