/*
 * Builds the whole demo scene in one constructor: camera, unit sprite, moving quad, and a canvas
 * with the button. The tween and the button's listener are handed to the stage and its scene,
 * which carry the motion and the clicks from then on. The click counter is shared between the
 * listener and Clicks().
 */
#include "tools/demo/DemoScene.h"

#include "view/anim/Tweens.h"
#include "view/scene/Camera.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Button.h"
#include "view/ui/Canvas.h"

namespace demo {

using view::NodeHandle;

DemoScene::DemoScene(view::Stage& stage, view::Assets& assets) {
  view::Scene& scene = stage.GetScene();
  camera = scene.Create("Main Camera");
  auto* cam = scene.Add<view::Camera>(camera);
  cam->clearColour = true;
  cam->background = DemoLayout::kBackground;
  scene.SetLocalPosition(camera, DemoLayout::kCameraPosition);
  scene.SetLocalEulerAngles(camera, DemoLayout::kCameraAngles);

  sprite = scene.Create("unit_101_red");
  scene.SetLocalPosition(sprite, DemoLayout::kSpritePosition);
  auto* s = scene.Add<view::SpriteRenderer>(sprite);
  s->sprite = assets.SpriteOrPlaceholder("units", "unit_101_red");
  s->size = DemoLayout::kSpriteSize;  // the placeholder is drawn as large as the picture

  quad = scene.Create("quad");
  scene.SetLocalPosition(quad, DemoLayout::kQuadFrom);
  auto* q = scene.Add<view::SpriteRenderer>(quad);
  q->size = DemoLayout::kQuadSize;
  q->colour = DemoLayout::kQuadColour;
  // -1 loops without end, and Yoyo plays every second loop backwards: one second out, one second
  // back.
  stage.GetTweens()
      .LocalMove(quad, DemoLayout::kQuadTo, DemoLayout::kQuadSeconds)
      .SetEase(view::Ease::OutQuad)
      .SetLoops(-1, view::LoopType::Yoyo);

  canvas = scene.Create("Canvas");
  scene.Add<view::Canvas>(canvas);
  button = assets.Instantiate(scene, "templates", "button_ok", canvas);
  // Without a button node or its Button component no listener is added, and Clicks() stays 0.
  if (auto* b = scene.Get<view::Button>(button)) {
    // The listener captures the counter and the quad's handle by value and not `this`, so it does
    // not depend on the DemoScene object staying alive.
    b->AddListener([&scene, clicks = m_clicks, quad = quad] {
      ++*clicks;
      if (auto* r = scene.Get<view::SpriteRenderer>(quad))
        r->colour = *clicks % 2 ? DemoLayout::kQuadClicked : DemoLayout::kQuadColour;
    });
  }
}

}  // namespace demo
