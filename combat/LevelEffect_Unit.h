#pragma once
// A card level's bonus to an attribute of the unit the card makes.

#include <string>
#include <string_view>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class LevelEffect_Unit {
 public:
  int m_id = 0;
  Fix64 m_value;

  LevelEffect_Unit() = default;
  // [id, value], integers; ids 17 and 18 are distances, divided by the
  // distance ratio as they are read.
  LevelEffect_Unit(const Json& cell, TableWhere where);
  explicit LevelEffect_Unit(std::string_view text);
  // A halo's effect handed on to made units: id and value unchanged.
  explicit LevelEffect_Unit(const HitEffect& effect) : m_id(effect.m_id), m_value(effect.m_value) {}
  LevelEffect_Unit(int id, Fix64 value) : m_id(id), m_value(value) {}

  friend bool operator==(const LevelEffect_Unit&, const LevelEffect_Unit&) = default;
};

}  // namespace HotFix_Common
