/*
 * Describes the player whose id is in PlayerGizmos::DebugPlayer, human or computer. Compose finds
 * that player afresh on each call, so no pointer is kept between frames, and adds the behaviour
 * lines only when the player is a PlayerAI.
 */
#include "app/debug/PlayerGizmosPanel.h"

#include <string>

#include "ai/AIOperator.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateAvoid_Hurt2.h"
#include "ai/states/AIStateAvoid_Hurt3.h"
#include "ai/states/AIStateAvoid_Soldier.h"
#include "ai/states/AIStateMoveTo.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/BattleUnitObject.h"

namespace app {

using HotFix_Common::GameData;

namespace {

// The troop manager is used unchecked: Compose is the only caller, and DebugPanel runs it only
// after the lookup has seen the manager and more than one side. No side is skipped here, the
// treasure side included.
HotFix_Common::Player* Selected() {
  const int id = HotFix_Common::PlayerGizmos::DebugPlayer;
  if (id == 0) return nullptr;
  for (HotFix_Common::Troop* troop : GameData::g_troopManager->listTroops())
    for (HotFix_Common::Player* p : troop->listPlayer())
      if (p->m_nPlayerId == id) return p;
  return nullptr;
}

// Labelled values, appended rather than concatenated (gcc 12 sees a false
// overlap in some chains of string +).
PanelLine Labelled(const char* label, const std::string& value) {
  std::string text(label);
  text += value;
  return {std::move(text)};
}

}  // namespace

// Starts with the state's own text and adds the target for the kinds that have one: a locked
// position, the id of the avoided unit ("-" for none), or the position walked to. Other states
// keep their plain text.
std::string DebugPlayerGizmos::StateText(const HotFix_Common::AIState* state) {
  using namespace HotFix_Common;
  if (!state) return "null";
  std::string text = state->ToString();
  if (const auto* move = dynamic_cast<const AIStateMoveTo*>(state)) {
    text += " to ";
    text += move->LockPosition().ToString();
  } else if (const auto* soldier = dynamic_cast<const AIStateAvoid_Soldier*>(state)) {
    text += ' ';
    text += soldier->AvoidSolider() ? std::to_string(soldier->AvoidSolider()->unitId()) : std::string("-");
  } else if (dynamic_cast<const AIStateAvoid_Hurt2*>(state) || dynamic_cast<const AIStateAvoid_Hurt3*>(state)) {
    text += " to ";
    // One cast serves both kinds, which relies on each of them deriving from AIStateAvoidWalk.
    text += static_cast<const AIStateAvoidWalk*>(state)->AvoidToPosition().ToString();
  }
  return text;
}

void DebugPlayerGizmos::Compose(std::vector<PanelLine>& out) {
  HotFix_Common::Player* player = Selected();
  // With nobody picked, or an id that is not in this battle, no lines are added and the panel goes
  // blank.
  if (!player) return;
  auto* computer = dynamic_cast<HotFix_Common::PlayerAI*>(player);
  if (computer) {
    // The machine may be null; the panel then reads "False" and "null".
    const HotFix_Common::AIStateManager* machine = computer->m_aiSateManager;
    out.push_back(Labelled("CanMove: ", machine && machine->CanMove() ? "True" : "False"));
    out.push_back(Labelled("CurrentAiState: ", StateText(machine ? machine->CurrentAiState() : nullptr)));
  }
  int cards = 0;
  // Empty hand slots are null entries and add 0, so five slots with one empty count as 4 cards.
  for (const HotFix_Common::CardData* card : player->m_cardsInHands.ListNormalCard()) cards += card != nullptr;
  out.push_back(Labelled("Energy: ", std::to_string(player->Energy())));
  out.push_back(Labelled("UnitAmount: ", std::to_string(player->m_listUnits.size())));
  out.push_back(Labelled("CardAmount: ", std::to_string(cards)));
  out.push_back(Labelled("DecksAmount: ", std::to_string(player->getDecksCount())));
  if (computer) {
    const HotFix_Common::AIOperator* front = computer->FirstOperator();
    out.push_back(Labelled("AIOperator: ", front ? front->ToString() : std::string("null")));
    // This text comes without a label, as the last line, and only computers have it.
    out.push_back({computer->DrawGizmos()});
  }
}

}  // namespace app
