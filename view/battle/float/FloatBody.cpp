/*
 * Moves a node by its velocity, which gravity changes first, so each step uses the new speed.
 */
#include "view/battle/float/FloatBody.h"

#include "view/scene/Scene.h"

namespace view::battle {

void FloatBody::OnUpdate(float seconds) {
  if (isKinematic) return;
  velocity.y -= gravity * seconds;
  Scene& scene = GetScene();
  scene.SetWorldPosition(Node(), scene.WorldPosition(Node()) + velocity * seconds);
}

}  // namespace view::battle
