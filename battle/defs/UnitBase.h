#pragma once
// The static definition of a unit (soldier, building, magic, hero, treasure,
// arsenal tower, crystal) with its skills. The unit id is also its card's id.
//
// Distances and speeds are stored in map units and become world units as they
// are read: "integer form" is the column as an integer, as Fix64, divided by
// the distance ratio; "float form" (the sizes) is the column as a float,
// divided by the ratio as a float and multiplied by the unit's scale in
// floats, then converted. Widths and ranges drive every target test, so both
// forms are exact on every client.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/CardType.h"
#include "battle/Common.h"
#include "battle/defs/CardBase.h"
#include "battle/defs/JsonCells.h"
#include "battle/defs/SkillBase.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class UnitBase {
 public:
  static constexpr std::size_t kColumns = 26;

  int m_id = 0;
  CardBasePtr m_cardBase;  // the card with the same id, when the card catalogue has one
  std::string m_unitName;
  std::string m_unitSkin;
  CardType m_unitType = CardType::none;
  std::string m_unitAtkDescription;
  Fix64 m_unitAtkDistance;
  std::string m_unitAtkDistanceDescription;  // "近战" or the range in metres + "米"
  int m_unitHp = 0;
  Fix64 m_unitAtkSpeed;
  Fix64 m_unitMoveSpeed;
  int m_unitLiveDuration = 0;  // seconds; 0: no limit
  Fix64 m_unitWidth;           // subtracted from centre distances in range tests
  Fix64 m_unitBodyWidth;       // pushing apart, placing buildings
  Fix64 m_unitHeight;          // where views put bars and effects
  Fix64 m_unitY;
  int m_unitRace = 0;
  int m_unitArmor = 0;      // a bit value, tested against armour masks
  float m_unitScale = 0.0f;  // model scale: the column × 1.1 in floats
  int m_unitRemoveDelay = 0;
  int m_unitInBattle = 0;
  Fix64 m_unitVisionDistance;
  Fix64 m_unitExtraAtkDistance;
  bool m_unitAntiStealth = false;
  std::vector<HitEffect> m_listAddedAttribute;
  int m_nAICatalog = 0;
  int m_nAISort = 0;
  int m_bAIAvoid = 0;
  std::vector<SkillBase> m_unitSkills;  // the first is the normal attack

  // One unit row. Looks the card up in the card catalogue, so cards load first.
  UnitBase(const Json& row, TableWhere where);
  explicit UnitBase(std::string_view text);

  // "Soldier/<skin>/<skin>" for soldiers and heroes, "Magic/<skin>/<skin>" for
  // magic, else empty.
  std::string getFullSkinPath() const;

  int id() const { return m_id; }
  const std::string& unitName() const { return m_unitName; }
  const std::string& unitSkin() const { return m_unitSkin; }
  const CardBasePtr& cardBase() const { return m_cardBase; }
  CardType unitType() const { return m_unitType; }
  const std::string& unitAtkDescription() const { return m_unitAtkDescription; }
  Fix64 unitAtkDistance() const { return m_unitAtkDistance; }
  const std::string& AtkDistanceDescription() const { return m_unitAtkDistanceDescription; }
  int unitHp() const { return m_unitHp; }
  Fix64 unitAtkSpeed() const { return m_unitAtkSpeed; }
  Fix64 unitMoveSpeed() const { return m_unitMoveSpeed; }
  int unitLiveDuration() const { return m_unitLiveDuration; }
  Fix64 unitWidth() const { return m_unitWidth; }
  Fix64 unitBodyWidth() const { return m_unitBodyWidth; }
  Fix64 unitHeight() const { return m_unitHeight; }
  Fix64 unitY() const { return m_unitY; }
  int unitRace() const { return m_unitRace; }
  int unitArmor() const { return m_unitArmor; }
  float unitScale() const { return m_unitScale; }
  int unitRemoveDelay() const { return m_unitRemoveDelay; }
  int unitInBattle() const { return m_unitInBattle; }
  Fix64 unitVisionDistance() const { return m_unitVisionDistance; }
  Fix64 unitExtraAtkDistance() const { return m_unitExtraAtkDistance; }
  bool unitAntiStealth() const { return m_unitAntiStealth; }
  const std::vector<HitEffect>& ListAddedAttribute() const { return m_listAddedAttribute; }
  const std::vector<SkillBase>& unitSkills() const { return m_unitSkills; }
  int AICatalog() const { return m_nAICatalog; }
  int AISort() const { return m_nAISort; }
  int AIAvoid() const { return m_bAIAvoid; }

  // The range text of column 5 (a in map units): "近战" up to 90, else a / 40
  // in the platform's general number format, followed by "米".
  static std::string AtkDistanceText(float a);
};

using UnitBasePtr = std::shared_ptr<const UnitBase>;

}  // namespace HotFix_Common
