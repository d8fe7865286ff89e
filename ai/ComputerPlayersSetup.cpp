/*
 * Runs AIManager's Init only while its Inited() still returns false.
 */
#include "ai/ComputerPlayersSetup.h"

#include "ai/AIManager.h"

namespace HotFix_Common {

void LoadComputerPlayers() {
  if (!AIManager::Instance().Inited()) AIManager::Instance().Init();
}

}  // namespace HotFix_Common
