// Player: construction, set-up from the seat's packet, the hero, the
// operation of each frame and card placement.

#include "battle/players/Player.h"

#include <exception>
#include <string>

#include "ai/AIAgainstCard.h"
#include "ai/AICardRelationData.h"
#include "ai/AICardRelation_Card.h"
#include "ai/AITroopChange_AgainstCard.h"
#include "battle/GameData.h"
#include "json/StrictJson.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitFactory.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace {

// The effects a seat brings for its hero arrive as text from the wire. Text
// that does not parse, or is nested too deeply to be an effect, is logged and
// read as no effect: a bad seat must not refuse the battle, and every client
// reads the same bytes the same way.
constexpr int kMaxUnitEffectsNesting = 8;

// Every path returns a non-null pointer, so makeHero can pass the result on without a test. Empty
// text is a normal seat without effects and is not logged.
CardLevelEffectPtr parseUnitEffects(const std::string& text, int playerId) {
  if (text.empty()) return std::make_shared<const CardLevelEffect>();
  try {
    const Json effects = strictjson::Parse(text, kMaxUnitEffectsNesting);
    // Thrown only to reach the catch below: text that parses but has the wrong shape ends up
    // logged and ignored, like text that does not parse.
    if (!effects.is_array()) throw TableError({}, "the text is " + JsonCells::KindName(effects) + ", not an array");
    return std::make_shared<const CardLevelEffect>(effects, TableWhere{});
  } catch (const std::exception& e) {
    LogTools::LogError("player " + std::to_string(playerId) + ": unit_effects ignored: " + e.what());
    return std::make_shared<const CardLevelEffect>();
  }
}

// Ten map units, the farthest a card may be placed from the hero.
constexpr Fix64 kPlaceDistance = Fix64::FromRaw(40960);

}  // namespace

Player::Player(int playerId, int index) {
  m_nextAddEnergy = Fix64::Zero;
  m_fixCardAddFreq = Fix64(GameData::g_nNextTakeCard);
  m_fixNextTakeCard = Fix64::Zero;
  // Slot numbers start at 1, not 0; init hands them out in deck order.
  m_nCardSlotIndex = 1;
  LastPlaceCardStamp = Fix64::Zero;
  m_nPlayerId = playerId;
  m_nIndex = index;
  // The debug object of the editor (a drawing aid) is not made in this build;
  // nothing in a battle reads it.
  m_fixPlaceCardSizeUnit = GameData::g_fixPlaceCardSizeUnit;
  m_fixPlaceCardSizeMagic = GameData::g_fixPlaceCardSizeMagic;
}

Player::~Player() = default;

BattleUnitObject* Player::heroUnit() const { return m_hero; }

// A killed hero can still be the one m_hero points to, so the null test alone does not tell
// whether the hero is alive.
bool Player::HasLivingHero() const { return m_hero && !m_hero->m_bKilled; }

// Levels count from 1: with lists of five entries, level 1 reads index 0 and level 5 reads index
// 4, while 0, 6 or a negative level falls back to the last entry. Only the size of the first list
// is checked, so both lists must be non-empty and equally long.
void Player::setArenaLevel(int level) {
  m_arenaLevel = level;
  const auto& place = GameData::g_listAIPlaceCardInArsenalTower;
  const auto& attack = GameData::g_listAIAttackArsenalTower;
  if (level >= 1 && static_cast<std::size_t>(level) <= place.size()) {
    m_bAIPlaceCardInArsenalTower = place[static_cast<std::size_t>(level - 1)];
    m_bAIAttackArsenalTower = attack[static_cast<std::size_t>(level - 1)];
  } else {
    m_bAIPlaceCardInArsenalTower = place.back();
    m_bAIAttackArsenalTower = attack.back();
  }
}

// The new entry takes the current m_nCardSlotIndex but does not advance it; the caller must do
// that before making the next card, or two entries would share a slot number.
CardData* Player::newCard(int cardId, int level, int againstCardId) {
  // A card id the catalogue lacks keeps its deck entry (operations name the
  // slot) with no definition: it is never placeable and parks no unit.
  // A card whose unit row is missing is treated the same way.
  CardBasePtr base = CardManager::Instance().getCardById(cardId);
  if (!base) {
    LogTools::LogError("player " + std::to_string(m_nPlayerId) + ": card " + std::to_string(cardId) +
                       " is not in the catalogue");
  } else if (!base->getUnitBase()) {
    LogTools::LogError("player " + std::to_string(m_nPlayerId) + ": card " + std::to_string(cardId) +
                       " has no unit row");
    base.reset();
  }
  return GameData::Arena().make<CardData>(m_nCardSlotIndex, std::move(base), level, againstCardId);
}

// Makes the card's unit ahead of its placement, so that placeCard only has to move it into the
// battle. A card that already has a unit is left alone, which makes a repeated call harmless.
void Player::cacheCardUnit(CardData* card) {
  if (!card || card->battleUnitObject || !card->m_cardBase) return;
  const UnitBasePtr unitBase = card->m_cardBase->getUnitBase();
  if (!unitBase) return;
  UnitCreateParams ucp(unitBase->m_id, CardType::none);
  // A parking point. The unit is not given to AddUnit here; placeCard does that once it has moved
  // the unit to the drop point.
  ucp.position = FixVector3(1000, 1000, 1000);
  ucp.cacheView = true;
  ucp.UnitCreateType = UnitCreateType::Card;
  card->battleUnitObject = UnitFactory::make(&ucp, this, card->getLevelEffect());
}

// A null packet leaves the player as constructed: no hero, no deck, and OnInit is not called.
void Player::init(const Packet::PlayerPacket* packet) {
  if (!packet) return;
  const Packet::PlayerPacket& p = *packet;
  m_name = p.nickname();
  m_avatar = p.avatar();
  m_frame = p.frame();
  setArenaLevel(p.arenaladder());
  m_nChangeCardTimes = 0;
  m_raceType = static_cast<RaceType>(p.race());
  m_mapUnitEffects = parseUnitEffects(p.unit_effects(), m_nPlayerId);
  m_nGroup = p.aireload();
  initEconomy(p);
  // Race, race level, base and the seat's effects must all be set before makeHero, which derives
  // the hero id, its level effect and its spawn point from them.
  m_nRace = static_cast<RaceType>(p.race());
  m_nRaceLevel = p.racelevel();
  m_nBase = p.base();
  makeHero();
  for (int i = 0; i < p.cards_size(); ++i) {
    const Packet::CardPacket& c = p.cards(i);
    CardData* card = newCard(c.cardid(), c.level(), c.against());
    m_listDecks.push_back(card);
    // Only the first five deck entries get a parked unit. For a later one placeCard finds no unit
    // and creates it at the moment of placement.
    if (i < 5) cacheCardUnit(card);
    // Advanced even for a card without a definition, so slot numbers follow packet positions: on a
    // fresh player the entry at index 0 gets slot 1 and the entry at index 7 gets slot 8.
    m_nCardSlotIndex += 1;
  }
  OnInit();
}

// Race 0 plays without a hero. Races 2 and 3 have their own hero ids, and every other value, 1
// included, gets 3001. Each failure leaves m_hero unset, so code that uses the hero has to test
// for it.
void Player::makeHero() {
  int heroId = 0;
  switch (static_cast<int>(m_nRace)) {
    case 0:
      return;
    case 2:
      heroId = 3002;
      break;
    case 3:
      heroId = 3003;
      break;
    default:
      heroId = 3001;
      break;
  }
  // Without the hero's row (tables that do not match the battle) the player
  // plays without a hero rather than refusing the battle.
  if (!UnitManager::Instance().getUnitBaseById(heroId)) {
    LogTools::LogError("player " + std::to_string(m_nPlayerId) + ": no unit row for hero " + std::to_string(heroId));
    return;
  }
  MapObject& map = LockStep::deref(GameData::g_map);
  // The map and the player's troop must exist before init runs for a race that has a hero.
  const FixVector3 spawn = map.GetHeroRespawnPosition(m_nBase, LockStep::deref(m_troop).m_troopId, m_nIndex);
  // Effects are layered in a fixed order: the seat's own, then those of the hero card at the race
  // level if both exist, then the map's. The sum is kept in this local pointer, so
  // m_mapUnitEffects goes on holding the seat's part alone.
  CardLevelEffectPtr effects = m_mapUnitEffects;
  if (const CardBasePtr heroCard = CardManager::Instance().getCardById(heroId))
    if (const CardLevel* level = heroCard->getLevelEffect(m_nRaceLevel))
      effects = CardLevelEffect::Concat(effects.get(), level->m_levelEffect.get(), 1);
  effects = CardLevelEffect::Concat(effects.get(), map.m_mapUnitEffects.get(), 1);
  UnitCreateParams ucp(heroId, CardType::Hero);
  ucp.position = spawn;
  ucp.EnableStrength = map.IsHeroEnableStrength();
  BattleUnitObject* unit = UnitFactory::make(&ucp, this, effects);
  // The cast yields null both when no unit was made and when the unit is not a hero, so the one
  // test below covers both cases.
  auto* hero = dynamic_cast<UnitHero*>(unit);
  if (!hero) {
    LogTools::LogError("player " + std::to_string(m_nPlayerId) + ": hero " + std::to_string(heroId) +
                       " could not be made");
    return;
  }
  // A dead hero stays in the unit list until the update removes it.
  m_hero = hero;
  AddUnit(hero);
  HeroRespawn();
}

// Stores a copy, so the caller's operation need not outlive the call. Null clears the stored one,
// which keeps an old operation from being applied again in a frame without input. The hero is told
// in either case.
void Player::SetLastLogicOpt(const Packet::GameOpToClient* op) {
  if (op)
    m_lastOpt = *op;
  else
    m_lastOpt.reset();
  if (m_hero) m_hero->SetLogicLastDirection(op);
}

// Applies the stored operation in a fixed order: surrender, placement, card change, draw. It does
// not clear the operation, so a second call without a SetLastLogicOpt in between would apply it
// twice.
void Player::OnSyncLastLogicFrame() {
  if (!m_lastOpt) return;
  // A copy: applying it may change what the stored operation would be.
  const Packet::GameOpToClient op = *m_lastOpt;
  if (op.command() == Packet::Surrender) m_bSurrender = true;
  if (op.cardid() > 0) {
    CardData* card = getCardBySlotId(op.slotid(), op.cardid());
    if (!card)
      LogTools::Log("player " + std::to_string(m_nPlayerId) + ": no card " + std::to_string(op.cardid()) +
                    " in slot " + std::to_string(op.slotid()) + ", placement ignored");
    // Called even when no card was found, because placeCard returns at once on null. The
    // coordinates are raw fixed-point values with 4096 to the map unit: a placecardx of 8192 means
    // x = 2.
    placeCard(card, Fix64::FromRaw(op.placecardx()), Fix64::FromRaw(op.placecardy()));
  }
  // A bit mask, built the same way in AddCommand: 1 changes cards, 2 draws, and 3 does both, the
  // change first.
  if (op.changecard() & 1) ChangeCard(0, 0, nullptr, nullptr);
  if (op.changecard() & 2) DrawCard();
}

// Slot and card id must both match, so an operation that names a card no longer in hand, or the
// wrong card for the slot, finds nothing. An entry without a definition never matches.
CardData* Player::getCardBySlotId(int slot, int cardId) const {
  for (CardData* card : m_cardsInHands.ListAllCard())
    if (card->m_nSlotId == slot && card->m_cardBase && card->m_cardBase->m_nCardId == cardId) return card;
  return nullptr;
}

// Decides whether the local player may ask for a placement; it changes nothing. placeCard does not
// call it, but makes its own grid and energy checks when the operation is applied.
bool Player::CheckPlacePermit(const CardData* card, Fix64 x, Fix64 y) const {
  if (!card || !card->m_cardBase) return false;
  // Maps of this catalogue skip the hero, energy and distance rules. The test has to come before
  // the hero test, since a placement here is allowed even without a living hero.
  if (GameData::g_map && GameData::g_map->Catalog == 6) return true;
  if (!HasLivingHero()) return false;
  // Only compared, not spent: the energy is paid by decEnergy in placeCard, and may have changed
  // by then.
  if (m_nEnergy < card->m_cardBase->m_nCardEnergy) return false;
  const FixVector3& hero = m_hero->m_fixv3LogicPosition;
  // Measured on the ground plane, so the parameter y is held against the hero's z. With the hero
  // at (0, 0), a drop at (3, 4) is 5 units away and allowed; one at (9, 9) is about 12.7 away and
  // refused.
  return FixVector2::Distance(FixVector2(x, y), FixVector2(hero.x, hero.z)) <= kPlaceDistance;
}

// Only leaves a request with the exchange. The card stays in hand and no energy is taken until the
// operation comes back in a frame and placeCard runs.
bool Player::PlaceCardCommand(const CardData* card, Fix64 x, Fix64 y) {
  if (!CheckPlacePermit(card, x, y)) return false;
  IFrameExchange& exchange = FrameExchange::Current();
  // A second drop is refused rather than overwriting the first; the place becomes free when
  // AddCommand moves the waiting one into an operation.
  if (exchange.PlacedCard()) return false;
  exchange.SetPlacedCard(PlacedCardData(card->m_nSlotId, card->m_cardBase, x.m_rawValue, y.m_rawValue));
  return true;
}

bool Player::IsInsideGrid(Fix64 x, Fix64 z) {
  PathRequestManager* manager = PathRequestManager::instance();
  // Without a path grid there are no bounds to check, so every point counts as inside.
  if (!manager || !manager->pathfinding) return true;
  const Terrain& grid = manager->pathfinding->grid();
  // The grid lies centred on the origin.
  const Fix64 halfWidth = grid.gridWidth() / 2;
  const Fix64 halfHeight = grid.gridHeight() / 2;
  // The edges belong to the grid: with a width of 40, x may run from -20 to 20 inclusive.
  return x >= -halfWidth && x <= halfWidth && z >= -halfHeight && z <= halfHeight;
}

// Plays a card in stages: validate, pay, hand it to an arsenal tower or bring a unit into the
// battle, update the counter-card records, and last take it out of the hand. All refusals come
// before the first lasting change after payment, so a refused card stays in hand.
void Player::placeCard(CardData* card, Fix64 x, Fix64 y) {
  if (!card) return;
  const CardBasePtr base = card->m_cardBase;
  if (!base) {
    LogTools::Log("player " + std::to_string(m_nPlayerId) + ": card in slot " + std::to_string(card->m_nSlotId) +
                  " has no definition, placement ignored");
    return;
  }
  // Valid clients never send a point off the grid; far-off raw values would
  // make the distance maths of every later frame fail. Checked before
  // anything is paid, identically on every client.
  if (!IsInsideGrid(x, y)) {
    LogTools::Log("player " + std::to_string(m_nPlayerId) + ": placement outside the grid ignored");
    return;
  }
  if (!decEnergy(base->m_nCardEnergy, true)) {
    if (!m_bAiOpen) LogTools::LogError("energy is not enough!");
    return;
  }
  // Recorded once the energy is paid, so refused placements do not appear, while cards taken by a
  // tower do.
  m_listPlacedCards.push_back(base->m_nCardId);

  UnitCreateParams ucp(base->m_nCardId, base->m_cardType);
  // The second drop coordinate becomes the world z; the height is always zero.
  ucp.position = FixVector3(x, Fix64::Zero, y);
  ucp.UnitCreateType = UnitCreateType::Card;
  const CardLevelEffectPtr effect = card->getLevelEffect();
  MapObject& map = LockStep::deref(GameData::g_map);

  UnitArsenalTower* tower = nullptr;
  // The treasure troop gets the first chance to take the card. Without that troop, or when none of
  // its towers accepts, tower stays null and the card becomes a unit of this player.
  if (Troop* treasure = LockStep::deref(GameData::g_troopManager).getTroop(TroopManager::TreasureTroopId))
    tower = treasure->AcceptCard(this, ucp, effect, true);
  if (tower) {
    if (AIAgainstCard* against = card->m_againstCardDataInPlayer) {
      against->setUnit(tower);
      against->m_placeType = AIPlaceType::MovePlaceOrAIPlace;
    }
  } else {
    // Set if cacheCardUnit parked a unit for this card; that unit is then used instead of making
    // another.
    BattleUnitObject* unit = card->battleUnitObject;
    if (unit) {
      if (unit->m_viewController) unit->m_viewController->ShowSpawn();
      unit->m_bIsInPlaceRange = InPlaceZone::None;
      if (base->m_cardType == CardType::Building) unit->AddDuration(map.BuildingDuration());
      // The unit must leave its parking point before AddUnit, or it would enter the unit list
      // still standing at (1000, 1000, 1000).
      unit->SetLogicPosition(unit->RetrievePosition(ucp.position), true);
      AddUnit(unit);
      if (AIAgainstCard* against = card->m_againstCardDataInPlayer) against->setUnit(unit);
    } else {
      // A building made fresh lives the map's building time alone; a parked
      // one adds it to its template's.
      if (base->m_cardType == CardType::Building) ucp.BaseDuration = map.BuildingDuration();
      const std::vector<BattleUnitObject*> made = createUnit(ucp, 1, effect, false);
      // If nothing was made, unit stays null, which is why the delay reset further down tests it.
      if (!made.empty()) {
        unit = made.front();
        // Kept on the card because the counter-card bookkeeping below reads the placed unit from
        // there, not from the local variable.
        card->battleUnitObject = unit;
        if (AIAgainstCard* against = card->m_againstCardDataInPlayer) against->setUnit(unit);
        if (unit->m_viewController) unit->m_viewController->ShowSpawn();
      }
    }
    if (unit) unit->m_nDelayInBattle = 0;
    if (m_bAiOpen) linkRelationCards(card, unit);
  }

  // Counter-card bookkeeping.
  BattleUnitObject* placed = card->battleUnitObject;
  // The two sides do different work here. An AI player's card notes its unit on the unit of the
  // record it answers; any other player's record joins the list of cards waiting for an answer.
  if (m_bAiOpen) {
    if (AIAgainstCard* record = card->m_againstCardDataInAI) {
      if (record->m_unit)
        record->m_unit->m_AgainstUnitInPlayer = placed;
      else
        LogTools::LogError("card.AgainstCardDataInAI.Unit is null");
    }
  } else if (AIAgainstCard* record = card->m_againstCardDataInPlayer) {
    bool locks = false;
    for (int id : GameData::g_listCheckLockUnit) locks = locks || id == base->m_nCardId;
    if (locks) {
      record->m_bFixOnTop = 1;
      // Locked cards go to the front, the rest to the back. From [A, B], a locked C gives [C, A,
      // B], and an ordinary D then gives [C, A, B, D]. Of two locked cards the later one stands
      // first.
      m_listPlacedCardsToAgainst.insert(m_listPlacedCardsToAgainst.begin(), record);
    } else {
      m_listPlacedCardsToAgainst.push_back(record);
    }
    if (OnRefreshPlaceCardsToAgainstList) OnRefreshPlaceCardsToAgainstList();
  }

  m_cardsInHands.Remove(card);
  map.OnPlayerPlaceCardEnd(this, base->m_nCardId, card->m_level);
  LastPlaceCardStamp = GameData::g_fixGameLogicTime;
  if (playerStatusView) playerStatusView->ShowCardPlace(card);
}

// Links the placed card to at most one partner from the deck. The relation list is the outer loop,
// so its order decides which partner wins, and deck order only separates copies of the same card.
// Entries whose card is not in the deck are passed over.
void Player::linkRelationCards(CardData* card, BattleUnitObject* unit) {
  for (const AICardRelation_Card* entry : card->m_cardRelationList) {
    if (!entry) continue;
    for (std::size_t i = 0; i < m_listDecks.size(); ++i) {
      CardData* deckCard = m_listDecks[i];
      if (!deckCard->m_cardBase || deckCard->m_cardBase->m_nCardId != entry->RelationCardId) continue;
      deckCard->m_bCanMove = false;
      AICardRelationData* relation = GameData::Arena().make<AICardRelationData>(card, unit, deckCard,
                                                                                 entry->distance, entry->position);
      deckCard->m_cardRelationData = relation;
      OnCardRelationLinked(relation);
      MoveCardToTop(CardDataIndex(deckCard, static_cast<int>(i)));
      // Leaving both loops here also means that a change of deck order by MoveCardToTop cannot
      // upset the index i.
      return;
    }
  }
}

// Looks for an arsenal tower of this player close enough to the drop point to take a soldier card;
// other card types are turned away at once. With accept false it only reports the tower and hands
// nothing over.
UnitArsenalTower* Player::AcceptCard(Player* maker, UnitCreateParams& ucp, const CardLevelEffectPtr& effect,
                                     bool accept) {
  if (ucp.type != CardType::Soldier) return nullptr;
  // By index: a tower that takes the card leaves this player's list.
  for (std::size_t i = 0; i < m_listUnits.size(); ++i) {
    BattleUnitObject* unit = m_listUnits[i];
    if (!unit->m_unitBase || unit->m_unitBase->m_unitType != CardType::ArsenalTower) continue;
    const FixVector3 point = unit->m_fixv3LogicPosition + GameData::g_fixAcceptCardOffset;
    // Measured from a point offset from the tower, not from the tower itself. The limit is
    // exclusive, and the first tower within reach in list order is used, even if a later one is
    // nearer.
    if (FixVector3::Distance(point, ucp.position) < GameData::g_fixAcceptCardDistance) {
      auto* tower = dynamic_cast<UnitArsenalTower*>(unit);
      if (!tower) continue;
      if (accept) tower->AcceptCard(maker, ucp, effect);
      return tower;
    }
  }
  return nullptr;
}

// Picks a deck card to answer cardData. The list is the outer loop, so an earlier entry beats a
// later one wherever their cards sit in the deck. Null means that there is no usable answer.
CardData* Player::getAgainstCard(const std::vector<const AITroopChange_AgainstCard*>* list, CardData* cardData) {
  if (!list || !cardData || !cardData->m_cardBase) return nullptr;
  for (const AITroopChange_AgainstCard* entry : *list) {
    if (!entry) continue;
    for (CardData* deckCard : m_listDecks) {
      if (!deckCard->m_cardBase || deckCard->m_cardBase->m_nCardId != entry->CardId) continue;
      // The deck card must be assigned to counter exactly this card and must not have a record
      // yet. One that already has a record is skipped, so another copy in the deck can still be
      // chosen.
      if (deckCard->m_againstCardId != cardData->m_cardBase->m_nCardId || deckCard->m_againstCardDataInAI) continue;
      // The returned pointer is dropped on purpose: the arena holds the record, and any link from
      // the two cards to it has to be made by its constructor.
      GameData::Arena().make<AIAgainstCard>(cardData, deckCard, entry->distance, entry->position,
                                            static_cast<AIPlaceType>(entry->type));
      return deckCard;
    }
  }
  return nullptr;
}

void Player::OnPickTreasure(UnitTreasure* treasure) { LockStep::deref(GameData::g_map).OnPickTreasure(treasure, this); }

// Builds the starting order in m_listLockedInitedDecks and leaves m_listDecks as it is. Cards with
// a counter record go in at a random position, the others at the end in deck order.
void Player::OnMapInited() {
  for (CardData* card : m_listDecks) {
    if (card->m_againstCardDataInPlayer || card->m_againstCardDataInAI) {
      const int count = static_cast<int>(m_listLockedInitedDecks.size());
      // The range grows with the cards already placed, and the first card takes position 0 without
      // a random draw. In [A, B, C], a draw of 1 gives [A, X, B, C].
      const int at = count == 0 ? 0 : SRandom::Next(count);
      m_listLockedInitedDecks.insert(m_listLockedInitedDecks.begin() + at, card);
    } else {
      m_listLockedInitedDecks.push_back(card);
    }
  }
}

}  // namespace HotFix_Common
