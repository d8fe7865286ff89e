// Back-to-front hit testing of screen canvases.

#include <gtest/gtest.h>

#include "tests/view/ui/UiTestSupport.h"
#include "view/ui/Text.h"
#include "view/ui/UiRaycast.h"

namespace {

using view::NodeHandle;
using viewtest::Box;

struct Refuse : view::Component, view::RaycastFilter {
  bool refuse = true;
  bool IsRaycastLocationValid(view::Vec2) const override { return !refuse; }
};

TEST(HitTest, TheTopMostTargetIsHitInDrawingOrder) {
  view::Scene scene;
  // The overlay canvas comes first in the tree but draws above (order 10).
  const NodeHandle overlay = viewtest::ScreenCanvas(scene, "Overlay", 10);
  const NodeHandle tip = Box(scene, overlay, "tip", 600, 300, 100, 100);
  const NodeHandle ghost = Box(scene, overlay, "ghost", 0, 0, 1280, 720);
  scene.Get<view::UiImage>(ghost)->raycastTarget = false;

  const NodeHandle canvas = viewtest::ScreenCanvas(scene);
  const NodeHandle panel = Box(scene, canvas, "Panel", 0, 0, 1280, 720);
  const NodeHandle card = Box(scene, canvas, "card", 100, 500, 120, 160);
  const NodeHandle head = Box(scene, card, "imgHead", 10, 10, 100, 100);  // drawn after its card
  const NodeHandle label = Box(scene, card, "lblName", 0, 120, 120, 40, false);
  scene.Add<view::Text>(label, "name");  // texts are not targets by default
  const NodeHandle hidden = Box(scene, canvas, "hidden", 900, 100, 200, 200);
  scene.SetActive(hidden, false);
  const NodeHandle refused = Box(scene, canvas, "dragged", 900, 500, 100, 100);
  scene.Add<Refuse>(refused);
  view::LayoutUi(scene, viewtest::kWindow);

  struct Case {
    float x, y;
    NodeHandle expected;
  };
  const Case cases[] = {
      {650, 350, tip},    // the overlay's sorting order beats tree order
      {50, 50, panel},    // only the panel under the ghost
      {150, 550, head},   // the card's child draws over the card
      {105, 505, card},   // the card's own corner
      {150, 640, card},   // under the text: the text is no target
      {950, 150, panel},  // the inactive box is not there
      {950, 550, panel},  // the refusing box lets the point through
      {220, 660, card},   // the right and bottom edges belong to the box
      {1300, 100, {}},    // outside the window
  };
  for (const Case& k : cases)
    EXPECT_EQ(view::RaycastUiTop(scene, {k.x, k.y}, viewtest::kWindow), k.expected)
        << "at " << k.x << "," << k.y << ": " << scene.Name(view::RaycastUiTop(scene, {k.x, k.y}, viewtest::kWindow));

  std::vector<NodeHandle> all;
  view::RaycastUi(scene, {150, 550}, viewtest::kWindow, all);
  EXPECT_EQ(all, (std::vector<NodeHandle>{head, card, panel}));
}

TEST(HitTest, AScaledCanvasHitsWhereItDraws) {
  view::Scene scene;
  const NodeHandle canvas = viewtest::ScreenCanvas(scene);
  auto* scaler = scene.Add<view::CanvasScaler>(canvas);
  scaler->referenceResolution = {640, 360};  // everything twice as large at 1280x720
  const NodeHandle box = Box(scene, canvas, "box", 10, 10, 50, 50);
  view::LayoutUi(scene, viewtest::kWindow);
  EXPECT_EQ(view::RaycastUiTop(scene, {115, 115}, viewtest::kWindow), box);
  EXPECT_FALSE(view::RaycastUiTop(scene, {125, 125}, viewtest::kWindow));
  const auto local = view::ScreenToLocal(scene, box, {20, 20}, viewtest::kWindow);
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 0, 1e-4);  // the box's pivot is its top-left corner
  EXPECT_NEAR(local->y, 0, 1e-4);
}

}  // namespace
