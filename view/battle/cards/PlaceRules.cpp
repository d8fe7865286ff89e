/*
 * Decides whether a released card may go to a ground point and, if so, sends the placement
 * command. Drop makes its checks in a fixed order and the first that fails names the outcome, so
 * the command is reached only after the others have passed. CheckPositionInRange also serves the
 * bar's preview. The current map picks its rule: a band along x in catalogue 6, a circle around
 * the hero otherwise.
 */
#include "view/battle/cards/PlaceRules.h"

#include <algorithm>

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/players/PlayerLocal.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"
#include "pathfinding/Node.h"
#include "pathfinding/PathRequestManager.h"

namespace view::battle {

using HotFix_Common::CardType;
using HotFix_Common::GameData;
using LockStep::FixVector2;
using LockStep::FixVector3;

const char* DropOutcomeName(DropOutcome outcome) {
  switch (outcome) {
    case DropOutcome::Placed: return "placed";
    case DropOutcome::Cancelled: return "cancelled";
    case DropOutcome::NoCard: return "no card";
    case DropOutcome::HeroDead: return "hero dead";
    case DropOutcome::NoGround: return "no ground";
    case DropOutcome::OutOfRange: return "out of range";
    case DropOutcome::MapRefused: return "map refused";
    case DropOutcome::NotAccepted: return "not accepted";
  }
  return "?";
}

// The height is dropped. An x of 1.5 becomes the raw value 6144, and -0.0001 becomes 0.
FixPoint ToFixPoint(Vec3 ground) { return {Fix64(ground.x), Fix64(ground.z)}; }

namespace {

// No map counts as another catalogue, so InBand can rely on one being there.
bool Catalog6() { return GameData::g_map && GameData::g_map->Catalog == 6; }

bool InBand(const HotFix_Common::Player& player, Fix64 x, Fix64 z) {
  auto& map = *GameData::g_map;
  const FixVector2 band = map.GetPlaceRect(const_cast<HotFix_Common::Player*>(&player));
  // The pair is an interval on the x axis, not a point.
  const Fix64 lower = band.x, upper = band.y;
  if (x > upper || x < lower) return false;
  Fix64 front(-100);
  if (const HotFix_Common::Troop* troop = player.troop())
    for (const HotFix_Common::Player* p : troop->m_listPlayer)
      for (const HotFix_Common::BattleUnitObject* unit : p->listUnits())
        front = std::max(front, unit->m_fixv3LogicPosition.x + unit->m_fixVisionDistance);
  if (player.troop() && player.troop()->troopId() == 1) {
    // With a band from 0 to 40 and one unit at 12 with a vision of 8, front is 20: an x of 20
    // passes, 25 does not.
    if (x > std::min(front, upper)) return false;
  } else if (x < lower) {
    return false;
  }
  const HotFix_Common::Node* node = HotFix_Common::PathRequestManager::NodeFromWorldPoint(FixVector3(x, Fix64::Zero, z));
  return node && node->walkable && node->buildable;
}

}  // namespace

bool CheckPositionInRange(const HotFix_Common::Player& player, const HotFix_Common::CardData& card, Fix64 x,
                          Fix64 z) {
  if (Catalog6()) return InBand(player, x, z);
  // A point off the path grid is no place, however near the hero.
  if (!HotFix_Common::Player::IsInsideGrid(x, z)) return false;
  const HotFix_Common::UnitHero* hero = player.Hero();
  if (!hero) return false;
  const FixVector3& at = hero->m_fixv3LogicPosition;
  // A card without base data is measured with the unit radius.
  const bool magic = card.m_cardBase && card.m_cardBase->m_cardType == CardType::Magic;
  const Fix64 radius = magic ? player.PlaceCardSizeMagic() : player.PlaceCardSizeUnit();
  return FixVector2::Distance(FixVector2(at.x, at.z), FixVector2(x, z)) <= radius;
}

// Compares addresses and never reads the card, so Drop can ask this before it uses the pointer.
bool InHand(const HotFix_Common::Player& player, const HotFix_Common::CardData* card) {
  if (!card) return false;
  const auto& hand = player.m_cardsInHands.ListAllCard();
  return std::find(hand.begin(), hand.end(), card) != hand.end();
}

DropResult Drop(HotFix_Common::PlayerLocal& player, HotFix_Common::CardData* card, std::optional<Vec3> ground,
                bool cancel) {
  DropResult r;
  r.ground = ground;
  if (ground) r.point = ToFixPoint(*ground);
  // The outcome starts as Cancelled, and the ground and point are already filled in for whoever
  // records the drop.
  if (cancel) return r;
  if (!InHand(player, card)) {
    r.outcome = DropOutcome::NoCard;
    return r;
  }
  if (!Catalog6() && !player.HasLivingHero()) {
    r.outcome = DropOutcome::HeroDead;
    return r;
  }
  // A ray that meets no ground is no place: never the last point that was.
  if (!r.point) {
    r.outcome = DropOutcome::NoGround;
    return r;
  }
  const auto [x, z] = *r.point;
  if (!CheckPositionInRange(player, *card, x, z)) {
    r.outcome = DropOutcome::OutOfRange;
    return r;
  }
  // Asked after the range test and before the permit, so the map may have agreed to a drop that
  // still ends as NotAccepted.
  if (!GameData::g_map || !GameData::g_map->OnPlayerPlaceCardBegin(&player, card, x, z)) {
    r.outcome = DropOutcome::MapRefused;
    return r;
  }
  r.outcome = player.PlaceCardCommand(card, x, z) ? DropOutcome::Placed : DropOutcome::NotAccepted;
  return r;
}

}  // namespace view::battle
