/*
 * Keeps an object's fixed-point logic state and pushes it to its scene object as floats. Values
 * flow one way: nothing read from the scene, such as a ground height, goes back into the logic
 * position. Scale and rotation reach the scene at once, while a new logic position shows only when
 * updateRenderPosition next runs.
 */
#include "battle/WorldObject.h"

namespace HotFix_Common {

void WorldObject::updateRenderPosition(float t) {
  Scene& scene = Scene::Current();
  if (!scene.Exists(m_sceneObject) || m_bKilled || !m_bIsInBattle) return;
  const Vector3f p = m_fixv3LogicPosition.ToVector3();
  // At t = 0 the object is put at its logic position, not at the last one, just like an object
  // that cannot move.
  if (t != 0.0f && m_movable) {
    const Vector3f l = m_fixv3LastPosition.ToVector3();
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // The ray is cast at the logic position, not at the interpolated one.
    const auto hit = scene.RaycastDown({p.x, p.y + 20.0f, p.z}, 20.0f, mask);
    // Without a ground hit the height is interpolated as well: from 0 to 4 at t = 0.25 gives 1.
    const float height = hit ? hit->point.y : l.y + t * (p.y - l.y);
    scene.SetLocalPosition(m_sceneObject, {l.x + t * (p.x - l.x), height, l.z + t * (p.z - l.z)});
  } else {
    const auto hit = scene.RaycastDown({p.x, p.y + 10.0f, p.z}, 20.0f, mask);
    scene.SetLocalPosition(m_sceneObject, {p.x, hit ? hit->point.y : p.y, p.z});
  }
}

void WorldObject::SetLogicPosition(FixVector3 pos, bool /*stop*/) { m_fixv3LogicPosition = pos; }

void WorldObject::destroySceneObject() {
  Scene::Current().Destroy(m_sceneObject);
  // The emptied handle keeps later calls from naming the destroyed object.
  m_sceneObject = {};
}

void WorldObject::setScale(FixVector3 scale) {
  m_fixv3LogicScale = scale;
  Scene::Current().SetLocalScale(m_sceneObject, scale.ToVector3());
}

void WorldObject::setRotation(FixVector3 rotation) {
  m_fixv3LogicRotation = rotation;
  Scene& scene = Scene::Current();
  scene.SetLocalEulerAngles(m_sceneObject, rotation.ToVector3());
  scene.SetActive(m_sceneObject, true);
}

void WorldObject::setVisible(bool visible) { Scene::Current().SetActive(m_sceneObject, visible); }

void WorldObject::setSceneObjectName(const std::string& name) { Scene::Current().SetName(m_sceneObject, name); }

std::string WorldObject::getSceneObjectName() const { return Scene::Current().GetName(m_sceneObject); }

void WorldObject::setSceneObjectPosition(FixVector3 position) {
  Scene::Current().SetLocalPosition(m_sceneObject, position.ToVector3());
}

void WorldObject::setColor(float r, float g, float b) { Scene::Current().SetColor(m_sceneObject, r, g, b, 1.0f); }

}  // namespace HotFix_Common
