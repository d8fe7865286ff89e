/*
 * Builds a repeatable scene of moving units, health bars and a grid of labels, seen by a main and
 * a minimap camera. The constructor creates the nodes and keeps the units and bars; Step moves
 * those as a function of time alone, and Build lays out the UI and fills a draw list. Call Step
 * before Build to draw a new moment.
 */
#include "tests/view/support/SteadyScene.h"

#include <cmath>
#include <string>

#include "view/scene/Camera.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"
#include "view/ui/UiLayout.h"

namespace viewtest {

using view::NodeHandle;

namespace {

// Page 1: the units in its top half, the bars below (one atlas page).
view::SpriteFrame MadeUp(view::UvRect uv) {
  view::SpriteFrame f;
  f.page = view::TextureId{1};
  f.uv = uv;
  f.width = f.height = 64;
  return f;
}

}  // namespace

SteadyScene::SteadyScene(int sprites, int bars, int texts, const SteadyArt* art) {
  if (art && art->font) m_font = art->font;
  const NodeHandle main = scene.Create("Main Camera");
  auto* camera = scene.Add<view::Camera>(main);
  camera->clearColour = true;
  // The two masks are complements: the main camera skips layer 3 and the minimap draws nothing
  // else.
  camera->cullingMask = ~(1u << 3);
  scene.SetLocalPosition(main, {0, 14, -12});
  scene.SetLocalEulerAngles(main, {50, 0, 0});
  const NodeHandle mini = scene.Create("MiniMapCamera");
  auto* map = scene.Add<view::Camera>(mini);
  map->projection = view::Projection::Orthographic;
  map->orthographicSize = 30;
  map->depth = 1;
  map->cullingMask = 1u << 3;
  // 0.8 + 0.2 reaches the window's right edge.
  map->viewportX = 0.8f;
  map->viewportWidth = 0.2f;
  map->viewportHeight = 0.2f;
  scene.SetLocalPosition(mini, {0, 60, 0});
  scene.SetLocalEulerAngles(mini, {90, 0, 0});

  const NodeHandle units = scene.Create("units");
  for (int i = 0; i < sprites; ++i) {
    const NodeHandle u = scene.Create("unit", units);
    scene.SetLayer(u, 15);
    auto* s = scene.Add<view::SpriteRenderer>(u);
    // Without art, units cycle through eight strips of the page: i = 10 takes strip 2, u from 0.25
    // to 0.375.
    s->sprite = art && !art->units.empty()
                    ? art->units[static_cast<std::size_t>(i) % art->units.size()]
                    : MadeUp({static_cast<float>(i % 8) / 8, 0, static_cast<float>(i % 8 + 1) / 8, 0.5f});
    s->size = {0.64f, 0.64f};
    // Has to follow the sprite assignment, which would overwrite the pivot.
    s->sprite.pivotY = 0;
    m_units.push_back(u);
  }
  for (int i = 0; i < bars; ++i) {
    // Bars go round the units in turn, so with more bars than units some units carry several. With
    // no units they hang under the common parent.
    const NodeHandle canvas = scene.Create("Canvas", m_units.empty() ? units : m_units[static_cast<std::size_t>(i) % m_units.size()]);
    scene.SetLayer(canvas, 15);
    scene.SetLocalPosition(canvas, {0, 1.2f, 0});
    // Scales the 100 x 12 canvas to 1 x 0.12 world units.
    scene.SetLocalScale(canvas, {0.01f, 0.01f, 0.01f});
    scene.Add<view::Canvas>(canvas)->mode = view::CanvasMode::World;
    scene.Add<view::RectTransform>(canvas)->sizeDelta = {100, 12};
    const NodeHandle bar = scene.Create("sliderHp", canvas);
    auto* rt = scene.Add<view::RectTransform>(bar);
    // Full anchors with a zero size delta stretch the bar over its canvas; the fill does the same
    // over the bar.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    scene.Add<view::UiImage>(bar)->sprite = art ? art->barBack : MadeUp({0, 0.5f, 1, 0.75f});
    const NodeHandle fill = scene.Create("Fill", bar);
    auto* frt = scene.Add<view::RectTransform>(fill);
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 1};
    frt->sizeDelta = {0, 0};
    scene.Add<view::UiImage>(fill)->sprite = art ? art->barFill : MadeUp({0, 0.75f, 1, 1});
    auto* slider = scene.Add<view::Slider>(bar);
    slider->fill = fill;
    slider->interactable = false;
    m_bars.push_back(bar);
  }
  const NodeHandle hud = scene.Create("Canvas");
  scene.SetLayer(hud, 5);
  scene.Add<view::Canvas>(hud);
  for (int i = 0; i < texts; ++i) {
    const NodeHandle label = scene.Create("lblName", hud);
    auto* rt = scene.Add<view::RectTransform>(label);
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {120, 24};
    // Nine labels to a row: i = 10 is column 1, row 1, at (190, -50).
    scene.SetLocalPosition(label, {60.0f + 130.0f * static_cast<float>(i % 9), -20.0f - 30.0f * static_cast<float>(i / 9), 0});
    auto* text = scene.Add<view::Text>(label, "确定" + std::to_string(i));
    text->style.size = 20;
  }
  // Gives units and bars their places and values for time 0, so Build works straight after
  // construction.
  Step(0);
}

void SteadyScene::Step(float t) {
  for (std::size_t i = 0; i < m_units.size(); ++i) {
    // Each index shifts the phase, which spreads the units along the path.
    const float a = static_cast<float>(i) * 0.37f + t;
    scene.SetLocalPosition(m_units[i], {20 * std::sin(a), 0, 20 * std::cos(a * 0.7f)});
    // Order falls as z grows: z = 20 gives 14000 and z = -20 gives 16000, so units further along z
    // sort lower.
    scene.Get<view::SpriteRenderer>(m_units[i])->sortingOrder = static_cast<std::int32_t>(15000 - 1000 * std::cos(a * 0.7f));
  }
  for (std::size_t i = 0; i < m_bars.size(); ++i)
    scene.Get<view::Slider>(m_bars[i])->SetValue(0.5f + 0.5f * std::sin(t + static_cast<float>(i)));
}

void SteadyScene::Build(view::DrawList& out) {
  view::LayoutUi(scene, window);
  builder.Build(scene, window, out, m_font);
}

}  // namespace viewtest
