/*
 * Turns the tutorial map's current step into a wish for the local seat, then carries it out
 * through the joystick and the card drop. Want only reads the game's state; Update asks it once,
 * sets the stick first and tries the card second. The helpers above them fill in the wish, except
 * drop, which issues the command. The count of cards placed around the hero is all that lasts
 * between frames, and it moves on only after a successful drop, so a refused card is tried at the
 * same offset next time.
 */
#include "maps/navhelp/NavHelpAutoplay.h"

#include <array>
#include <cmath>

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/PlayerLocal.h"
#include "battle/units/UnitArsenalTower.h"
#include "maps/navhelp/MapNavHelp.h"

namespace HotFix_Common {
namespace {

// Where the cards around the hero go, in turn (inside the place zone).
constexpr std::array<std::array<float, 2>, 6> kAround = {
    {{1.2f, 0}, {0, 1.2f}, {-1.2f, 0}, {0, -1.2f}, {0.9f, 0.9f}, {-0.9f, -0.9f}}};

// With cardId 0 the first card that has base data matches; null means that nothing in the hand
// fits.
CardData* handCard(const Player& player, int cardId) {
  for (CardData* card : player.cardsInHands().ListNormalCard())
    if (card && card->m_cardBase && (cardId == 0 || card->m_cardBase->m_nCardId == cardId)) return card;
  return nullptr;
}

// The card bar's drop: the map's rule first, then the command.
bool drop(PlayerLocal& player, MapNavHelp& map, CardData& card, float x, float z) {
  // Both refusals come before the map's hook, so the tutorial's rule runs only for a card the
  // player can pay for.
  if (!card.m_cardBase || player.Energy() < card.m_cardBase->m_nCardEnergy) return false;
  if (FrameExchange::Current().PlacedCard()) return false;
  const Fix64 fx(x), fz(z);
  if (!map.OnPlayerPlaceCardBegin(&player, &card, fx, fz)) return false;
  return player.PlaceCardCommand(&card, fx, fz);
}

// Steers towards (x, z); true once within `reach` (then it stands).
bool steer(const PlayerLocal& player, float x, float z, float reach, NavHelpWish& wish) {
  const BattleUnitObject* hero = player.heroUnit();
  if (!hero) return false;
  const LockStep::Vector3f p = hero->m_fixv3LogicPosition.ToVector3();
  const float dx = x - p.x, dz = z - p.z;
  wish.steer = true;
  // Compares squares, so no root is needed: with reach 0.5, offsets of 0.3 and 0.3 give 0.18 <
  // 0.25 and count as arrived.
  if (dx * dx + dz * dz < reach * reach) return true;
  wish.moveX = dx;
  wish.moveZ = dz;
  return false;
}

// Replaces the whole wish, so call it before filling in a card.
void stand(NavHelpWish& wish) { wish = NavHelpWish{.steer = true}; }

void placeOnTower(const PlayerLocal& player, const MapNavHelp& map, NavHelpWish& wish) {
  if (!map.m_tower) return;
  // One point, the tower's position plus the accept-card offset, serves both as the walking goal
  // and as the drop point.
  const LockStep::Vector3f t = (map.m_tower->m_fixv3LogicPosition + GameData::g_fixAcceptCardOffset).ToVector3();
  // Close enough that the tower lies in the place zone.
  if (!steer(player, t.x, t.z, 1.2f, wish)) return;
  // Stays null while the tower card is not in the hand; the hero then waits within reach.
  wish.card = handCard(player, MapNavHelp::kTowerCardId);
  wish.placeX = t.x;
  wish.placeZ = t.z;
}

void placeAroundHero(const PlayerLocal& player, int placed, NavHelpWish& wish) {
  stand(wish);
  const BattleUnitObject* hero = player.heroUnit();
  CardData* card = handCard(player, 0);
  if (!hero || !card) return;
  const LockStep::Vector3f p = hero->m_fixv3LogicPosition.ToVector3();
  // Wraps round after six: placed 7 gives index 1, the offset (0, 1.2).
  const auto& at = kAround[static_cast<std::size_t>(placed) % kAround.size()];
  wish.card = card;
  wish.placeX = p.x + at[0];
  wish.placeZ = p.z + at[1];
  wish.aroundHero = true;
}

void fight(const PlayerLocal& player, NavHelpWish& wish) {
  const Troop* enemy = LockStep::deref(GameData::g_troopManager).GetEnemyTroop(&player);
  const BattleUnitObject* target = nullptr;
  // The loop does not stop at a match, so of several living heroes the last one listed becomes the
  // target.
  if (enemy)
    for (const Player* p : enemy->m_listPlayer)
      if (const BattleUnitObject* h = p->heroUnit(); h && !h->m_bKilled) target = h;
  if (!target) {
    stand(wish);
    return;
  }
  const LockStep::Vector3f t = target->m_fixv3LogicPosition.ToVector3();
  steer(player, t.x, t.z, 1.0f, wish);
}

}  // namespace

NavHelpWish NavHelpAutoplay::Want() const {
  NavHelpWish wish;
  const auto* map = dynamic_cast<const MapNavHelp*>(GameData::g_map);
  const auto* player = dynamic_cast<const PlayerLocal*>(MapNavHelp::LocalPlayer());
  // Here steer is still false, so Update leaves the joystick as it was, whereas stand sets it to
  // zero.
  if (!map || !player || GameData::g_bPause) return wish;
  switch (map->Step()) {
    case 1:
      steer(*player, map->m_location1.x, map->m_location1.z, 0.5f, wish);
      break;
    case 4:
      steer(*player, map->m_location5.x, map->m_location5.z, 0.1f, wish);
      break;
    case 7:
      steer(*player, map->m_location2.x, map->m_location2.z, 0.1f, wish);
      break;
    case 11:
      placeOnTower(*player, *map, wish);
      break;
    case 13:
      placeAroundHero(*player, m_placed, wish);
      break;
    case 15:
    case 16:
      steer(*player, map->m_location4.x, map->m_location4.z, 0.5f, wish);
      break;
    default:
      // Steps without a case hold the hero still up to 16, such as step 12, and fight from 17 on.
      if (map->Step() > 16)
        fight(*player, wish);
      else
        stand(wish);
      break;
  }
  return wish;
}

void NavHelpAutoplay::Update() {
  const NavHelpWish wish = Want();
  auto* map = dynamic_cast<MapNavHelp*>(GameData::g_map);
  auto* player = dynamic_cast<PlayerLocal*>(MapNavHelp::LocalPlayer());
  if (!map || !player) return;
  if (wish.steer) player->OnJoystickValueChanged(wish.moveX, wish.moveZ);
  // The order of the tests matters: drop runs for either kind of card, but only a successful one
  // around the hero uses up an offset.
  if (wish.card && drop(*player, *map, *wish.card, wish.placeX, wish.placeZ) && wish.aroundHero)
    NotePlacedAroundHero();
}

}  // namespace HotFix_Common
