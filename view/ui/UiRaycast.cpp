/*
 * Finds the UI nodes under a window point by collecting candidates from the scene tree, sorting
 * them and testing them in reverse. It reads the UiRects that LayoutUi stores, so the layout has
 * to run first, with the same window size.
 */
#include "view/ui/UiRaycast.h"

#include <algorithm>

#include "view/scene/Scene.h"
#include "view/ui/Graphic.h"
#include "view/ui/PointerEvents.h"

namespace view {

namespace {

struct Target {
  NodeHandle node;
  std::int32_t order;
};

void Collect(const Scene& scene, NodeHandle node, std::vector<Target>& out) {
  // Layout skips inactive nodes, so they may still hold an old UiRect; this check keeps them and
  // their subtrees out.
  if (!scene.ActiveSelf(node)) return;
  const UiRect* rect = scene.GetUiRect(node);
  if (rect && rect->screenSpace) {
    const auto* g = dynamic_cast<const Graphic*>(scene.RoleComponent(node, ComponentRole::Drawable));
    if (g && g->enabled && g->raycastTarget) out.push_back({node, rect->sortingOrder});
  }
  for (NodeHandle child : scene.Children(node)) Collect(scene, child, out);
}

// Filters get the window point as it came in, not in local units.
bool Refused(const Scene& scene, NodeHandle node, Vec2 screen) {
  for (NodeHandle n = node; scene.Alive(n); n = scene.Parent(n))
    for (Component* c : scene.Components(n))
      if (const auto* f = dynamic_cast<const RaycastFilter*>(c); f && c->enabled && !f->IsRaycastLocationValid(screen))
        return true;
  return false;
}

}  // namespace

std::optional<Vec2> ScreenToLocal(const Scene& scene, NodeHandle node, Vec2 screen, WindowSize window) {
  const UiRect* rect = scene.GetUiRect(node);
  if (!rect || !rect->screenSpace) return std::nullopt;
  // Window y runs down but layout y runs up: in a window 600 high, y 100 becomes 500.
  const Vec3 p = TransformPoint(AffineInverse(scene.WorldMatrix(node)),
                                {screen.x, static_cast<float>(window.height) - screen.y, 0});
  return Vec2{p.x, p.y};
}

void RaycastUi(const Scene& scene, Vec2 screen, WindowSize window, std::vector<NodeHandle>& out) {
  out.clear();
  std::vector<Target> targets;
  for (NodeHandle root : scene.Roots()) Collect(scene, root, targets);
  // Stability keeps tree order among equal sorting orders, so the reverse loop meets later
  // siblings first.
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.order < b.order; });
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    const UiRect& r = *scene.GetUiRect(it->node);
    const auto p = ScreenToLocal(scene, it->node, screen, window);
    // The local origin is the pivot: width 200 with pivot 0.25 spans -50 to 150, edges included.
    const float x0 = -r.pivot.x * r.size.x, y0 = -r.pivot.y * r.size.y;
    if (!p || p->x < x0 || p->x > x0 + r.size.x || p->y < y0 || p->y > y0 + r.size.y) continue;
    if (Refused(scene, it->node, screen)) continue;
    out.push_back(it->node);
  }
}

NodeHandle RaycastUiTop(const Scene& scene, Vec2 screen, WindowSize window) {
  std::vector<NodeHandle> hits;
  RaycastUi(scene, screen, window, hits);
  return hits.empty() ? NodeHandle{} : hits.front();
}

}  // namespace view
