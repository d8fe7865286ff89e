/*
 * Reads a map description from JSON text and rejects keys it does not know. FromJson checks the
 * top-level keys, fills the fields whose keys are present and passes the schedules to respawnLists
 * and cardLists, which share the pair and timing helpers. Each step extends a TableWhere by key or
 * index, so an error carries the path to the bad value. Errors are thrown while the result is
 * still a local object, so a caller never receives a half-filled one.
 */
#include "maps/MapInfo.h"

#include <initializer_list>
#include <string>

#include "battle/defs/JsonCells.h"

namespace HotFix_Common {
namespace {

// Since every key is optional, a misspelt one would otherwise go unnoticed and leave its field at
// the default.
void onlyKeys(const Json& object, const TableWhere& where, std::initializer_list<const char*> keys) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) throw TableError(where.at(it.key()), "unknown key");
  }
}

// Hands back the same reference it was given, so a check can wrap an expression; the result lives
// only as long as the JSON value passed in.
const Json& objectAt(const Json& value, const TableWhere& where) {
  if (!value.is_object()) throw TableError(where, "expected an object, found " + JsonCells::KindName(value));
  return value;
}

const Json& listAt(const Json& value, const TableWhere& where) {
  if (!value.is_array()) throw TableError(where, "expected a list, found " + JsonCells::KindName(value));
  return value;
}

bool flag(const Json& value, const TableWhere& where) { return JsonCells::Bool(value, where); }

// [[id, level], ...], as the tables have them: lists or their text, ids and
// levels as integers or their text.
template <class Entry>
std::vector<Entry> pairs(const Json& value, TableWhere where) {
  std::vector<Entry> entries;
  const Json list = JsonCells::NestedArray(value, where);
  for (std::size_t i = 0; i < list.size(); ++i) {
    TableWhere w = where.at(i);
    const Json pair = JsonCells::NestedArray(list[i], w);
    // The exact size is tested before the two index reads below, and a third element is refused
    // rather than ignored.
    if (pair.size() != 2) throw TableError(w, "expected [id, level]");
    entries.emplace_back(JsonCells::IntFromText(pair[0], w.at(0)), JsonCells::IntFromText(pair[1], w.at(1)));
  }
  return entries;
}

// The due time and gap of schedule entries: whole seconds; without a time the
// entry is due its gap after the previous one.
template <class Entry>
void timing(const Json& e, const TableWhere& w, Fix64& previous, Entry& entry) {
  // Entries {time 10, incTime 10}, {incTime 15}, {time 40} and {incTime 5} become due at 10, 25,
  // 40 and 45. An explicit time does not make incTime useless: the face-to-face rotation adds it
  // when the entry comes round again, and a missing one counts as 0.
  entry.incTime = Fix64(e.contains("incTime") ? JsonCells::IntFromText(e["incTime"], w.at("incTime")) : 0);
  entry.time = e.contains("time") ? Fix64(JsonCells::IntFromText(e["time"], w.at("time"))) : previous + entry.incTime;
  previous = entry.time;
}

std::vector<MapRespawnList> respawnLists(const Json& value, const TableWhere& where) {
  std::vector<MapRespawnList> lists;
  // Starts afresh for each list, so the times of side 1 never carry over into side 2.
  Fix64 previous;
  const Json& list = listAt(value, where);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TableWhere w = where.at(i);
    const Json& e = objectAt(list[i], w);
    onlyKeys(e, w, {"time", "incTime", "units", "effect"});
    MapRespawnList wave;
    timing(e, w, previous, wave);
    // An entry without units is kept as an empty wave; it still holds its place and its time in
    // the schedule.
    if (e.contains("units")) wave.List = pairs<MapRespawnUnit>(e["units"], w.at("units"));
    if (e.contains("effect")) wave.Effect = std::make_shared<const CardLevelEffect>(e["effect"], w.at("effect"));
    lists.push_back(std::move(wave));
  }
  return lists;
}

std::vector<MapCardList> cardLists(const Json& value, const TableWhere& where) {
  std::vector<MapCardList> lists;
  Fix64 previous;
  const Json& list = listAt(value, where);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TableWhere w = where.at(i);
    const Json& e = objectAt(list[i], w);
    // Card entries take no effect, so that key is an error here although unit waves accept it.
    onlyKeys(e, w, {"time", "incTime", "cards"});
    MapCardList cards;
    timing(e, w, previous, cards);
    if (e.contains("cards")) cards.List = pairs<MapCard>(e["cards"], w.at("cards"));
    lists.push_back(std::move(cards));
  }
  return lists;
}

}  // namespace

MapInfo MapInfo::FromJson(std::string_view text, std::string_view file) {
  const TableWhere where = TableWhere::File(file);
  const Json doc = JsonCells::Parse(text, where);
  // Must come before the key check and the lookups below, which expect an object.
  objectAt(doc, where);
  onlyKeys(doc, where,
           {"MapId", "Ad_id", "MapSkin", "Catalog", "IsAdventure", "IsComplete", "victory", "RespawnList1",
            "RespawnList2", "CardList1", "CardList2"});
  MapInfo info;
  // An absent key leaves the field at its default from the class. A number may also be written as
  // text, so 301 and "301" read alike.
  auto integer = [&](const char* key, int& field) {
    if (doc.contains(key)) field = JsonCells::IntFromText(doc[key], where.at(key));
  };
  integer("MapId", info.MapId);
  integer("Ad_id", info.Ad_id);
  integer("MapSkin", info.MapSkin);
  integer("Catalog", info.Catalog);
  if (doc.contains("IsAdventure")) info.IsAdventure = flag(doc["IsAdventure"], where.at("IsAdventure"));
  if (doc.contains("IsComplete")) info.IsComplete = flag(doc["IsComplete"], where.at("IsComplete"));
  if (doc.contains("RespawnList1")) info.RespawnList1 = respawnLists(doc["RespawnList1"], where.at("RespawnList1"));
  if (doc.contains("RespawnList2")) info.RespawnList2 = respawnLists(doc["RespawnList2"], where.at("RespawnList2"));
  if (doc.contains("CardList1")) info.CardList1 = cardLists(doc["CardList1"], where.at("CardList1"));
  if (doc.contains("CardList2")) info.CardList2 = cardLists(doc["CardList2"], where.at("CardList2"));
  // Last: the conditions load the victory table, which a bad file above must
  // not wait for.
  if (doc.contains("victory"))
    info.victory = std::make_shared<const MapVictoryCondition>(JsonCells::IntFromText(doc["victory"], where.at("victory")));
  // Ids have only been read as integers so far. Whether they exist in the catalogues is tested by
  // CheckUnitWaves and CheckCardWaves when a mode is made.
  return info;
}

}  // namespace HotFix_Common
