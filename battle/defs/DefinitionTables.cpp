/*
 * Loads the card catalogue, then the unit catalogue, skipping one that is already loaded.
 */
#include "battle/defs/DefinitionTables.h"

#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"

namespace HotFix_Common {

void LoadDefinitionTables() {
  if (!CardManager::Instance().Inited()) CardManager::Instance().Init();
  if (!UnitManager::Instance().Inited()) UnitManager::Instance().Init();
}

}  // namespace HotFix_Common
