#pragma once
// A scene's canvas holder: at its start it asks for the canvas template
// <Canvas> + "Canvas" from its bundle (the current name of the bundle), and
// when the copy arrives puts it under itself as "Canvas", fits it to the
// screen, draws it with the UI camera when one is set, and ends the loading
// indicator's wait for <Canvas>. A copy that arrives after the holder has
// gone is destroyed at once, and the indicator stays up. Main thread.

#include <string>
#include <string_view>
#include <utility>

#include "app/scene/ObjectFactory.h"
#include "view/platform/Platform.h"

namespace app {

class InstantCanvas {
 public:
  InstantCanvas(ObjectHandle self, std::string canvas, std::string abName, ObjectHandle uiCamera = {})
      : Canvas(std::move(canvas)), ABName(std::move(abName)), UICamera(uiCamera), m_self(self) {}

  // The start step; without a script domain it does nothing.
  void Start();

  // The bundle's current name: the UI bundles of the main screens, the start
  // screen and the battle by their group names; other names stay.
  static std::string CurrentBundleName(std::string_view abName);
  // The canvas scaler's match weight: the client's canvas-fit rule
  // (app/scene/CanvasFit.h).
  static float MatchWeight(view::WindowSize screen);

  std::string Canvas;  // the canvas name without the word "Canvas"
  std::string ABName;
  ObjectHandle UICamera;
  ObjectHandle mTransform;

 private:
  static void arrived(ObjectHandle holder, ObjectHandle camera, const std::string& name, ObjectHandle canvas);

  ObjectHandle m_self;
};

}  // namespace app
