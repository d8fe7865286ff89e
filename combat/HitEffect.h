#pragma once
// One effect: an effect id with a fixed-point value. The unit of every skill,
// buff, halo and added attribute.

#include <string>
#include <string_view>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class HitEffect {
 public:
  int m_id = 0;
  Fix64 m_value;

  HitEffect() = default;
  HitEffect(int id, Fix64 value) : m_id(id), m_value(value) {}
  // [id, value], both integers; the cell may hold the array or its text.
  HitEffect(const Json& cell, TableWhere where);
  explicit HitEffect(std::string_view text);

  int id() const { return m_id; }
  Fix64 value() const { return m_value; }
  void setValue(Fix64 value) { m_value = value; }

  friend bool operator==(const HitEffect&, const HitEffect&) = default;
};

}  // namespace HotFix_Common
