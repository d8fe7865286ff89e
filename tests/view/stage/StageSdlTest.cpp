// Mouse and finger drags pushed into SDL's queue, through the real window
// platform, the stage and the event system, to the widgets under them:
// each widget hears only its own pointer, with that pointer's id; a drag
// that leaves its widget keeps going to it, the hover leaves and comes
// back, and the release clicks only when it is over the widget again.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/view/support/SdlEvents.h"
#include "tests/view/support/Windowed.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/Platform.h"
#include "view/stage/Stage.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/UiImage.h"

namespace {

using view::NodeHandle;
using view::PointerEvent;
using view::testing::PushFinger;
using view::testing::PushMouse;

struct Heard {
  std::string what;
  int pointer;
  float x, y;
  friend bool operator==(const Heard&, const Heard&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << h.what << "(" << h.pointer << " at " << h.x << ", " << h.y << ")";
  }
};

// A widget that writes down every pointer event it is given.
class Listener : public view::Component,
                 public view::PointerDownHandler,
                 public view::PointerUpHandler,
                 public view::PointerClickHandler,
                 public view::DragHandler,
                 public view::PointerEnterHandler {
 public:
  std::vector<Heard> heard;
  void OnPointerDown(const PointerEvent& e) override { note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { note("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { note("begin", e); }
  void OnDrag(const PointerEvent& e) override { note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { note("end", e); }
  void OnPointerEnter(const PointerEvent& e) override { note("enter", e); }
  void OnPointerExit(const PointerEvent& e) override { note("exit", e); }

 private:
  void note(const char* what, const PointerEvent& e) { heard.push_back({what, e.pointerId, e.position.x, e.position.y}); }
};

class StageSdl : public ::testing::Test {
 protected:
  void SetUp() override {
    OSTRELLE_REQUIRE_DISPLAY();
    m_platform = view::MakeSdlPlatform();
    ASSERT_TRUE(m_platform);
    m_onlyPushed.emplace();
    m_stage = std::make_unique<view::Stage>(*m_platform, m_bus, m_assets, nullptr);
    view::Scene& scene = m_stage->GetScene();
    const NodeHandle canvas = scene.Create("Canvas");
    scene.Add<view::Canvas>(canvas);
    left = Widget(canvas, "left", 100, 100);
    right = Widget(canvas, "right", 600, 100);
    m_window = m_platform->Size();
    ASSERT_TRUE(m_stage->Frame());  // the window's own start-up events
    Log(left).clear();
    Log(right).clear();
  }

  // 200 x 100 pixels with its top-left corner at window pixel (x, y).
  NodeHandle Widget(NodeHandle canvas, const char* name, float x, float y) {
    view::Scene& scene = m_stage->GetScene();
    const NodeHandle node = scene.Create(name, canvas);
    auto* rect = scene.Add<view::RectTransform>(node);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {200, 100};
    scene.SetLocalPosition(node, {x, -y, 0});
    scene.Add<view::UiImage>(node);  // the raycast target
    scene.Add<Listener>(node);
    return node;
  }
  std::vector<Heard>& Log(NodeHandle widget) { return m_stage->GetScene().Get<Listener>(widget)->heard; }
  void Frame() { ASSERT_TRUE(m_stage->Frame()); }
  // A finger's window pixel as SDL gives it: a fraction of the window.
  float Fx(float x) const { return x / static_cast<float>(m_window.width); }
  float Fy(float y) const { return y / static_cast<float>(m_window.height); }

  std::unique_ptr<view::Platform> m_platform;
  std::optional<view::testing::OnlyPushedMouse> m_onlyPushed;
  view::NotificationBus m_bus;
  view::TextureRegistry m_textures;
  view::Assets m_assets{".", m_textures};
  std::unique_ptr<view::Stage> m_stage;
  view::WindowSize m_window;
  NodeHandle left, right;
};

TEST_F(StageSdl, AMouseDragThatLeavesAndComesBackClicksAndOnlyItsWidgetHearsIt) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  PushMouse(SDL_MOUSEMOTION, 180, 150);  // past the drag threshold
  Frame();
  PushMouse(SDL_MOUSEMOTION, 450, 150);  // off the widget, over nothing
  PushMouse(SDL_MOUSEMOTION, 650, 150);  // over the other widget
  Frame();
  PushMouse(SDL_MOUSEMOTION, 200, 160);  // back
  PushMouse(SDL_MOUSEBUTTONUP, 200, 160);
  Frame();

  const std::vector<Heard> expected = {
      {"enter", 0, 150, 150}, {"down", 0, 150, 150},  {"begin", 0, 180, 150}, {"drag", 0, 180, 150},
      {"exit", 0, 450, 150},  {"drag", 0, 450, 150},  {"drag", 0, 650, 150},  {"enter", 0, 200, 160},
      {"drag", 0, 200, 160},  {"up", 0, 200, 160},    {"click", 0, 200, 160}, {"end", 0, 200, 160},
  };
  EXPECT_EQ(Log(left), expected);
  // The other widget only sees the pointer pass over it.
  EXPECT_EQ(Log(right), (std::vector<Heard>{{"enter", 0, 650, 150}, {"exit", 0, 200, 160}}));
  EXPECT_EQ(m_stage->Events().PressedCount(), 0);
}

TEST_F(StageSdl, ADragReleasedAwayFromItsWidgetEndsWithoutAClick) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  PushMouse(SDL_MOUSEMOTION, 200, 150);
  PushMouse(SDL_MOUSEMOTION, 450, 300);
  Frame();
  EXPECT_TRUE(m_stage->Events().IsDragging(0));
  EXPECT_EQ(m_stage->Events().DragTarget(0), left);
  PushMouse(SDL_MOUSEBUTTONUP, 450, 300);
  Frame();
  std::vector<std::string> kinds;
  for (const Heard& h : Log(left)) kinds.push_back(h.what);
  EXPECT_EQ(kinds, (std::vector<std::string>{"enter", "down", "begin", "drag", "exit", "drag", "up", "end"}));
  EXPECT_TRUE(Log(right).empty());
}

TEST_F(StageSdl, AFingerAndTheMouseDragTwoWidgetsAtOnceEachWithItsOwnId) {
  std::vector<std::pair<int, bool>> world;  // pointer, over the UI
  m_stage->onInput = [&](const view::InputEvent& e, bool overUi) {
    if (e.kind == view::InputKind::PointerDown) world.emplace_back(e.pointerId, overUi);
  };
  PushMouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  PushFinger(SDL_FINGERDOWN, 77, Fx(700), Fy(150));
  PushFinger(SDL_FINGERDOWN, 78, Fx(700), Fy(500));  // a second finger on the battlefield
  Frame();
  PushFinger(SDL_FINGERMOTION, 77, Fx(740), Fy(160));
  PushMouse(SDL_MOUSEMOTION, 190, 150);
  PushFinger(SDL_FINGERUP, 77, Fx(740), Fy(160));
  PushMouse(SDL_MOUSEBUTTONUP, 190, 150);
  PushFinger(SDL_FINGERUP, 78, Fx(700), Fy(500));
  Frame();

  for (const auto& [widget, id] : {std::pair{left, 0}, std::pair{right, 1}}) {
    std::vector<std::string> kinds;
    for (const Heard& h : Log(widget)) {
      EXPECT_EQ(h.pointer, id) << h;
      kinds.push_back(h.what);
    }
    // A lifted finger hovers no more; the mouse stays where it was.
    const std::vector<std::string> expected =
        id == 0 ? std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end"}
                : std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end", "exit"};
    EXPECT_EQ(kinds, expected) << "pointer " << id;
  }
  EXPECT_EQ(world, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}}));
}

}  // namespace
