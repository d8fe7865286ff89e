#pragma once
// The place-zone marker on the local hero: shown while a card is placed,
// sized to the player's place radius, in the in-range or out-of-range look.
// The card bar draws it around the hero's drawn position every frame.

#include "battle/ports/PlayerViews.h"

namespace view::battle {

class PlaceZoneView final : public HotFix_Common::BattlePlayerPlaceZone {
 public:
  // The decal spans 2.24 radii (its picture's circle fills part of it).
  static constexpr float kDecalScale = 2.24f;

  void ChangeSize(LockStep::Fix64 radius) override { m_fSize = static_cast<float>(radius); }
  void ChangePlaceZoneInRange(bool inRange) override { m_bInRange = inRange; }

  float m_fSize = 0;
  bool m_bInRange = true;
};

}  // namespace view::battle
