/*
 * Builds one card level: parses its own effects, then joins the previous level's behind them.
 */
#include "battle/defs/CardLevel.h"

namespace HotFix_Common {

CardLevel::CardLevel(const CardLevel* prevLevel, int level, const Json& effectText, std::string desc,
                     TableWhere where)
    : m_level(level), m_desc(std::move(desc)) {
  const CardLevelEffect own(effectText, std::move(where));
  // The previous level has already accumulated its predecessors, so one join is enough: the third
  // entry gets its own effects, then the second's, then the first's.
  if (prevLevel)
    m_levelEffect = CardLevelEffect::Concat(&own, prevLevel->m_levelEffect.get(), 1);
  else
    m_levelEffect = std::make_shared<const CardLevelEffect>(own);
}

CardLevel::CardLevel(int level, const Json& effectText, std::string desc, TableWhere where)
    : CardLevel(nullptr, level, effectText, std::move(desc), std::move(where)) {}

std::string CardLevel::ToString() const { return "level(" + std::to_string(m_level) + "):" + m_levelEffect->ToString(); }

}  // namespace HotFix_Common
