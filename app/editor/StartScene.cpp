/*
 * Compares scene names exactly, case included, and on a mismatch asks SimpleLoader for the start
 * scene; the ViewObjects overload only supplies the active name.
 */
#include "app/editor/StartScene.h"

#include "app/loader/SimpleLoader.h"
#include "app/scene/ViewObjects.h"

namespace app {

bool StartScene::Initialize(std::string_view activeScene) {
  if (activeScene == kStartScene) return false;
  SimpleLoader::LoadScene(kStartScene, LoadSceneMode::Single);
  return true;
}

bool StartScene::Initialize(const ViewObjects& objects) { return Initialize(objects.Scenes().ActiveName()); }

}  // namespace app
