// Player: the status word every sent operation carries, the result text, the
// debug logs and the player's part of the state digest.

#include <cstdint>
#include <string>

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/ports/VersionConfig.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {
namespace {

// The count comes first so that the end of one list cannot be mistaken for the start of the next.
// A null entry is visited as slot -1 alone, which keeps its position: a hand of a card and then a
// gap yields a different sequence from a gap and then the card.
void visitCards(StateVisitor& v, std::string_view name, const std::vector<CardData*>& cards) {
  v.Count(name, cards.size());
  for (const CardData* card : cards) {
    // An empty slot of the hand.
    if (!card) {
      v.Value("slot", -1);
      continue;
    }
    v.Value("slot", card->m_nSlotId);
    v.Value("card", cardIdOf(card));
    v.Value("level", card->m_level);
    v.Value("inListTime", card->m_fInListTime);
  }
}

}  // namespace

// Packs three counters into 16-bit fields: energy in bits 48 to 63, total added in 32 to 47, total
// spent in 16 to 31, with the low 16 bits zero. Energy 5, added 12 and spent 7 give
// 0x0005000C00070000.
std::int64_t Player::GetStatus() const {
  // The mask keeps a value from spilling into the field above it. Values therefore wrap: 65536 is
  // packed as 0 and -1 as 0xFFFF.
  const auto low16 = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0xffffu); };
  return static_cast<std::int64_t>((low16(m_nEnergy) << 48) | (low16(m_nTotalAddEnergy) << 32) |
                                   (low16(m_nTotalDecEnergy) << 16));
}

// Builds one comma-separated line whose field order is fixed. The placed cards add commas of their
// own, so the position of every later field depends on how many there are: "[,1003,1010]" splits
// into three pieces, while an empty list gives the single piece "[]". The clock is read during the
// call, so two calls with unchanged player state can still return different text.
std::string Player::GetData() const {
  std::string s;
  s += VersionConfig::app_version;
  s += ',';
  s += VersionConfig::res_version;
  s += ',';
  s += std::to_string(m_nEnergy);
  s += ',';
  s += std::to_string(m_nTotalAddEnergy);
  s += ',';
  s += m_energyFreq.ToString();
  s += ',';
  s += m_nextAddEnergy.ToString();
  s += ',';
  s += m_fixCardAddFreq.ToString();
  // "[,1003,1010]": a comma follows the opening bracket.
  s += ",[";
  for (int id : m_listPlacedCards) {
    s += ',';
    s += std::to_string(id);
  }
  s += "],";
  s += std::to_string(m_listUnits.size());
  s += ',';
  s += std::to_string(m_intEnergy);
  s += ',';
  s += std::to_string(GameData::g_lGameStartTime);
  s += ',';
  s += std::to_string(BattleServices::Current().clock->UtcRoundedMilliseconds());
  s += ',';
  s += std::to_string(m_nMaxChangeCardTimes);
  s += ',';
  const BattleUnitObject* hero = heroUnit();
  // A missing hero is written as "0", which keeps the last field present.
  s += hero ? hero->m_fixOrignalHp.ToString() : std::string("0");
  return s;
}

void Player::LogAITrace(const std::string& text) const {
  // Only the player chosen in PlayerGizmos is traced. For player 7 in logic frame 120 the line
  // starts with "7[120]: ".
  if (m_nPlayerId != PlayerGizmos::DebugPlayer) return;
  LogTools::Log(std::to_string(m_nPlayerId) + "[" + std::to_string(GameData::g_uGameLogicFrame) + "]: " + text);
}

void Player::LogCardList() const {
  // Leaving early avoids building the text when logging is off.
  if (!LogTools::Enabled()) return;
  std::string s = "player " + std::to_string(m_nPlayerId) + ": ";
  const auto name = [](const CardData* card) {
    return card->m_cardBase ? card->m_cardBase->m_sCardName : std::string();
  };
  for (const CardData* card : m_cardsInHands.ListNormalCard())
    if (card) s += name(card) + ",";
  for (const CardData* card : m_listDecks) s += name(card) + ",";
  LogTools::Log(s);
}

// Whether the player is this device's is left out: a replay has no local
// player and must digest like the battle it replays.
void Player::VisitState(StateVisitor& v) const {
  // The sequence of visits is part of the result, so adding, dropping or reordering a value
  // changes the digest of an otherwise equal state.
  v.BeginObject("player", m_nPlayerId);
  v.Value("playerId", m_nPlayerId);
  v.Value("index", m_nIndex);
  v.Value("energy", m_nEnergy);
  v.Value("totalAddEnergy", m_nTotalAddEnergy);
  v.Value("totalDecEnergy", m_nTotalDecEnergy);
  v.Value("energyFreq", m_energyFreq);
  v.Value("nextAddEnergy", m_nextAddEnergy);
  v.Value("cardAddFreq", m_fixCardAddFreq);
  v.Value("nextTakeCard", m_fixNextTakeCard);
  v.Value("maxChangeCardTimes", m_nMaxChangeCardTimes);
  v.Value("changeCardTimes", m_nChangeCardTimes);
  v.Flag("aiOpen", m_bAiOpen);
  v.Value("pickBoxTimes", m_nPickBoxTimes);
  v.Value("race", static_cast<int>(m_nRace));
  v.Value("raceLevel", m_nRaceLevel);
  v.Value("base", m_nBase);
  // Only the presence of a hero is recorded here; its details come with the units below, since
  // createUnit also puts the hero in m_listUnits.
  v.Flag("hasHero", m_hero != nullptr);
  v.Value("cardSlotIndex", m_nCardSlotIndex);
  visitCards(v, "hand", m_cardsInHands.ListNormalCard());
  visitCards(v, "magic", m_cardsInHands.ListMagicCard());
  visitCards(v, "allCards", m_cardsInHands.ListAllCard());
  visitCards(v, "deck", m_listDecks);
  visitCards(v, "initedDeck", m_listInitedDecks);
  visitCards(v, "lockedInitedDeck", m_listLockedInitedDecks);
  v.Count("placedCards", m_listPlacedCards.size());
  for (int id : m_listPlacedCards) v.Value("placed", id);
  v.Value("killTimes", m_nKillTimes);
  v.Value("dieTimes", m_nDieTimes);
  v.Value("killUnitEnergy", m_nKillUnitEnergyTotal);
  v.Value("destroyTowerTimes", m_nDestroyTowerTimes);
  v.Value("lastPlaceCardStamp", LastPlaceCardStamp);
  v.Flag("respawning", m_bRespawning);
  v.Value("respawnFrame", m_nRespawnFrame);
  v.Flag("surrender", m_bSurrender);
  v.Flag("exit", m_bExit);
  v.Flag("enemyHeroInVision", m_bEnemyHeroInVision);
  v.Flag("vipGotEnergy", m_bIsGetEnergy);
  // The stored operation acts in the next frame, so it is state.
  v.Flag("lastOpt", m_lastOpt.has_value());
  // The flag visited just before tells a missing operation from one whose fields are all zero.
  if (m_lastOpt) {
    v.Value("op.x", m_lastOpt->x());
    v.Value("op.y", m_lastOpt->y());
    v.Value("op.cardId", m_lastOpt->cardid());
    v.Value("op.slotId", m_lastOpt->slotid());
    v.Value("op.placeX", static_cast<std::int64_t>(m_lastOpt->placecardx()));
    v.Value("op.placeY", static_cast<std::int64_t>(m_lastOpt->placecardy()));
    v.Value("op.changeCard", m_lastOpt->changecard());
    v.Value("op.command", static_cast<int>(m_lastOpt->command()));
  }
  v.Count("units", m_listUnits.size());
  // Units are visited in list order, which is state in itself because updateLogic steps them by
  // index.
  for (const BattleUnitObject* unit : m_listUnits) unit->VisitState(v);
  v.EndObject();
}

}  // namespace HotFix_Common
