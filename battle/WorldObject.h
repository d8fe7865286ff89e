#pragma once
// The base of every object that stands on the battlefield: its fixed-point
// logic position (what the simulation computes), the position it had when the
// current logic frame began, a rotation and a scale, and the scene object that
// shows it.
//
// The object is the only holder of its scene object's handle and releases it
// with destroySceneObject (killing an object does). The destructor leaves the
// scene alone: objects are released when the next battle is set up, after the
// scene of the old battle has been cleared, and a handle of the old scene must
// never touch the new one.

#include <cstdint>
#include <string>

#include "battle/Common.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class WorldObject {
 public:
  WorldObject() = default;
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  virtual ~WorldObject() = default;

  std::string m_scBundle;
  std::string m_scAsset;
  bool m_bIsInBattle = false;
  bool m_bKilled = false;  // set once, never cleared
  bool m_movable = true;   // kinds that never move clear it
  SceneObjectHandle m_sceneObject;
  std::uint32_t mask = LayerMask(kGroundLayer);  // layers the ground ray test hits
  FixVector3 m_fixv3LastPosition;
  FixVector3 m_fixv3LogicPosition;
  FixVector3 m_fixv3LogicRotation;  // Euler angles in degrees
  FixVector3 m_fixv3LogicScale;

  bool IsInBattle() const { return m_bIsInBattle; }
  bool bKilled() const { return m_bKilled; }
  FixVector3 LastPosition() const { return m_fixv3LastPosition; }
  FixVector3 logicPosition() const { return m_fixv3LogicPosition; }

  // Places the scene object for this rendered frame between the last and the
  // logic position (interpolation from the frame loop), on the ground.
  virtual void updateRenderPosition(float interpolation);
  // stop means nothing here; units use it.
  virtual void SetLogicPosition(FixVector3 pos, bool stop);
  virtual void destroySceneObject();

  void setScale(FixVector3 scale);
  FixVector3 getScale() const { return m_fixv3LogicScale; }
  // Also activates the scene object.
  void setRotation(FixVector3 rotation);
  FixVector3 getRotation() const { return m_fixv3LogicRotation; }
  void setVisible(bool visible);
  void setSceneObjectName(const std::string& name);
  std::string getSceneObjectName() const;
  // At once, converted to floats, with no ground test.
  void setSceneObjectPosition(FixVector3 position);
  // The sprite colour, alpha 1.
  void setColor(float r, float g, float b);
};

}  // namespace HotFix_Common
