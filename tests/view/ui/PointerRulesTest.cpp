// Pointer events with ids: down, drag begin/drag/drag end, up, click, and
// what a drag that leaves and re-enters a widget gets.

#include <gtest/gtest.h>

#include "tests/view/ui/UiTestSupport.h"

namespace {

using view::InputKind;
using view::NodeHandle;
using viewtest::Box;
using viewtest::DragRecorder;
using viewtest::Pointer;
using viewtest::Recorder;

// A draggable panel behind everything, a button on it, a draggable card and
// a plain target.
struct Screen {
  // Members are initialised in this order, and the order matters: the event system takes the
  // scene, and each box needs its parent's handle.
  view::Scene scene;
  view::EventSystem events{scene};
  std::vector<std::string> log;
  NodeHandle canvas = viewtest::ScreenCanvas(scene);
  NodeHandle panel = Box(scene, canvas, "Panel", 0, 0, 1280, 720);
  // A child of the panel that records presses but has no drag handler, so a drag that starts on it
  // goes to the panel. The card and the target are siblings created after the panel and are hit in
  // front of it.
  NodeHandle button = Box(scene, panel, "button", 100, 100, 200, 80);
  NodeHandle card = Box(scene, canvas, "card", 600, 500, 120, 160);
  NodeHandle target = Box(scene, canvas, "target", 1000, 100, 200, 200);
  Screen() {
    scene.Add<DragRecorder>(panel, &log, "panel");
    scene.Add<Recorder>(button, &log, "button");
    scene.Add<DragRecorder>(card, &log, "card");
    scene.Add<Recorder>(target, &log, "target");
    // Runs after all boxes are in place, so that pointer events are tested against finished
    // rectangles.
    view::LayoutUi(scene, viewtest::kWindow);
  }
  void Send(InputKind kind, int id, float x, float y) { events.Handle(Pointer(kind, id, x, y), viewtest::kWindow); }
};

struct Step {
  InputKind kind;
  int id;
  float x, y;
};

TEST(PointerRules, EventsFollowThePressAndTheRelease) {
  constexpr auto D = InputKind::PointerDown, M = InputKind::PointerMove, U = InputKind::PointerUp;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> log;
  };
  // The second case moves 5 px on each axis and stays under the drag threshold; the third moves 20
  // px and passes it. There the button gets its up at once, before the panel's begin, so the later
  // release over the button only ends the drag. When a dragged card is released over itself, the
  // order is up, click, end. After the release, pointers 1 and 2 also leave the widget under them,
  // while pointer 0 stays over it.
  const Case cases[] = {
      {"a tap on the button clicks it",
       {{D, 0, 150, 120}, {U, 0, 152, 121}},
       {"button:enter#0", "button:down#0", "button:up#0", "button:click#0"}},
      {"a move under the drag threshold still clicks",
       {{D, 0, 150, 120}, {M, 0, 155, 125}, {U, 0, 155, 125}},
       {"button:enter#0", "button:down#0", "button:up#0", "button:click#0"}},
      {"dragging off a button inside a draggable panel hands the press to the panel: no click",
       {{D, 0, 150, 120}, {M, 0, 170, 120}, {M, 0, 400, 300}, {U, 0, 150, 120}},
       {"button:enter#0", "button:down#0", "button:up#0", "panel:begin#0", "panel:drag#0", "button:exit#0",
        "panel:enter#0", "panel:drag#0", "panel:exit#0", "button:enter#0", "panel:end#0"}},
      {"a card dragged away keeps its drag; released elsewhere, nothing is clicked",
       {{D, 1, 650, 550}, {M, 1, 640, 500}, {M, 1, 1100, 200}, {U, 1, 1100, 200}},
       {"card:enter#1", "card:down#1", "card:begin#1", "card:drag#1", "card:exit#1", "target:enter#1",
        "card:drag#1", "card:up#1", "card:end#1", "target:exit#1"}},
      {"a card that leaves and comes back before the release is clicked as well",
       {{D, 1, 650, 550}, {M, 1, 650, 300}, {M, 1, 660, 560}, {U, 1, 660, 560}},
       {"card:enter#1", "card:down#1", "card:exit#1", "panel:enter#1", "card:begin#1", "card:drag#1",
        "panel:exit#1", "card:enter#1", "card:drag#1", "card:up#1", "card:click#1", "card:end#1", "card:exit#1"}},
      {"a press on a plain target released elsewhere: up without click",
       {{D, 0, 1100, 200}, {M, 0, 150, 120}, {U, 0, 150, 120}},
       {"target:enter#0", "target:down#0", "target:exit#0", "button:enter#0", "target:up#0"}},
      {"two pointers at once keep their own widgets",
       {{D, 1, 650, 550}, {D, 2, 150, 120}, {M, 1, 700, 400}, {U, 2, 150, 120}, {U, 1, 700, 400}},
       {"card:enter#1", "card:down#1", "button:enter#2", "button:down#2", "card:exit#1", "panel:enter#1",
        "card:begin#1", "card:drag#1", "button:up#2", "button:click#2", "button:exit#2", "card:up#1", "card:end#1",
        "panel:exit#1"}},
  };
  for (const Case& k : cases) {
    // A new screen for each case, since both the log and the pointer state carry over from one
    // event to the next.
    Screen s;
    for (const Step& step : k.steps) s.Send(step.kind, step.id, step.x, step.y);
    EXPECT_EQ(s.log, k.log) << k.what;
    // Each case releases every pointer it pressed, so a count above zero means a press was left
    // behind.
    EXPECT_EQ(s.events.PressedCount(), 0) << k.what;
  }
}

TEST(PointerRules, APressReportsWhetherItHitTheUi) {
  Screen s;
  // The panel fills the whole window and would catch every press. With it and its button gone, a
  // point outside the card and the target hits nothing.
  s.scene.SetActive(s.panel, false);
  EXPECT_TRUE(s.events.Handle(Pointer(InputKind::PointerDown, 0, 650, 550), viewtest::kWindow));
  EXPECT_EQ(s.events.PressedWidget(0), s.card);
  EXPECT_EQ(s.events.DragTarget(0), s.card);
  EXPECT_TRUE(s.events.IsPointerOverUi(0));
  EXPECT_FALSE(s.events.Handle(Pointer(InputKind::PointerDown, 3, 500, 50), viewtest::kWindow)) << "the bare world";
  EXPECT_FALSE(s.events.IsPointerOverUi(3));
  // The press that hit no widget is still tracked until its release, so both pointers count.
  EXPECT_EQ(s.events.PressedCount(), 2);
}

TEST(PointerRules, AWidgetDestroyedDuringAPressGetsNothingMore) {
  Screen s;
  s.Send(InputKind::PointerDown, 1, 650, 550);
  // Moves 150 px, so the drag has already begun when the card is destroyed. That makes drag, up
  // and end the events to be withheld.
  s.Send(InputKind::PointerMove, 1, 650, 400);
  s.scene.Destroy(s.card);
  s.Send(InputKind::PointerMove, 1, 650, 300);
  s.Send(InputKind::PointerUp, 1, 650, 300);
  // The move and the release above came between Destroy and the end of the frame, and the card got
  // neither. The only later entry is the panel's exit when pointer 1 is released.
  s.scene.EndFrame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"card:enter#1", "card:down#1", "card:exit#1", "panel:enter#1",
                                              "card:begin#1", "card:drag#1", "panel:exit#1"}));
}

}  // namespace
