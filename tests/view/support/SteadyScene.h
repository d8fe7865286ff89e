#pragma once
// The benchmark's battle-sized scene, shared by the draw-list benchmark and
// the allocation test: a tilted battle camera and a mini-map camera, units
// as billboard sprites, hit-point bars as world canvases with a slider (a
// background and a horizontal fill), both from one atlas page, and labels in
// a screen canvas (the font's page). Step()
// moves the units and changes the bars as a running battle does, without
// touching the texts.

#include <vector>

#include "tests/view/support/FakeFont.h"
#include "view/render/DrawList.h"
#include "view/render/Textures.h"
#include "view/scene/DrawListBuilder.h"
#include "view/scene/Scene.h"

namespace viewtest {

struct SteadyArt {
  std::vector<view::SpriteFrame> units;  // taken in turn
  view::SpriteFrame barBack, barFill;
  view::Font* font = nullptr;  // outlives the scene
};

class SteadyScene {
 public:
  SteadyScene(int sprites, int bars, int texts, const SteadyArt* art = nullptr);
  // One frame of animation at time t (seconds).
  void Step(float t);
  // Layout and draw-list build, as a frame does.
  void Build(view::DrawList& out);

  view::Scene scene;
  FakeFont font;
  view::DrawListBuilder builder;
  view::WindowSize window{1280, 720};

 private:
  view::Font* m_font = &font;
  std::vector<view::NodeHandle> m_units;
  std::vector<view::NodeHandle> m_bars;
};

}  // namespace viewtest
