#include "tools/genassets/Catalog.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace genassets {
namespace {

using Json = nlohmann::json;

std::optional<Json> ReadTable(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  Json table = Json::parse(in, nullptr, false);
  if (table.is_discarded() || !table.is_array()) {
    error = file.string() + ": not a JSON array of rows";
    return std::nullopt;
  }
  return table;
}

// A row is an array, or (as the tables sometimes store it) JSON text of one.
std::optional<Json> Row(const Json& cell) {
  if (cell.is_array()) return cell;
  if (cell.is_string()) {
    Json parsed = Json::parse(cell.get<std::string>(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_array()) return parsed;
  }
  return std::nullopt;
}

std::optional<int> IntAt(const Json& row, std::size_t index) {
  if (index >= row.size() || !row[index].is_number_integer()) return std::nullopt;
  return row[index].get<int>();
}

// Every picture name a unit row's skills give, wherever it sits: cells are
// often JSON text inside JSON, so text that parses as an object or a list
// is read again. "hit" names a hit effect (directly, or as an object's
// "skin"); a "skin" elsewhere is a shot's or a skill picture's, drawn as a
// shot. Buff skins ("buff": {"skin": [...]}) belong to the buff views.
void CollectPictures(const Json& value, const std::string& key, Catalog& catalog) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.starts_with("sfx_")) catalog.sounds.insert(text);
    if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
      const Json inner = Json::parse(text, nullptr, false);
      if (!inner.is_discarded()) CollectPictures(inner, key, catalog);
    }
  } else if (value.is_array()) {
    for (const Json& element : value) CollectPictures(element, key, catalog);
  } else if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if (key == "buff") continue;
      const bool named = member.is_string() && !member.get_ref<const std::string&>().empty() &&
                         member.get_ref<const std::string&>().front() != '{';
      if (named && name == "hit") catalog.hitEffects.insert(member.get<std::string>());
      if (named && name == "skin") (key == "hit" ? catalog.hitEffects : catalog.shots).insert(member.get<std::string>());
      CollectPictures(member, name, catalog);
    }
  }
}

}  // namespace

std::optional<Catalog> ReadCatalog(const std::filesystem::path& dataDir, std::string& error) {
  const std::filesystem::path json = dataDir / "res" / "json";
  Catalog catalog;

  const std::optional<Json> units = ReadTable(json / "basic_cards_unit.json", error);
  if (!units) return std::nullopt;
  for (std::size_t i = 0; i < units->size(); ++i) {
    const std::optional<Json> row = Row((*units)[i]);
    const std::optional<int> id = row ? IntAt(*row, 0) : std::nullopt;
    const std::optional<int> type = row ? IntAt(*row, 3) : std::nullopt;
    const bool skin = row && row->size() > 2 && (*row)[2].is_string() && !(*row)[2].get_ref<const std::string&>().empty();
    if (!id || !type || !skin) {
      error = (json / "basic_cards_unit.json").string() + ": row " + std::to_string(i) +
              " has no id, unit type and skin";
      return std::nullopt;
    }
    catalog.units.push_back(UnitEntry{*id, *type, (*row)[2].get<std::string>()});
    CollectPictures(*row, "", catalog);
  }

  const std::optional<Json> cards = ReadTable(json / "basic_cards.json", error);
  if (!cards) return std::nullopt;
  for (std::size_t i = 0; i < cards->size(); ++i) {
    const std::optional<Json> row = Row((*cards)[i]);
    const std::optional<int> id = row ? IntAt(*row, 0) : std::nullopt;
    const std::optional<int> type = row ? IntAt(*row, 2) : std::nullopt;
    const std::optional<int> cost = row ? IntAt(*row, 5) : std::nullopt;
    if (!id || !type || !cost) {
      error = (json / "basic_cards.json").string() + ": row " + std::to_string(i) + " has no id, type and cost";
      return std::nullopt;
    }
    catalog.cards.push_back(CardEntry{*id, *type, *cost});
    // A card's spawn voice ("vo_..."), played as its name + ".wav".
    for (const Json& cell : *row)
      if (cell.is_string() && cell.get_ref<const std::string&>().starts_with("vo_"))
        catalog.sounds.insert(cell.get<std::string>());
  }
  return catalog;
}

}  // namespace genassets
