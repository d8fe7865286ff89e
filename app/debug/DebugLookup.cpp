/*
 * Finds the computer and the human player that a panel reports on and keeps them between calls.
 * Find first drops kept pointers that are no longer in the battle, then walks the sides only if
 * one of the two is absent.
 */
#include "app/debug/DebugLookup.h"

#include "ai/PlayerAI.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"

namespace app {

using HotFix_Common::GameData;
using HotFix_Common::TroopManager;

bool DebugLookup::TroopsExist() {
  return GameData::g_troopManager && GameData::g_troopManager->listTroops().size() > 1;
}

// Pointers are compared, never followed, until they are found among the
// battle's players: a kept one may belong to a battle that is gone.
bool DebugLookup::InBattle(const HotFix_Common::Player* player) {
  if (!player || !GameData::g_troopManager) return false;
  for (const HotFix_Common::Troop* troop : GameData::g_troopManager->listTroops())
    for (const HotFix_Common::Player* p : troop->listPlayer())
      if (p == player) return true;
  return false;
}

bool DebugLookup::Find() {
  // Without sides both pointers are dropped, so neither can be handed out after its battle has
  // ended.
  if (!TroopsExist()) {
    m_computer = nullptr;
    m_human = nullptr;
    return false;
  }
  if (!InBattle(m_computer)) m_computer = nullptr;
  if (!InBattle(m_human)) m_human = nullptr;
  if (m_computer && m_human) return true;
  for (HotFix_Common::Troop* troop : GameData::g_troopManager->listTroops()) {
    if (troop->troopId() == TroopManager::TreasureTroopId || troop->listPlayer().empty()) continue;
    HotFix_Common::Player* first = troop->listPlayer().front();
    if (first->m_bAiOpen) {
      // A failed cast leaves m_computer null, so a later side can still supply it; the null checks
      // keep a player found earlier from being replaced.
      if (!m_computer) m_computer = dynamic_cast<HotFix_Common::PlayerAI*>(first);
    } else if (!m_human) {
      m_human = first;
    }
  }
  // A battle without a human still succeeds, so callers have to check Human() themselves.
  return m_computer != nullptr;
}

}  // namespace app
