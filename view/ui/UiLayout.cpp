/*
 * Walks the active nodes from the scene's roots until it meets a canvas, then lays out the tree
 * below it from parent to child. Each node's size and pivot go into a UiRect that its children
 * resolve their anchors against, so parents must come first. A canvas nested in another is laid
 * out like any other node and only replaces the sorting order for its subtree.
 */
#include "view/ui/UiLayout.h"

#include <cmath>

#include "view/scene/Scene.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"

namespace view {

// The offset runs from the parent's pivot to this node's pivot within the anchor box; sizeDelta
// changes the size only. With a parent 200 wide, pivots 0.5, anchors 0 to 1 and sizeDelta -20, the
// box is -100 to 100, the width 180 and the offset 0.
RectLayout LayoutRect(const RectSpec& rect, Vec2 parentSize, Vec2 parentPivot) {
  const Vec2 min{(rect.anchorMin.x - parentPivot.x) * parentSize.x, (rect.anchorMin.y - parentPivot.y) * parentSize.y};
  const Vec2 max{(rect.anchorMax.x - parentPivot.x) * parentSize.x, (rect.anchorMax.y - parentPivot.y) * parentSize.y};
  return {{max.x - min.x + rect.sizeDelta.x, max.y - min.y + rect.sizeDelta.y},
          {min.x + (max.x - min.x) * rect.pivot.x, min.y + (max.y - min.y) * rect.pivot.y}};
}

float CanvasScaler::ScaleFactor(WindowSize window, Vec2 reference, float match) {
  // Keeps the logarithms finite and the factor above zero, since the caller divides by it.
  if (reference.x <= 0 || reference.y <= 0 || window.width <= 0 || window.height <= 0) return 1;
  const float logWidth = std::log2(static_cast<float>(window.width) / reference.x);
  const float logHeight = std::log2(static_cast<float>(window.height) / reference.y);
  // Blends the two ratios as powers of two. Ratios 2 and 8 have logarithms 1 and 3, so match 0.5
  // gives 4, not 5.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

class UiLayoutAccess {
 public:
  static void SetScale(Canvas& canvas, float factor) { canvas.m_scaleFactor = factor; }
};

namespace {

// A node below a canvas without a RectTransform fills its parent.
constexpr RectSpec kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}};

void LayoutChildren(Scene& scene, NodeHandle node, const UiRect& rect);

void LayoutNode(Scene& scene, NodeHandle node, const UiRect& parent) {
  const auto* rt = static_cast<const RectTransform*>(scene.RoleComponent(node, ComponentRole::Rect));
  const RectSpec& r = rt ? static_cast<const RectSpec&>(*rt) : kStretch;
  const RectLayout layout = LayoutRect(r, parent.size, parent.pivot);
  scene.SetLayoutOffset(node, {layout.offset.x, layout.offset.y, 0});
  // The copy hands the canvas, the screen-space flag and the sorting order down the tree.
  UiRect rect = parent;
  rect.size = layout.size;
  rect.pivot = r.pivot;
  if (const auto* canvas = static_cast<const Canvas*>(scene.RoleComponent(node, ComponentRole::Canvas)))
    rect.sortingOrder = canvas->sortingOrder;
  scene.SetUiRect(node, rect);
  LayoutChildren(scene, node, rect);
}

void LayoutChildren(Scene& scene, NodeHandle node, const UiRect& rect) {
  for (NodeHandle child : scene.Children(node))
    if (scene.ActiveSelf(child)) LayoutNode(scene, child, rect);
}

void LayoutRootCanvas(Scene& scene, NodeHandle node, Canvas& canvas, WindowSize window) {
  UiRect rect;
  rect.canvas = node;
  rect.sortingOrder = canvas.sortingOrder;
  if (canvas.mode == CanvasMode::ScreenSpace) {
    const auto* scaler = scene.Get<CanvasScaler>(node);
    const float f = scaler ? CanvasScaler::ScaleFactor(window, scaler->referenceResolution, scaler->matchWidthOrHeight) : 1.0f;
    UiLayoutAccess::SetScale(canvas, f);
    const float w = static_cast<float>(window.width), h = static_cast<float>(window.height);
    rect.size = {w / f, h / f};
    rect.screenSpace = true;
    // Scales first, then moves the origin to the window's centre. With an 800 by 600 window and f
    // 2, the canvas measures 400 by 300 units and its point (10, 0) lands on pixel (420, 300).
    scene.SetWorldOverride(node, Translation({w / 2, h / 2, 0}) * Scaling({f, f, 1}));
  } else {
    const auto* rt = static_cast<const RectTransform*>(scene.RoleComponent(node, ComponentRole::Rect));
    rect.size = rt ? rt->sizeDelta : Vec2{100, 100};
    rect.pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    UiLayoutAccess::SetScale(canvas, 1);
    // Drops the placement left over from a time in screen space.
    scene.SetWorldOverride(node, std::nullopt);
  }
  scene.SetLayoutOffset(node, {});
  scene.SetUiRect(node, rect);
  LayoutChildren(scene, node, rect);
}

void Walk(Scene& scene, NodeHandle node, WindowSize window) {
  if (!scene.ActiveSelf(node)) return;
  if (auto* canvas = static_cast<Canvas*>(scene.RoleComponent(node, ComponentRole::Canvas))) {
    LayoutRootCanvas(scene, node, *canvas, window);
    // Stops here because LayoutRootCanvas has already handled the subtree; walking on would clear
    // the rectangles it just set.
    return;
  }
  if (scene.GetUiRect(node)) {  // it left its canvas
    scene.ClearUiRect(node);
    scene.SetLayoutOffset(node, {});
    scene.SetWorldOverride(node, std::nullopt);
  }
  for (NodeHandle child : scene.Children(node)) Walk(scene, child, window);
}

}  // namespace

void LayoutUi(Scene& scene, WindowSize window) {
  for (NodeHandle root : scene.Roots()) Walk(scene, root, window);
}

}  // namespace view
