/*
 * Reads a bullet skin from a table cell. Only "skin" is required, and its absence throws; other
 * missing keys keep the class defaults. The text constructor wraps its text in a JSON value and
 * takes the same path.
 */
#include "combat/BulletSkin.h"

#include "battle/GameData.h"

namespace HotFix_Common {
namespace {

std::vector<int> intList(const Json& cell, const TableWhere& where) {
  const Json& a = JsonCells::Array(cell, where);
  std::vector<int> list;
  list.reserve(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) list.push_back(JsonCells::Int(a[i], where.at(i)));
  return list;
}

}  // namespace

BulletSkin::BulletSkin(const Json& cell, TableWhere where) {
  if (JsonCells::IsEmpty(cell)) return;
  const Json o = JsonCells::NestedObject(cell, where);
  const auto it = o.find("skin");
  if (it == o.end()) throw TableError(where, "a bullet skin needs \"skin\"");
  m_skin = JsonCells::Text(*it, where.at("skin"));
  if (auto p = o.find("png"); p != o.end()) m_bPng = JsonCells::Bool(*p, where.at("png"));
  if (auto h = o.find("hit"); h != o.end()) m_hit = JsonCells::Text(*h, where.at("hit"));
  if (auto off = o.find("offset"); off != o.end()) {
    const TableWhere w = where.at("offset");
    // Cast to float so that the quotient keeps its fraction: with a ratio of 100, an offset of 50
    // becomes 0.5.
    const float ratio = static_cast<float>(GameData::g_nDistanceRatio);
    m_offset.x = JsonCells::FloatAt(*off, 0, w) / ratio;
    m_offset.y = JsonCells::FloatAt(*off, 1, w) / ratio;
  }
  if (auto s = o.find("split"); s != o.end()) {
    m_split = intList(*s, where.at("split"));
    // The key alone makes the skin a fan; an empty list still sets SPLIT.
    m_type = BulletType::SPLIT;
  }
  if (auto hs = o.find("hit_split"); hs != o.end()) {
    m_hitSplit = intList(*hs, where.at("hit_split"));
    // This key and "hit_split_type" are read only beside "hit_split". A value of 50 gives a factor
    // of 0.5.
    if (auto hurt = o.find("hit_split_hurt"); hurt != o.end()) {
      // A percentage, divided in floats and then converted.
      m_hitSplitHurt = Fix64(static_cast<float>(JsonCells::Int(*hurt, where.at("hit_split_hurt"))) / 100.0f);
    }
    if (auto type = o.find("hit_split_type"); type != o.end())
      m_hitSplitType = static_cast<SplitType>(JsonCells::IntFromText(*type, where.at("hit_split_type")));
  }
}

BulletSkin::BulletSkin(std::string_view text) : BulletSkin(Json(std::string(text)), TableWhere{}) {}

}  // namespace HotFix_Common
