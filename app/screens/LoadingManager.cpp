/*
 * Tracks the indicator through three pieces of state: the canvas handle, the shown flag and the
 * awaited name. Init must have delivered a live canvas before show has an effect, and close then
 * compares names to decide whether the wait is over.
 */
#include "app/screens/LoadingManager.h"

#include <memory>

#include "app/loader/SimpleLoader.h"
#include "app/screens/ScreenPorts.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {

LoadingManager& LoadingManager::Instance() {
  static LoadingManager instance;
  return instance;
}

bool LoadingManager::canvasThere() const {
  const auto objects = app::Objects();
  return objects && objects->Alive(_Canvas);
}

void LoadingManager::Init() {
  // The token covers a load under way, the handle a finished one. When a load ends without a live
  // canvas both tests fail, and a later Init asks again.
  if (!m_canvasLoad.expired() || canvasThere()) return;
  // The load holds the token while it can still arrive.
  auto token = std::make_shared<char>();
  m_canvasLoad = token;
  app::SimpleLoader::InstantiateGameObjectAsync(kBundle, kCanvasTemplate, [token](app::ObjectHandle canvas) {
    Instance()._Canvas = canvas;
    // One indicator serves every scene.
    if (const auto scene = app::ScreenPorts::Current().scene) scene->KeepAcrossLoads(canvas);
  });
}

void LoadingManager::show(std::string_view loadStr, std::string_view waitCanvas) {
  if (!canvasThere() || bShow) return;
  if (_waitCanvas.empty()) _waitCanvas = waitCanvas;
  m_loadTipStr = loadStr;
  bShow = true;
  if (const auto scene = app::ScreenPorts::Current().scene)
    scene->SetActive(_Canvas, true);
  else
    LogTools::LogError("LoadingManager.show: no scene layer; the indicator's canvas stays as it is");
}

void LoadingManager::close(std::string_view loadedCanvas) {
  if (_waitCanvas.empty()) {
    // After show(tip, "A"), close("B") changes nothing and close("A") lowers the flag.
    bShow = false;
  } else if (loadedCanvas == _waitCanvas) {
    bShow = false;
    _waitCanvas.clear();
  }
}

}  // namespace HotFix_Common
