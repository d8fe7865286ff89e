#pragma once
// A side's crystal when a game mode places one as its own kind: built like a
// building, but its frame step only watches its hit points and ends the game
// when they are gone. The unit factory never makes one.

#include "battle/units/UnitBuilding.h"

namespace HotFix_Common {

class UnitCrystal : public UnitBuilding {
 public:
  UnitCrystal(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr cardLevelEffect);

  // Its view goes 3 s after it.
  void destroySceneObject() override;
  // With no hit points left the map ends the game; nothing else.
  void OnLogic(Fix64 dt) override;
};

}  // namespace HotFix_Common
