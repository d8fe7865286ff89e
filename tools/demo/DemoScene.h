#pragma once
// The platform layer's demo scene, shared by ostrelle-demo and its tests: a
// tilted battle camera over a unit sprite of the generated art, a plain
// quad that a tween moves back and forth, and the sample dialogue button
// ("确定") on a screen canvas. Clicking the button swaps the quad's colour.
//
// Where an image fails to load the magenta placeholder stands in at the
// same size, and one line is logged; a template that fails leaves the
// button out (one line); without a font the label draws nothing.

#include <memory>

#include "view/assets/Assets.h"
#include "view/core/Math.h"
#include "view/scene/NodeHandle.h"
#include "view/stage/Stage.h"

namespace demo {

struct DemoLayout {
  static constexpr view::Vec3 kCameraPosition{0, 8, -8};
  static constexpr view::Vec3 kCameraAngles{40, 0, 0};
  static constexpr view::Color kBackground{0.1f, 0.1f, 0.12f, 1};
  static constexpr view::Vec3 kSpritePosition{-2.5f, 0.8f, 0};
  static constexpr view::Vec2 kSpriteSize{1.6f, 1.6f};  // world units
  static constexpr view::Vec3 kQuadFrom{0.5f, 0.5f, -1}, kQuadTo{3.5f, 0.5f, 1};
  static constexpr view::Vec2 kQuadSize{1, 1};
  static constexpr float kQuadSeconds = 1;
  static constexpr view::Color kQuadColour{0.2f, 0.8f, 0.3f, 1}, kQuadClicked{0.95f, 0.8f, 0.2f, 1};
};

class DemoScene {
 public:
  // Builds the scene on the stage from the assets' "units", "ui" and
  // "templates" bundles (the art generator's output).
  DemoScene(view::Stage& stage, view::Assets& assets);

  view::NodeHandle camera, sprite, quad, canvas, button;  // button: none when its template failed
  int Clicks() const { return *m_clicks; }

 private:
  // Shared with the button's listener, which lives as long as the stage's scene.
  std::shared_ptr<int> m_clicks = std::make_shared<int>(0);
};

}  // namespace demo
