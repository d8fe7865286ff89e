/*
 * Asks for a canvas copy by bundle and template name and attaches it when the callback comes. The
 * callback captures handles and the name by value instead of this object, so it does not depend on
 * the InstantCanvas still existing, and arrived checks again what is alive before it uses it.
 */
#include "app/services/InstantCanvas.h"

#include "app/loader/SimpleLoader.h"
#include "app/scene/CanvasFit.h"
#include "app/screens/LoadingManager.h"
#include "app/screens/ScreenPorts.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

// The bundle groups (the bundle manager's names).
constexpr std::string_view kUiMainScenes = "ui/mainscenes";
constexpr std::string_view kUiStart = "ui/start";
constexpr std::string_view kUiBattle = "ui/battle";

}  // namespace

std::string InstantCanvas::CurrentBundleName(std::string_view abName) {
  if (abName == "ui/allscenes" || abName == "ui/mainscenes") return std::string(kUiMainScenes);
  if (abName == "ui/start") return std::string(kUiStart);
  if (abName == "ui/battle") return std::string(kUiBattle);
  return std::string(abName);
}

float InstantCanvas::MatchWeight(view::WindowSize screen) {
  return CanvasMatchWidthOrHeight(screen.width, screen.height);
}

void InstantCanvas::Start() {
  if (!ScreenPorts::Domain()) return;
  mTransform = m_self;
  ABName = CurrentBundleName(ABName);
  // With Canvas "Main" the template asked for is "MainCanvas", while the callback carries plain
  // "Main" for the loading indicator.
  SimpleLoader::InstantiateGameObjectAsync(
      ABName, Canvas + "Canvas",
      [holder = mTransform, camera = UICamera, name = Canvas](ObjectHandle canvas) {
        arrived(holder, camera, name, canvas);
      });
}

void InstantCanvas::arrived(ObjectHandle holder, ObjectHandle camera, const std::string& name, ObjectHandle canvas) {
  const auto objects = Objects();
  if (!objects) return;
  // The holder can go while the load runs; nothing would then own the copy.
  if (!objects->Alive(holder)) {
    objects->Destroy(canvas);
    return;
  }
  if (const auto scene = ScreenPorts::Current().scene) {
    scene->SetName(canvas, "Canvas");
    scene->SetParent(canvas, holder, false);
    scene->SetCanvasMatchWidthOrHeight(canvas, MatchWeight(scene->Screen()));
    // The camera was captured at the start and may have gone since, hence the second check.
    if (camera && objects->Alive(camera)) scene->SetCanvasCamera(canvas, camera);
  } else {
    HotFix_Common::LogTools::LogError("InstantCanvas: no scene layer; the canvas " + name + " stays at the scene root");
  }
  // This also runs without a scene layer, so the indicator does not go on waiting for a canvas
  // that has already arrived.
  HotFix_Common::LoadingManager::Instance().close(name);
}

}  // namespace app
