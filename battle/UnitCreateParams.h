#pragma once
// What a unit is made from: filled by whoever asks for a unit, read by the
// unit factory and the unit's constructor. Every fixed-point field 0 means
// "take the template's value".

#include <memory>
#include <vector>

#include "battle/CardType.h"
#include "battle/Common.h"
#include "battle/OrderedMap.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class BattleUnitObject;
class MapPath;
class SkillEffectData;

// Why a unit is made.
enum class UnitCreateType : int { None = 0, Card = 1, Treasure = 2, Transform = 3 };

class UnitCreateParams {
 public:
  UnitCreateParams(int unitId_, CardType type_) : unitId(unitId_), type(type_) {}

  int unitId = 0;
  CardType type = CardType::none;
  FixVector3 position;
  // Hit effects handed to the new unit by its maker (empty: none).
  std::vector<HitEffect> effects;
  Fix64 hpRatio;
  Fix64 maxHp;  // above 0: replaces the template's value
  Fix64 hp;     // above 0: replaces it and suppresses the card-level hp bonuses
  bool moveToEmenyHero = false;
  // The lane to follow; the unit keeps its own copy. Shared, so that a caller
  // may hand over a lane of the map or a fresh clone alike.
  std::shared_ptr<const MapPath> mapPath;
  BattleUnitObject* maker = nullptr;  // summoner, transformer, building
  bool cacheView = false;             // build the view but park it out of sight
  bool EnableStrength = false;
  Fix64 BaseDuration;  // above 0: replaces the template's live duration
  Fix64 ActuallyDuration;
  Fix64 Duration;
  // The field keeps the name of its enumeration, so the type is qualified here.
  ::HotFix_Common::UnitCreateType UnitCreateType = ::HotFix_Common::UnitCreateType::None;
  Fix64 VisionDistance;  // 0: the template's vision range
  // Skill effects to carry over, by effect id.
  OrderedMap<int, std::shared_ptr<SkillEffectData>> Effects;
};

}  // namespace HotFix_Common
