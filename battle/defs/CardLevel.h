#pragma once
// One level of a card: its number, its accumulated effects (this level's own
// entries, then every earlier level's) and its description.

#include <memory>
#include <string>

#include "battle/defs/CardLevelEffect.h"

namespace HotFix_Common {

class CardLevel {
 public:
  int m_level = 0;
  CardLevelEffectPtr m_levelEffect;  // never empty
  std::string m_desc;

  // With a previous level of the row, the effects accumulate: own entries first.
  CardLevel(const CardLevel* prevLevel, int level, const Json& effectText, std::string desc, TableWhere where);
  CardLevel(int level, const Json& effectText, std::string desc, TableWhere where);

  int level() const { return m_level; }
  const CardLevelEffectPtr& levelEffect() const { return m_levelEffect; }
  const std::string& desc() const { return m_desc; }

  // "level(2):" + the effect's text
  std::string ToString() const;
};

}  // namespace HotFix_Common
