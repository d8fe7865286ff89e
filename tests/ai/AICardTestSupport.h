#pragma once
// The small battle of the computer players' tests, with a computer seat on
// side 1 and a human on side 2, and the cards they hold: card records made
// from the sample card table, dealt into decks and hands directly.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ai/AIAgainstCard.h"
#include "ai/AISelectCard.h"
#include "ai/AIState.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/CardData.h"
#include "battle/defs/CardManager.h"
#include "tests/ai/AITestSupport.h"

namespace aitest {

// A condition or a rule row from its table text.
inline AISelectCondition condition(const std::string& cells) {
  return AISelectCondition(Json::parse(cells), TableWhere::File("test"));
}
inline AISelectCard rule(const std::string& row) { return AISelectCard(Json::parse(row), TableWhere::File("test")); }

// The generator's next draw of Next(max), without taking it.
inline int peekNext(int max) {
  const std::uint64_t state = SRandom::randSeed;
  const int draw = SRandom::Next(max);
  SRandom::randSeed = state;
  return draw;
}

// How many generator steps lead from `from` to the current state (at most
// `limit`; -1 when it is not reached).
inline int stepsSince(std::uint64_t from, int limit = 1000) {
  const std::uint64_t now = SRandom::randSeed;
  SRandom::randSeed = from;
  for (int n = 0; n <= limit; ++n) {
    if (SRandom::randSeed == now) return n;
    SRandom::Next();
  }
  SRandom::randSeed = now;
  return -1;
}

class CardBattle : public SmallBattle {
 public:
  void SetUp() override {
    SmallBattle::SetUp();
    computer = addPlayer<PlayerAI>(friends, 2001, 0, 150, 1, RaceType::Orc, "", 0, 0);
    computer->m_raceType = RaceType::Orc;
    computer->m_nMaxChangeCardTimes = 1;
    hero = makeHero(3002, computer, at(0, 0));
    human = addPlayer(enemies, 1001, 0);
    human->m_raceType = RaceType::Human;
    human->m_nMaxChangeCardTimes = 1;
    humanHero = makeHero(3001, human, at(40, 0));
    machine = computer->m_aiSateManager;
    GameData::g_fixGameLogicTime = Fix64(30);
  }

  // A card record of the sample card for the player (the next slot id).
  CardData* card(Player* owner, int cardId, int against = 0) {
    CardData* c = GameData::Arena().make<CardData>(owner->m_nCardSlotIndex++,
                                                   CardManager::Instance().getCardById(cardId), 1, against);
    EXPECT_NE(c->m_cardBase, nullptr) << cardId;
    return c;
  }
  std::vector<CardData*> deck(Player* owner, std::initializer_list<int> ids) {
    std::vector<CardData*> made;
    for (int id : ids) {
      made.push_back(card(owner, id));
      owner->m_listDecks.push_back(made.back());
    }
    return made;
  }
  // Into the hand, entered `age` seconds ago.
  std::vector<CardData*> hand(Player* owner, std::initializer_list<int> ids, int age = 10) {
    std::vector<CardData*> made;
    for (int id : ids) {
      made.push_back(card(owner, id));
      EXPECT_TRUE(owner->m_cardsInHands.AddToNormal(made.back())) << id;
      made.back()->m_fInListTime = GameData::g_fixGameLogicTime - Fix64(age);
    }
    return made;
  }
  static std::vector<int> ids(const std::vector<CardData*>& cards) {
    std::vector<int> out;
    for (const CardData* c : cards) out.push_back(c ? c->m_cardBase->m_nCardId : 0);
    return out;
  }

  PlayerAI* computer = nullptr;
  UnitHero* hero = nullptr;
  Player* human = nullptr;
  UnitHero* humanHero = nullptr;
  AIStateManager* machine = nullptr;
};

}  // namespace aitest
