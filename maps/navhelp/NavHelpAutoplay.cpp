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

CardData* handCard(const Player& player, int cardId) {
  for (CardData* card : player.cardsInHands().ListNormalCard())
    if (card && card->m_cardBase && (cardId == 0 || card->m_cardBase->m_nCardId == cardId)) return card;
  return nullptr;
}

// The card bar's drop: the map's rule first, then the command.
bool drop(PlayerLocal& player, MapNavHelp& map, CardData& card, float x, float z) {
  if (!card.m_cardBase || player.Energy() < card.m_cardBase->m_nCardEnergy) return false;
  if (FrameExchange::Current().PlacedCard()) return false;
  const Fix64 fx(x), fz(z);
  if (!map.OnPlayerPlaceCardBegin(&player, &card, fx, fz)) return false;
  return player.PlaceCardCommand(&card, fx, fz);
}

}  // namespace

bool NavHelpAutoplay::steer(PlayerLocal& player, float x, float z, float reach) {
  const BattleUnitObject* hero = player.heroUnit();
  if (!hero) return false;
  const LockStep::Vector3f p = hero->m_fixv3LogicPosition.ToVector3();
  const float dx = x - p.x, dz = z - p.z;
  if (dx * dx + dz * dz < reach * reach) {
    player.OnJoystickValueChanged(0, 0);
    return true;
  }
  player.OnJoystickValueChanged(dx, dz);
  return false;
}

void NavHelpAutoplay::placeOnTower(PlayerLocal& player, MapNavHelp& map) {
  if (!map.m_tower) return;
  const LockStep::Vector3f t = (map.m_tower->m_fixv3LogicPosition + GameData::g_fixAcceptCardOffset).ToVector3();
  // Close enough that the tower lies in the place zone.
  if (!steer(player, t.x, t.z, 1.2f)) return;
  if (CardData* card = handCard(player, MapNavHelp::kTowerCardId)) drop(player, map, *card, t.x, t.z);
}

void NavHelpAutoplay::placeAroundHero(PlayerLocal& player, MapNavHelp& map) {
  player.OnJoystickValueChanged(0, 0);
  const BattleUnitObject* hero = player.heroUnit();
  CardData* card = handCard(player, 0);
  if (!hero || !card) return;
  const LockStep::Vector3f p = hero->m_fixv3LogicPosition.ToVector3();
  const auto& at = kAround[static_cast<std::size_t>(m_placed) % kAround.size()];
  if (drop(player, map, *card, p.x + at[0], p.z + at[1])) ++m_placed;
}

void NavHelpAutoplay::fight(PlayerLocal& player) {
  const Troop* enemy = LockStep::deref(GameData::g_troopManager).GetEnemyTroop(&player);
  const BattleUnitObject* target = nullptr;
  if (enemy)
    for (const Player* p : enemy->m_listPlayer)
      if (const BattleUnitObject* h = p->heroUnit(); h && !h->m_bKilled) target = h;
  if (!target) {
    player.OnJoystickValueChanged(0, 0);
    return;
  }
  const LockStep::Vector3f t = target->m_fixv3LogicPosition.ToVector3();
  steer(player, t.x, t.z, 1.0f);
}

void NavHelpAutoplay::Update() {
  auto* map = dynamic_cast<MapNavHelp*>(GameData::g_map);
  auto* player = dynamic_cast<PlayerLocal*>(MapNavHelp::LocalPlayer());
  if (!map || !player || GameData::g_bPause) return;
  switch (map->Step()) {
    case 1:
      steer(*player, map->m_location1.x, map->m_location1.z, 0.5f);
      break;
    case 4:
      steer(*player, map->m_location5.x, map->m_location5.z, 0.1f);
      break;
    case 7:
      steer(*player, map->m_location2.x, map->m_location2.z, 0.1f);
      break;
    case 11:
      placeOnTower(*player, *map);
      break;
    case 13:
      placeAroundHero(*player, *map);
      break;
    case 15:
    case 16:
      steer(*player, map->m_location4.x, map->m_location4.z, 0.5f);
      break;
    default:
      if (map->Step() > 16)
        fight(*player);
      else
        player->OnJoystickValueChanged(0, 0);
      break;
  }
}

}  // namespace HotFix_Common
