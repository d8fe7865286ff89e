// The map's part in the computer players: their state machines, the single
// room's counter decks at the start, and the per-step nudges (the centre
// energy box, a forced treasure pick, the purify bot).
//
// Every nudge runs inside the lockstep step and may draw from SRandom through
// the state builders, so players are visited in troop and player order.

#include <algorithm>

#include "ai/AIStateBuilder.h"
#include "ai/AIStateBuilders.h"
#include "ai/AIStateManager.h"
#include "ai/AIState.h"
#include "ai/AIManager.h"
#include "ai/PlayerAI.h"
#include "battle/CardData.h"
#include "battle/CardDataIndex.h"
#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/defs/CardBase.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

// The effect id the purify bot answers (a debuff on the hero).
constexpr int kPurifyEffectId = 8;

AIStateManager* managerOf(Player* p) {
  auto* computer = dynamic_cast<PlayerAI*>(p);
  return computer ? computer->m_aiSateManager : nullptr;
}

bool livingHero(const Player& p) {
  const BattleUnitObject* hero = p.heroUnit();
  return hero && !hero->m_bKilled;
}

bool isKind(const AIState* state, AIStateKind kind) { return state && state->Kind() == kind; }

void moveToEnd(std::vector<CardData*>& deck, std::size_t i) {
  CardData* card = deck[i];
  deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(i));
  deck.push_back(card);
}

}  // namespace

AIStateManager* MapObject::CreateAIStateManager(PlayerAI* playerAI) {
  return AIStateBuilders::MakeManager(playerAI, AIBuilderTable::MapObject);
}

void MapObject::OnPlayerChangedCard(Player* changed) {
  if (!changed || changed->m_bAiOpen || GameData::g_GameType != RoomSingle) return;
  const std::vector<Player*> enemies =
      LockStep::deref(GameData::g_troopManager).getEnemyPlayer(changed->m_troop, false);
  if (enemies.size() != 1) return;
  if (auto* computer = dynamic_cast<PlayerAI*>(enemies.front())) computer->ChangeAgainstCard(nullptr);
}

void MapObject::setUpCounterDecks() {
  Player& human = *player;
  Player& computer = *ai;
  if (auto* computerAI = dynamic_cast<PlayerAI*>(&computer))
    human.OnRefreshPlaceCardsToAgainstList = [computerAI] { computerAI->ActionRefreshPlaceCardsToAgainstList(); };

  const auto troopChange = AIManager::Instance().getGroupTroopChange(computer.m_nGroup);
  if (!troopChange) return;

  // Each human deck card gets the computer's counter card at its position.
  const auto race = troopChange->find(static_cast<int>(human.m_raceType));
  for (std::size_t i = 0; i < human.m_listDecks.size(); ++i) {
    if (race == troopChange->end()) break;
    CardData* card = human.m_listDecks[i];
    if (!card || !card->m_cardBase) continue;
    const auto* list = race->second.getAgainstCardList(computer.m_raceType, card->m_cardBase->m_nCardId);
    computer.ChangeCardInPosition(computer.getAgainstCard(list, card), static_cast<int>(i));
  }

  // The first soldier with a counter comes first on both sides. The index is
  // the human's: a shorter computer deck has no card there to move.
  for (std::size_t i = 0; i < human.m_listDecks.size(); ++i) {
    CardData* card = human.m_listDecks[i];
    if (!card || !card->m_cardBase || card->m_cardBase->m_cardType != CardType::Soldier ||
        !card->m_againstCardDataInPlayer)
      continue;
    if (i > 0) {
      human.MoveCardToTop(CardDataIndex(card, static_cast<int>(i)));
      if (i < computer.m_listDecks.size())
        computer.MoveCardToTop(CardDataIndex(computer.m_listDecks[i], static_cast<int>(i)));
    }
    break;
  }

  // Cards without a counter go to the back (the human's first card stays).
  for (std::size_t i = human.m_listDecks.size(); i-- > 1;)
    if (!human.m_listDecks[i]->m_againstCardDataInPlayer) moveToEnd(human.m_listDecks, i);
  for (std::size_t i = computer.m_listDecks.size(); i-- > 0;)
    if (!computer.m_listDecks[i]->m_againstCardDataInAI) moveToEnd(computer.m_listDecks, i);

  // One of the computer's free cards marked for the opening comes first. The
  // draw never takes the last candidate of several.
  std::vector<CardData*> candidates;
  for (CardData* card : computer.m_listDecks)
    if (!card->m_againstCardDataInAI && card->m_cardBase && (card->m_cardBase->m_nAICatalog & 128) != 0)
      candidates.push_back(card);
  const int n = static_cast<int>(candidates.size());
  if (n == 0) return;
  const int k = n == 1 ? 0 : SRandom::Next(n - 1);
  CardData* chosen = LockStep::checkedIndex(candidates, k);
  std::vector<CardData*>& deck = computer.m_listDecks;
  const auto at = std::find(deck.begin(), deck.end(), chosen);
  if (deck.front()->m_againstCardDataInAI) {
    deck.erase(at);
    deck.insert(deck.begin(), chosen);
  } else {
    std::iter_swap(at, deck.begin());
  }
}

void MapObject::nudgeToEnergyBox(BattleUnitObject& box) {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (Player* p : troops.getAllPlayer()) {
    if (!p->m_bAiOpen || !livingHero(*p)) continue;
    AIStateManager* manager = managerOf(p);
    if (!manager) continue;
    const AIState* current = manager->m_currentAiState;
    if (current && (!current->CanCancel() || isKind(current, AIStateKind::MoveToTreasure_Energy))) continue;
    const BattleUnitObject& hero = *p->heroUnit();
    if (!(FixVector3::Distance(hero.m_fixv3LogicPosition, box.m_fixv3LogicPosition) < hero.m_fixVisionDistance))
      continue;
    if (AIState* state =
            AIStateBuilders::Shared(AIStateKind::MoveToTreasure_Energy).create(static_cast<PlayerAI*>(p), true))
      manager->InsertState(state);
  }
}

void MapObject::forceTreasurePick() {
  if (GameData::g_GameType != RoomSingle || !ai || !player || ai->m_nGroup <= 0) return;
  AIStateManager* manager = managerOf(ai);
  if (!manager) return;
  for (const BattleUnitObject* unit : player->m_listUnits) {
    if (unit->m_bKilled || !unit->m_AgainstUnitInPlayer || !unit->m_AgainstUnitInPlayer->m_bKilled) continue;
    if (!(unit->TargetInVisionTime() > GameData::g_nMaxAgainstLiveTimeToPickBox)) continue;
    manager->ForceToPickTreasure(GameData::g_nMaxAgainstLiveTimeToPickBox, false);
    break;
  }
  for (const BattleUnitObject* unit : player->m_listPickFromBox) {
    if (unit->m_bKilled || !(unit->m_fixActuallyDuration > GameData::g_nMaxTreasureLiveTimeToPickBox)) continue;
    manager->ForceToPickTreasure(GameData::g_nMaxTreasureLiveTimeToPickBox, false);
    break;
  }
}

void MapObject::nudgeToPurifyBot() {
  if (GameData::g_GameType != RoomSingle && GameData::g_GameType != Room2V2) return;
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (Player* p : troops.getAllPlayer()) {
    if (!p->m_bAiOpen || !livingHero(*p)) continue;
    AIStateManager* manager = managerOf(p);
    if (!manager) continue;
    const AIState* current = manager->m_currentAiState;
    if (isKind(current, AIStateKind::MoveToTreasure_BotPurify) || isKind(current, AIStateKind::Attack_ArsenalTower))
      continue;
    const BattleUnitObject& hero = *p->heroUnit();
    const Fix64 effect = hero.getEffect(kPurifyEffectId);
    const Fix64 own = effect == Fix64::NegativeInfinity ? Fix64::Zero : (effect - 1) * 100;
    const Fix64 value = own + hero.GetBuffEffectValue(kPurifyEffectId);
    if (!(value >= GameData::g_nPickPurifyBotThreshold)) continue;
    if (AIState* state =
            AIStateBuilders::Shared(AIStateKind::MoveToTreasure_BotPurify).create(static_cast<PlayerAI*>(p), true)) {
      manager->ClearCurrentAiState();
      manager->SetCurrentAiState(state);
    }
  }
}

}  // namespace HotFix_Common
