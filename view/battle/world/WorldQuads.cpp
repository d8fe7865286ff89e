/*
 * Builds one scene node under a parent from a spec, placed and turned in the parent's space. The
 * node is returned even if no renderer could be added, and then it has no picture.
 */
#include "view/battle/world/WorldQuads.h"

namespace view::battle {

NodeHandle AddQuad(Scene& scene, NodeHandle parent, const QuadSpec& spec, const SpriteFrame& sprite) {
  const NodeHandle node = scene.Create(spec.name, parent);
  scene.SetLocalPosition(node, spec.position);
  scene.SetLocalEulerAngles(node, spec.rotation);
  scene.SetLayer(node, spec.layer);
  if (auto* renderer = scene.Add<SpriteRenderer>(node)) {
    renderer->sprite = sprite;
    renderer->size = spec.size;
    renderer->colour = spec.colour;
    renderer->facing = spec.facing;
    renderer->sortingOrder = spec.sortingOrder;
  }
  return node;
}

}  // namespace view::battle
