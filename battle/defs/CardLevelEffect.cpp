/*
 * Parses effect text into unit, skill and make-unit effects, and copies, joins and prints them.
 * Parsing, copying and printing recurse through the make-unit part. Concat works on a fresh Copy,
 * so neither input is changed.
 */
#include "battle/defs/CardLevelEffect.h"

#include "battle/ports/LogTools.h"

namespace HotFix_Common {

CardLevelEffect::CardLevelEffect(const Json& cell, TableWhere where) {
  if (JsonCells::IsEmpty(cell)) return;
  const Json effects = JsonCells::NestedArray(cell, where);
  if (effects.size() != 3) {
    LogTools::LogError("effects.Count != 3");
    return;
  }
  {
    // Each part has its own TableWhere: NestedArray raises the text depth in the one it is given,
    // and the depths of sibling parts must not add up.
    TableWhere w = where.at(0);
    const Json units = JsonCells::NestedArray(effects[0], w);
    for (std::size_t i = 0; i < units.size(); ++i) m_effectSelf.emplace_back(units[i], w.at(i));
  }
  {
    TableWhere w = where.at(1);
    const Json skills = JsonCells::NestedArray(effects[1], w);
    for (std::size_t i = 0; i < skills.size(); ++i) m_effectSkill.emplace_back(skills[i], w.at(i));
  }
  TableWhere w = where.at(2);
  const Json makeUnit = JsonCells::NestedArray(effects[2], w);
  // The size is tested before recursing, so an empty list ends the nesting without the error
  // logged above.
  if (makeUnit.size() == 3) m_effectMakeUnit = std::make_shared<const CardLevelEffect>(makeUnit, w);
}

CardLevelEffect::CardLevelEffect(std::string_view text) : CardLevelEffect(Json(std::string(text)), TableWhere{}) {}

CardLevelEffect CardLevelEffect::Copy(const CardLevelEffect* source) {
  CardLevelEffect copy;
  if (!source) return copy;
  copy.m_effectSelf = source->m_effectSelf;
  copy.m_effectSkill = source->m_effectSkill;
  // Copying none returns at once, which ends the recursion one empty effect below the source's
  // last. A source with no make-unit effect becomes copy -> empty -> none; copying that copy gives
  // one more empty effect.
  copy.m_effectMakeUnit = std::make_shared<const CardLevelEffect>(Copy(source->m_effectMakeUnit.get()));
  return copy;
}

std::shared_ptr<CardLevelEffect> CardLevelEffect::Clone() const { return std::make_shared<CardLevelEffect>(Copy(this)); }

std::shared_ptr<CardLevelEffect> CardLevelEffect::Concat(const CardLevelEffect* effect1,
                                                         const CardLevelEffect* effect2, int depth) {
  if (!effect1) return nullptr;
  auto result = std::make_shared<CardLevelEffect>(Copy(effect1));
  if (!effect2) return result;
  result->m_effectSelf.insert(result->m_effectSelf.end(), effect2->m_effectSelf.begin(), effect2->m_effectSelf.end());
  result->m_effectSkill.insert(result->m_effectSkill.end(), effect2->m_effectSkill.begin(),
                               effect2->m_effectSkill.end());
  // Copy has given the result a make-unit effect, so Concat does not return none here and
  // effect2's make-unit entries survive even when effect1 had none. Anything deeper comes from
  // effect1 alone, since the inner call runs at depth 0.
  if (depth == 1)
    result->m_effectMakeUnit = Concat(result->m_effectMakeUnit.get(), effect2->m_effectMakeUnit.get(), 0);
  return result;
}

std::string CardLevelEffect::ToString() const {
  // Appended piece by piece (gcc 12 misreads "literal" + string at -O3).
  std::string s = "self:";
  for (const auto& e : m_effectSelf) {
    s += '[';
    s += std::to_string(e.m_id);
    s += ',';
    s += e.m_value.ToString();
    s += ']';
  }
  s += "skill:";
  for (const auto& e : m_effectSkill) {
    s += '[';
    s += std::to_string(e.m_id);
    s += ',';
    s += std::to_string(e.m_value);
    s += ", ";
    s += std::to_string(e.m_type);
    s += ']';
  }
  s += "makeunit:\n";
  s += m_effectMakeUnit ? m_effectMakeUnit->ToString() : std::string("null");
  return s;
}

}  // namespace HotFix_Common
