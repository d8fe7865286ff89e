/*
 * Reaches the dialogue screen by name only, through the bus and the scene loader. The routine is
 * given the bus pointer and not this object, so it can still finish once the object is gone.
 */
#include "app/battle/ScriptNavHelpScreens.h"

#include <string>

#include "app/loader/SimpleLoader.h"
#include "app/routine/RoutineManager.h"
#include "app/screens/NotificationConfig.h"

namespace app {
namespace {

Routine nextDialogue(view::NotificationBus* bus) {
  co_await NextFrame{};
  bus->SendNotification(std::string(HotFix_Common::NotificationConfig::NavHelpMediator_NEXT_DIALOGUE));
}

}  // namespace

bool ScriptNavHelpScreens::DialogueOpen() const { return m_bus->HasMediator(std::string(kMediator)); }

void ScriptNavHelpScreens::SendNextDialogueNextFrame() { RoutineManager::DoRoutine(nextDialogue(m_bus)); }

void ScriptNavHelpScreens::LoadDialogueScene() {
  // Nothing clears the flag, so one object asks for the scene once in its life.
  if (m_sceneAsked) return;
  m_sceneAsked = true;
  SimpleLoader::LoadScene(kScene, LoadSceneMode::Additive);
}

}  // namespace app
