/*
 * Stores the callback and items before asking for the scene, so they are in place whenever the
 * load runs.
 */
#include "app/screens/GetItemManager.h"

#include <utility>

#include "app/loader/SimpleLoader.h"

namespace HotFix_Common {

GetItemManager& GetItemManager::Instance() {
  static GetItemManager instance;
  return instance;
}

bool GetItemManager::show(app::ScriptObject objList, Callback_t callback) {
  // The callback is replaced even when the call then returns false.
  m_callback = std::move(callback);
  if (objList)
    m_showlist = std::move(objList);
  else if (!m_showlist)
    return false;
  app::SimpleLoader::LoadSceneAsync(kScene, {}, app::LoadSceneMode::Additive, false);
  return true;
}

}  // namespace HotFix_Common
