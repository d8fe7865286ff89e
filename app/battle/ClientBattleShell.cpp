/*
 * Passes the battle screen's requests on to the client's scene loader, dialogs and settings store,
 * and keeps no state of its own between them. LoadScene and ShowCanvas store the battle's outcome
 * before anything else, since the screens they bring up read it after the battle may be gone.
 */
#include "app/battle/ClientBattleShell.h"

#include "app/bundles/ABManager.h"
#include "app/loader/SimpleLoader.h"
#include "app/screens/AlertRequest.h"
#include "app/screens/DialogUtils.h"
#include "app/screens/NetErrorViewRequest.h"
#include "app/services/BattleOutcome.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

void ClientBattleShell::LoadScene(const std::string& name, bool additive) {
  BattleOutcome::Keep(BattleOutcome::OfCurrentBattle());
  // The error screen comes up by its own request, so the additive flag has no say in this case.
  if (name == NetErrorViewRequest::kScene) {
    NetErrorViewRequest::Show();
    return;
  }
  SimpleLoader::LoadScene(name, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
}

void ClientBattleShell::ShowCanvas(const std::string& name) {
  BattleOutcome::Keep(BattleOutcome::OfCurrentBattle());
  // The canvas belongs to the battle's scene and goes with it; its stub
  // hosts its screen.
  SimpleLoader::InstantiateGameObjectAsync(ABManager::UiBattle, name, [](ObjectHandle) {});
}

void ClientBattleShell::Confirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) {
  // An empty cancel becomes a call that does nothing, so the alert is always given a callable one.
  if (!cancel) cancel = [] {};
  HotFix_Common::AlertRequest::Instance().show(HotFix_Common::ButtonType::OkAndCancel, std::move(ok), std::move(cancel),
                                               text, "", "", "", "", true);
}

void ClientBattleShell::OpenModal(const std::string& canvas, const std::string& mediator) {
  (void)HotFix_Common::DialogUtils::ShowModal({}, canvas, mediator, nullptr, false);
}

void ClientBattleShell::SetPreference(const std::string& key, const std::string& value) {
  if (!m_settings.SetPref(key, value)) LogTools::LogError("battle: the preference " + key + " could not be stored");
}

void ClientBattleShell::LeaveBattle(const std::string& reason) {
  // Goes to the loader directly and not through LoadScene, so no outcome is stored on this way
  // out.
  LogTools::LogError("battle: " + reason + "; back to the main screen");
  SimpleLoader::LoadScene(kMainScene, LoadSceneMode::Single);
}

}  // namespace app
