#pragma once
// A node of the scene, by slot and generation. A slot is reused after its
// node is gone, with the next generation, so a handle kept by a callback, a
// tween or a load that outlives its node finds nothing instead of a stranger.

#include "view/core/Handle.h"

namespace view {

using NodeHandle = Handle<struct NodeTag>;

}  // namespace view
