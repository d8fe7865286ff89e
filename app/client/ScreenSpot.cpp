/*
 * Finds a window point for a pointer by casting a grid of rays at the UI and averaging those that
 * land in the wanted nodes.
 */
#include "app/client/ScreenSpot.h"

#include "view/ui/UiRaycast.h"

namespace app {

view::InputEvent PointerAt(view::InputKind kind, view::Vec2 at) {
  view::InputEvent e;
  e.kind = kind;
  e.x = at.x;
  e.y = at.y;
  return e;
}

bool WithinNode(const view::Scene& scene, view::NodeHandle node, view::NodeHandle ancestor) {
  // The climb ends at the first handle that is not alive, so a dead `node` lies within nothing.
  for (view::NodeHandle n = node; scene.Alive(n); n = scene.Parent(n))
    if (n == ancestor) return true;
  return false;
}

std::optional<view::Vec2> ScreenSpot(const view::Scene& scene, std::span<const view::NodeHandle> nodes,
                                     view::WindowSize window, int grid) {
  // A grid of 0 would never advance the loops below.
  if (nodes.empty() || grid < 1) return std::nullopt;
  double sumX = 0, sumY = 0;
  int hits = 0;
  // Points sit mid-cell: grid 8 tries 4, 12, 20 and so on.
  for (int y = grid / 2; y < window.height; y += grid)
    for (int x = grid / 2; x < window.width; x += grid) {
      const view::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
      const view::NodeHandle hit = view::RaycastUiTop(scene, at, window);
      if (!hit) continue;
      for (view::NodeHandle node : nodes)
        if (WithinNode(scene, hit, node)) {
          sumX += x;
          sumY += y;
          ++hits;
          // One match is enough: a point inside two nested nodes still counts once in the mean.
          break;
        }
    }
  if (hits == 0) return std::nullopt;
  return view::Vec2{static_cast<float>(sumX / hits), static_cast<float>(sumY / hits)};
}

}  // namespace app
