#pragma once
// The effects of one card level: on the unit the card makes, on that unit's
// skills, and (one level down, same shape) on the units that unit makes.
//
// Table rows hold their effects as shared immutable objects; code that needs
// to change effects copies them first (Clone, Concat) and publishes the result
// as a new object. "An effect or none" is a pointer that may be empty.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/defs/JsonCells.h"
#include "combat/LevelEffect_Skill.h"
#include "combat/LevelEffect_Unit.h"

namespace HotFix_Common {

class CardLevelEffect;
using CardLevelEffectPtr = std::shared_ptr<const CardLevelEffect>;

class CardLevelEffect {
 public:
  std::vector<LevelEffect_Unit> m_effectSelf;
  std::vector<LevelEffect_Skill> m_effectSkill;
  CardLevelEffectPtr m_effectMakeUnit;

  CardLevelEffect() = default;
  // An effect text: [unit effects, skill effects, make-unit effect text].
  // Null or empty text gives an empty effect; a list of another size than
  // three is logged ("effects.Count != 3") and gives an empty effect too. A
  // make-unit part that is not a list of three means no make-unit effect.
  CardLevelEffect(const Json& cell, TableWhere where);
  explicit CardLevelEffect(std::string_view text);

  // A copy with new records. The copy always has a make-unit effect: the copy
  // of the source's, or an empty one (with none below it) when the source has
  // none. Copying none gives an empty effect without a make-unit effect.
  static CardLevelEffect Copy(const CardLevelEffect* source);
  std::shared_ptr<CardLevelEffect> Clone() const;
  // A copy of effect1 followed by effect2's unit and skill effects; at depth 1
  // the make-unit effects are joined the same way (at depth 0). None when
  // effect1 is none; a copy of effect1 when effect2 is none.
  static std::shared_ptr<CardLevelEffect> Concat(const CardLevelEffect* effect1, const CardLevelEffect* effect2,
                                                 int depth);

  const std::vector<LevelEffect_Unit>& effectSelf() const { return m_effectSelf; }
  const std::vector<LevelEffect_Skill>& effectSkill() const { return m_effectSkill; }
  const CardLevelEffectPtr& effectMakeUnit() const { return m_effectMakeUnit; }
  void setEffectMakeUnit(CardLevelEffectPtr effect) { m_effectMakeUnit = std::move(effect); }

  // "self:[1,-6000]skill:[3,5, 1]makeunit:\nnull" (diagnostics)
  std::string ToString() const;
};

}  // namespace HotFix_Common
