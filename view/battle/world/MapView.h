#pragma once
// The map as the simulation reads it, drawn: the ground of the level's
// geometry (plates and hills), the walls and rocks, the lanes the units
// walk, the bases and the tower spots. Built once, when the level has
// loaded; the simulation's scene is only read.

#include "battle/scene/Scene.h"
#include "view/assets/Assets.h"
#include "view/scene/Scene.h"

namespace view::battle {

class MapView {
 public:
  // Below `root` (the "map" node): "Ground", "Walls", "Lanes" and
  // "Positions", each one node with a batch of quads (QuadBatch).
  static void Build(Scene& view, NodeHandle root, const HotFix_Common::Scene& sim, Assets& assets);
};

}  // namespace view::battle
