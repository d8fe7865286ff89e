// Buttons, sliders and the joystick driven by pointer events.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/ui/UiTestSupport.h"
#include "view/ui/Button.h"
#include "view/ui/Joystick.h"
#include "view/ui/Slider.h"

namespace {

using view::InputKind;
using view::NodeHandle;
using view::Vec2;
using viewtest::Box;
using viewtest::Pointer;

// The scene comes before the event system, which is constructed from it.
struct Ui {
  view::Scene scene;
  view::EventSystem events{scene};
  NodeHandle canvas = viewtest::ScreenCanvas(scene);
  void Layout() { view::LayoutUi(scene, viewtest::kWindow); }
  void Send(InputKind kind, int id, float x, float y) { events.Handle(Pointer(kind, id, x, y), viewtest::kWindow); }
  // A centred rectangle: anchors and pivot in the middle of its parent.
  NodeHandle Centred(NodeHandle parent, const char* name, Vec2 size) {
    const NodeHandle n = scene.Create(name, parent);
    // Only the size is set, so the centring rests on RectTransform's default anchors and pivot.
    // Stick changes the anchors afterwards for its outer area.
    scene.Add<view::RectTransform>(n)->sizeDelta = size;
    scene.Add<view::UiImage>(n);
    return n;
  }
};

TEST(Button, ClicksCallTheListenersOnlyWhileInteractable) {
  Ui ui;
  const NodeHandle node = Box(ui.scene, ui.canvas, "btnClose", 100, 100, 100, 40);
  auto* button = ui.scene.Add<view::Button>(node);
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  // A listener that closes the dialogue it is on; the next one still runs.
  button->AddListener([&] { ui.scene.Destroy(node); });
  button->AddListener([&] { ++clicks; });
  ui.Layout();

  button->interactable = false;
  ui.Send(InputKind::PointerDown, 0, 120, 120);
  // A button that is not interactable still tracks the press; only the click is held back.
  EXPECT_TRUE(button->Pressed());
  ui.Send(InputKind::PointerUp, 0, 120, 120);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  ui.Send(InputKind::PointerDown, 0, 120, 120);
  ui.Send(InputKind::PointerMove, 0, 300, 300);
  EXPECT_FALSE(button->Pressed()) << "held, but the pointer is off it";
  // Coming back before the release makes the press count again, so this is one click.
  ui.Send(InputKind::PointerMove, 0, 120, 120);
  ui.Send(InputKind::PointerUp, 0, 120, 120);
  // One click, counted by the first and the third listener.
  EXPECT_EQ(clicks, 2);
  ui.scene.EndFrame();
  EXPECT_FALSE(ui.scene.Alive(node));
  // The same spot once more, after EndFrame has removed the node: nothing is left there to click,
  // so the count stays at 2.
  ui.Send(InputKind::PointerDown, 0, 120, 120);
  ui.Send(InputKind::PointerUp, 0, 120, 120);
  EXPECT_EQ(clicks, 2);
}

TEST(Slider, PressAndDragSetTheValueAndTheFillFollows) {
  Ui ui;
  const NodeHandle node = Box(ui.scene, ui.canvas, "sliderHp", 100, 100, 200, 20);
  const NodeHandle area = ui.scene.Create("Fill Area", node);
  const NodeHandle fill = ui.scene.Create("Fill", area);
  auto* rt = ui.scene.Add<view::RectTransform>(fill);
  // Stretched over the full parent area with no extra size. The node between it and the slider has
  // no RectTransform, and the widths checked below are fractions of the slider's own 200 px.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  ui.scene.Add<view::UiImage>(fill);
  auto* slider = ui.scene.Add<view::Slider>(node);
  slider->fill = ui.scene.Find(node, "Fill Area/Fill");
  std::vector<float> seen;
  slider->AddListener([&](float v) { seen.push_back(v); });

  struct Case {
    InputKind kind;
    float x;
    float value;
  };
  // The value is (x - 100) / 200, held between 0 and 1: x = 150 gives 0.25 and 250 gives 0.75,
  // while 900 and 10 lie beyond the ends and give 1 and 0.
  const Case cases[] = {{InputKind::PointerDown, 150, 0.25f}, {InputKind::PointerMove, 250, 0.75f},
                        {InputKind::PointerMove, 900, 1}, {InputKind::PointerMove, 10, 0},
                        {InputKind::PointerUp, 10, 0}};
  ui.Layout();
  for (const Case& k : cases) {
    ui.Send(k.kind, 0, k.x, 110);
    EXPECT_FLOAT_EQ(slider->Value(), k.value);
    // The fill's rectangle is worked out by the layout, so it has to run again before the width is
    // read.
    ui.Layout();
    EXPECT_FLOAT_EQ(ui.scene.GetUiRect(fill)->size.x, 200 * k.value);
  }
  // Five events but four notifications, as the release leaves the value at 0.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1, 0}));

  // A bar moved by code: no pointer, and out-of-range values clamp.
  slider->interactable = false;
  ui.Send(InputKind::PointerDown, 0, 250, 110);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  slider->SetValueWithoutNotify(1.7f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
  // Still four: neither the ignored press nor the silent setter reached the listener.
  EXPECT_EQ(seen.size(), 4u);
}

struct Stick : Ui {
  NodeHandle area, ring, knob;
  view::Joystick* joystick;
  Stick(bool dynamic) {
    area = ui().Centred(canvas, "Joystick", {300, 300});
    auto* rt = scene.Get<view::RectTransform>(area);
    // Anchored to the bottom-left corner of the canvas, so the position set next is measured from
    // there with y up. 150 from the bottom is 720 - 150 = 570 in window pixels.
    rt->anchorMin = rt->anchorMax = {0, 0};
    scene.SetLocalPosition(area, {150, 150, 0});  // centred at window (150, 570)
    ring = Centred(area, "bg", {120, 120});
    knob = Centred(ring, "knob", {60, 60});
    joystick = scene.Add<view::Joystick>(area);
    joystick->background = ring;
    joystick->knob = knob;
    joystick->radius = 60;
    joystick->dynamic = dynamic;
    // Must come after the nodes are placed and before the first pointer event, which needs the
    // rectangles.
    Layout();
  }
  Ui& ui() { return *this; }
  Vec2 KnobOnScreen() const {
    const view::Vec3 p = scene.WorldPosition(knob);
    // World y runs up and window y runs down, so it is flipped over the 720 px window height.
    return {p.x, 720 - p.y};
  }
};

TEST(Joystick, TheDirectionIsTheDragOverTheRadiusAtMostOne) {
  Stick s(false);
  struct Case {
    InputKind kind;
    float x, y;
    Vec2 direction;
  };
  // The diagonal case drags by (60, 60) px, or (1, 1) radii, with length 1.414. Scaled back to
  // length one, each part is 0.7071, and y is negative because the drag goes down.
  const float d = std::sqrt(0.5f);
  // Offsets are taken from the centre at (150, 570) and divided by the radius of 60, so moving to
  // x = 180 gives 30 / 60 = 0.5.
  const Case cases[] = {
      {InputKind::PointerDown, 150, 570, {0, 0}},   {InputKind::PointerMove, 180, 570, {0.5f, 0}},
      {InputKind::PointerMove, 150, 450, {0, 1}},   // two radii up: clamped, y up
      {InputKind::PointerMove, 210, 630, {d, -d}},  // diagonal, clamped to length one
      {InputKind::PointerMove, 600, 100, {0.6916f, 0.7223f}},  // (450, 470) over its length
      {InputKind::PointerUp, 600, 100, {0, 0}},
  };
  for (const Case& k : cases) {
    s.Send(k.kind, 1, k.x, k.y);
    EXPECT_NEAR(s.joystick->Direction().x, k.direction.x, 1e-3) << k.x << "," << k.y;
    EXPECT_NEAR(s.joystick->Direction().y, k.direction.y, 1e-3) << k.x << "," << k.y;
  }
  EXPECT_FALSE(s.joystick->Dragging());
  EXPECT_NEAR(s.KnobOnScreen().x, 150, 1e-3);
}

TEST(Joystick, DynamicModeRecentresWhereTheFingerLands) {
  Stick s(true);
  // Lands inside the area but away from its centre. The ring moves under the finger, to world y
  // 720 - 650 = 70, so the direction starts at zero.
  s.Send(InputKind::PointerDown, 2, 60, 650);
  EXPECT_TRUE(s.joystick->Dragging());
  EXPECT_EQ(s.joystick->PointerId(), 2);
  const view::Vec3 ring = s.scene.WorldPosition(s.ring);
  EXPECT_NEAR(ring.x, 60, 1e-3);
  EXPECT_NEAR(ring.y, 70, 1e-3);
  EXPECT_NEAR(s.joystick->Direction().x, 0, 1e-6);

  s.Send(InputKind::PointerDown, 3, 200, 600);  // a second finger does not take it over
  s.Send(InputKind::PointerMove, 3, 290, 600);
  // Measured from the new centre at x = 60: 30 px over the radius gives 0.5, and the knob sits
  // under the finger at 90.
  s.Send(InputKind::PointerMove, 2, 90, 650);
  EXPECT_NEAR(s.joystick->Direction().x, 0.5f, 1e-4);
  EXPECT_NEAR(s.KnobOnScreen().x, 90, 1e-3);

  // Only the pointer that started the drag can end it, so lifting finger 3 changes nothing.
  s.Send(InputKind::PointerUp, 3, 290, 600);
  EXPECT_TRUE(s.joystick->Dragging());
  s.Send(InputKind::PointerUp, 2, 90, 650);
  EXPECT_EQ(s.joystick->Direction(), (Vec2{}));
  EXPECT_NEAR(s.scene.WorldPosition(s.ring).x, 150, 1e-3) << "the ring goes home";
}

}  // namespace
