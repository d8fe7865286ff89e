#pragma once
// Holds the battle driver and reads the map's camera, mini-map and fog set-up
// from the map level's scene object.
//
// The level carries a child "CameraView" (its bounds give the map's centre
// and size; its "MiniMapCameraSize" component the mini-map camera size and
// the fog cell counts) and a child "CameraFollowRect" (the camera's movement
// rectangle). A level without them keeps the map's centre and size at zero.

#include <memory>

#include "battle/BattleLogic.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class BattleLogicMB {
 public:
  // The map level's scene object, set before Init.
  SceneObjectHandle MapLevel;

  // Map set-up, then a new BattleLogic. Throws BattleSetupError when the
  // level's "MiniMapCameraSize" component is not of its form.
  void Init();
  BattleLogic* getBattleLogic() const { return battleLogic.get(); }

 private:
  std::unique_ptr<BattleLogic> battleLogic;
};

}  // namespace HotFix_Common
