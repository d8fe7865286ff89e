#pragma once
// The battle's skeletal animations are flipbooks (view/anim): a skeleton is
// a node with a sprite facing the camera and a Flipbook playing the
// flipbook of its name.

#include <functional>
#include <string>

#include "view/scene/NodeHandle.h"

namespace view::battle {

class UnitViewContext;

namespace SkeletonUtils {

// On a later frame: a node named `name` below `parent` with the flipbook
// `name` of `bundle`, handed to `ready`; none (the name logged once) when
// the bundle lacks it or it cannot be read; nothing at all when `parent`
// is gone by then. An effect template of that name is instantiated instead
// (its root carries the flipbook).
void CreateSkeletonAnimationAsync(UnitViewContext& context, const std::string& bundle, const std::string& name,
                                  NodeHandle parent, std::function<void(NodeHandle)> ready);

}  // namespace SkeletonUtils
}  // namespace view::battle
