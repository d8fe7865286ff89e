/*
 * Hands layer changes and scene unloads to the installed scene layer; a delayed change waits in a
 * coroutine that RoutineManager steps.
 */
#include "app/scene/GameUtility.h"

#include <cmath>
#include <string>

#include "battle/ports/LogTools.h"

namespace app {
namespace {

// Parameters are taken by value since the coroutine outlives the call that starts it.
Routine setLayerLater(ObjectHandle root, int layer, double delay) {
  co_await WaitSeconds{delay};
  GameUtility::DoSetLayer(root, layer);
}

}  // namespace

RoutineHandle GameUtility::SetLayer(ObjectHandle root, int layer, float delay) {
  // An infinite delay also becomes 0, not an endless wait.
  return RoutineManager::DoRoutine(setLayerLater(root, layer, std::isfinite(delay) && delay > 0 ? delay : 0.0));
}

void GameUtility::DoSetLayer(ObjectHandle root, int layer) {
  if (const auto objects = Objects()) objects->SetLayer(root, layer);
}

void GameUtility::UnloadScene(std::string_view sceneName) {
  if (const auto objects = Objects()) objects->UnloadScene(sceneName);
  else HotFix_Common::LogTools::LogError("GameUtility: UnloadScene: there is no scene layer");
}

}  // namespace app
