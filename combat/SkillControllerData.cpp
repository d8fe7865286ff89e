/*
 * Reads a skill's view settings key by key, so one key can be left out without affecting the
 * others.
 */
#include "combat/SkillControllerData.h"

namespace HotFix_Common {

SkillControllerData::SkillControllerData(const Json& cell, TableWhere where) {
  // Must come before NestedObject, since an empty cell holds no object to read.
  if (JsonCells::IsEmpty(cell)) return;
  const Json o = JsonCells::NestedObject(cell, where);
  if (auto it = o.find("ctrl"); it != o.end()) ctrl = JsonCells::Text(*it, where.at("ctrl"));
  if (auto it = o.find("name"); it != o.end()) animation = JsonCells::Text(*it, where.at("name"));
  if (auto it = o.find("skin"); it != o.end()) skin = JsonCells::Text(*it, where.at("skin"));
  if (auto it = o.find("skin_delay"); it != o.end()) skin_delay = JsonCells::FloatFromText(*it, where.at("skin_delay"));
  // The number is not checked; SkillData compares it with TARGET alone, so other values show the
  // picture at the caster.
  if (auto it = o.find("pos"); it != o.end()) pos = static_cast<PosType>(JsonCells::IntFromText(*it, where.at("pos")));
}

SkillControllerData::SkillControllerData(std::string_view text)
    : SkillControllerData(Json(std::string(text)), TableWhere{}) {}

std::string SkillControllerData::ToString() const {
  return "ctrl = " + ctrl + ", animation = " + animation + ", skin = " + skin;
}

}  // namespace HotFix_Common
