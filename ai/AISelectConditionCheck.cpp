// AISelectCondition: counting what a card-selection condition names.

#include <vector>

#include "ai/AIAgainstCard.h"
#include "ai/AISelectCondition.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

// A mask of 0 matches everything, else one shared bit is enough.
bool maskMatches(int mask, int value) { return mask == 0 || (mask & value) != 0; }

// The counter-card filter: bound is whether the unit or card takes part in
// a counter pair.
bool passesBinding(AIIncludeType type, bool bound) {
  // Any type other than the two named, All included, lets bound and unbound entries through.
  switch (type) {
    case AIIncludeType::OnlyNotInTarget: return !bound;
    case AIIncludeType::OnlyInTarget: return bound;
    default: return true;
  }
}

// Surely farther apart than distance, found without a root; never raises.
bool surelyBeyond(const BattleUnitObject& a, const BattleUnitObject& b, Fix64 distance) {
  return Fix64::SqrtAbove(FixVector3::SqrMagnitude(a.m_fixv3LogicPosition - b.m_fixv3LogicPosition), distance);
}

// The limit is inclusive: a unit exactly at the distance is within it.
bool within(const BattleUnitObject& a, const BattleUnitObject& b, Fix64 distance) {
  // The root only where the squared distance does not already decide.
  const Fix64 squared = FixVector3::SqrMagnitude(a.m_fixv3LogicPosition - b.m_fixv3LogicPosition);
  if (Fix64::SqrtAbove(squared, distance)) return false;
  return Fix64::Sqrt(squared) <= distance;
}

}  // namespace

// Weighs a unit by its remaining health in four steps. Raw values are in 1/4096, so 3072 is 0.75:
// a unit with 600 of 1000 hit points has a ratio of about 0.6, misses the first bound, passes the
// second and weighs 0.75.
Fix64 AISelectCondition::GetRateByHp(const BattleUnitObject* unit) {
  const Fix64 ratio = unit->m_fixHp / unit->m_fixOrignalHp;
  // The bounds as the rules write them: 0.75, 0.5 and 0.25 are exact.
  if (ratio >= Fix64::FromRaw(3072)) return Fix64::One;
  if (ratio >= Fix64::FromRaw(2048)) return Fix64::FromRaw(3072);
  if (ratio >= Fix64::FromRaw(1024)) return Fix64::FromRaw(2048);
  return Fix64::FromRaw(1024);
}

AISelectRangeResult AISelectCondition::getSelectRangeResult(TroopManager& troopManager, Player* player,
                                                            AISelectSide side, AIIncludeType type) const {
  AISelectRangeResult result;
  getSelectRangeResult(troopManager, player, side, type, result);
  return result;
}

void AISelectCondition::getSelectRangeResult(TroopManager& troopManager, Player* player, AISelectSide side,
                                             AIIncludeType type, AISelectRangeResult& result) const {
  // Cleared before any return, because the caller may hand in a reused cache entry that still
  // holds an earlier count.
  result.Number = Fix64::Zero;
  result.Point = Fix64::Zero;
  result.Targets.clear();
  // Kept between calls for its capacity; this never calls itself.
  static std::vector<Player*> players;
  players.clear();
  if (side == AISelectSide::Enemy)
    troopManager.getEnemyPlayer(player->m_troop, false, players);
  else if (side == AISelectSide::Friend && player->m_troop)
    players = troopManager.getFriendPlayer(player->m_troop);
  const int range = static_cast<int>(aISelectRange);
  // The result stays at zero here, and Check still judges it: a bound of LessEqual 2 holds,
  // GreaterEqual 1 does not.
  if (range < 1 || range > 5) return;

  // On such a map the distance tests below are all skipped, so InVision and InPlaceCardSize take
  // units however far away they are, even when the player has no hero.
  const bool faceToFace = GameData::g_map && GameData::g_map->Catalog == 6;
  const BattleUnitObject* hero = player->heroUnit();

  if (aISelectRange == AISelectRange::InCards || aISelectRange == AISelectRange::InDecks) {
    // Cards carry no health, so each one adds exactly 1 and its full energy cost. Effects are not
    // looked at and Targets stays empty, so a condition on cards never supplies a unit to drop a
    // card on.
    const auto count = [&](const CardData* card) {
      if (!card || !card->m_cardBase) return;
      const CardBase& base = *card->m_cardBase;
      if (!passesBinding(type, card->m_againstCardDataInAI != nullptr)) return;
      if (!maskMatches(Catalog, base.m_nAICatalog) || !maskMatches(Sort, base.m_nAISort)) return;
      if (OwnId > 0 && base.m_nCardId != OwnId) return;
      result.Number += Fix64::One;
      result.Point += Fix64(base.m_nCardEnergy);
    };
    // InDecks counts the hand as well as the deck list, while InCards stops at the hand.
    for (Player* p : players) {
      for (const CardData* card : p->m_cardsInHands.ListAllCard()) count(card);
      if (aISelectRange == AISelectRange::InDecks)
        for (const CardData* card : p->m_listDecks) count(card);
    }
    return;
  }

  for (Player* p : players)
    for (BattleUnitObject* unit : p->m_listUnits) {
      if (unit->m_bKilled || !unit->m_unitBase) continue;
      // What the range test below refuses anyway, refused before the other
      // tests, none of which can raise.
      if (aISelectRange == AISelectRange::InVision && !faceToFace && hero &&
          surelyBeyond(*hero, *unit, hero->m_fixVisionDistance))
        continue;
      // The limit is read from the unit's own player, so that pointer is tested first. A unit
      // without a player, or an asking player without a hero, passes this shortcut and is refused
      // by the full test further down.
      if (aISelectRange == AISelectRange::InPlaceCardSize && !faceToFace && hero && unit->m_player &&
          surelyBeyond(*hero, *unit, unit->m_player->m_fixPlaceCardSizeUnit))
        continue;
      const UnitBase& base = *unit->m_unitBase;
      if (base.m_unitType == CardType::Magic || base.m_unitType == CardType::Treasure) continue;
      if (!passesBinding(type, unit->AgainstCardData() != nullptr)) continue;
      if (!maskMatches(Catalog, base.m_nAICatalog) || !maskMatches(Sort, base.m_nAISort)) continue;
      if (OwnId > 0 && base.m_id != OwnId) continue;
      // Every listed effect must agree with its sign; with no effects listed the unit passes.
      bool effects = true;
      for (const AISelectEffect& e : Effects)
        effects = effects && unit->HasEffect(e.EffectId) == (e.EffectSign == AIEffectSign::Exists);
      if (!effects) continue;
      // Distances are measured from the asking player's hero; a player
      // without one sees nothing.
      if (aISelectRange == AISelectRange::InVision && !faceToFace &&
          !(hero && within(*hero, *unit, hero->m_fixVisionDistance)))
        continue;
      // The distance runs from the asking player's hero, but the limit belongs to the player who
      // owns the unit, so an enemy unit is measured against the enemy's own place size.
      if (aISelectRange == AISelectRange::InPlaceCardSize && !faceToFace &&
          !(hero && unit->m_player && within(*hero, *unit, unit->m_player->m_fixPlaceCardSizeUnit)))
        continue;
      // Hurt units count for less, so Number can be fractional. Two units at full health and one
      // at 60 % give 1 + 1 + 0.75 = 2.75, which fails GreaterEqual 3. The hurt one, at a cost of
      // 4, adds 4 * 0.75 = 3 to Point.
      const Fix64 rate = GetRateByHp(unit);
      result.Number += rate;
      result.Point += Fix64(base.m_cardBase ? base.m_cardBase->m_nCardEnergy : 0) * rate;
      // Units are listed in player order, then in each player's unit order. AISelectCard::Check
      // picks from this list by a drawn index, so changing the order changes which unit a given
      // draw selects.
      result.Targets.push_back(unit);
    }
}

namespace {

// A sign without a bound passes any value. Equal compares exactly, so Equal 1 fails for a single
// unit weighing 0.75.
bool passes(AISelectSign sign, Fix64 value, Fix64 bound) {
  switch (sign) {
    case AISelectSign::Equal: return value == bound;
    case AISelectSign::GreaterEqual: return value >= bound;
    case AISelectSign::LessEqual: return value <= bound;
    default: return true;
  }
}

}  // namespace

// Both bounds must hold. For a condition on side All the values are enemies less friends and may
// be negative: 1 enemy against 2.5 friends gives -1.5, which satisfies LessEqual 0.
bool AISelectCondition::Check(const AISelectRangeResult& result) const {
  return passes(NumberSign, result.Number, Number) && passes(PointSign, result.Point, Point);
}

std::string AISelectCondition::ToString() const {
  std::string text = EnumName(Side);
  for (const std::string& part : {EnumName(aISelectRange), std::to_string(Catalog), std::to_string(Sort),
                                  std::to_string(OwnId), EnumName(NumberSign), Number.ToString(),
                                  EnumName(PointSign), Point.ToString()}) {
    text += ' ';
    text += part;
  }
  for (const AISelectEffect& e : Effects) {
    text += ", ";
    text += std::to_string(e.EffectId);
    text += ", ";
    text += EnumName(e.EffectSign);
  }
  return text;
}

}  // namespace HotFix_Common
