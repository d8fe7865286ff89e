#include "view/battle/world/UnitMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "battle/Troop.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/world/BattleColours.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/WorldQuads.h"

namespace view::battle {
namespace {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::CardType;

int TroopOf(const BattleUnitObject& unit) {
  const HotFix_Common::Troop* troop = unit.m_player ? unit.m_player->troop() : nullptr;
  if (!troop || troop->IsTreasure()) return 0;
  return troop->troopId();
}

const SideSkin& SkinOf(int troop) { return troop == 1 ? kBlue : troop == 2 ? kRed : kGold; }

// Picture height in world units by kind: buildings and heroes stand out.
float PictureSize(CardType type) {
  switch (type) {
    case CardType::Hero:
      return 1.8f;
    case CardType::Building:
    case CardType::Tower:
    case CardType::ArsenalTower:
      return 2.2f;
    default:
      return 1.2f;
  }
}

}  // namespace

UnitMarkers::UnitMarkers(Scene& view, const HotFix_Common::Scene& sim, SceneLink& link, Assets& assets)
    : m_view(&view), m_sim(&sim), m_link(&link), m_assets(&assets) {}

void UnitMarkers::make(BattleUnitObject* unit) {
  const NodeHandle node = m_link->NodeOf(unit->m_sceneObject);
  if (!node) return;
  Marker marker;
  marker.unit = unit;
  marker.node = node;
  const float size = PictureSize(unit->m_type);
  marker.picture = AddQuad(*m_view, node,
                           {"marker", {0, size / 2, 0}, {}, {size, size}, Color::White(), SpriteFacing::Billboard,
                            kUnitOrder, kUnitLayer});
  const float dot = size > 1.5f ? 2.4f : 1.4f;
  marker.dot = AddQuad(*m_view, node,
                       {"minimapDot", {0, 0.1f, 0}, {}, {dot, dot}, Color::White(), SpriteFacing::Ground,
                        kMiniMapDotOrder, kMiniMapLayer});
  reskin(marker, TroopOf(*unit));
  m_markers.push_back(marker);
}

void UnitMarkers::reskin(Marker& marker, int troop) {
  marker.troop = troop;
  const SideSkin& skin = SkinOf(troop);
  if (auto* picture = m_view->Get<SpriteRenderer>(marker.picture))
    picture->sprite = m_assets->SpriteOrPlaceholder(
        BattleBundles::kUnits, "unit_" + std::to_string(marker.unit->unitId()) + "_" + skin.name);
  if (auto* dot = m_view->Get<SpriteRenderer>(marker.dot)) dot->colour = skin.colour;
}

bool UnitMarkers::Sync() {
  // The list of markers changes only when views come or go, or the link
  // drops a unit's node; otherwise a frame only updates them.
  bool changed = m_registry->revision != m_seenRevision;
  for (const Marker& m : m_markers) changed = changed || !m_view->Alive(m.node);
  const bool made = changed && reconcile();
  for (Marker& m : m_markers) {
    const bool alive = !m.unit->m_bKilled;
    m_view->SetActive(m.picture, alive);
    m_view->SetActive(m.dot, alive);
    if (!alive) continue;
    if (const int troop = TroopOf(*m.unit); troop != m.troop) reskin(m, troop);
    // Farther pictures first: the battle camera looks along +z.
    if (auto* picture = m_view->Get<SpriteRenderer>(m.picture))
      picture->sortingOrder = kUnitOrder - static_cast<int>(std::lround(m_view->WorldPosition(m.node).z * 8));
  }
  return made;
}

bool UnitMarkers::reconcile() {
  m_seenRevision = m_registry->revision;
  const std::unordered_set<BattleUnitObject*> enrolled(m_registry->units.begin(), m_registry->units.end());
  std::unordered_set<BattleUnitObject*> marked;
  m_scratch.clear();
  for (Marker& m : m_markers) {
    if (enrolled.count(m.unit) && m_view->Alive(m.node)) {
      m_scratch.push_back(m);
      marked.insert(m.unit);
    } else {
      m_view->Destroy(m.picture);
      m_view->Destroy(m.dot);
    }
  }
  m_markers.swap(m_scratch);
  // New markers in the order the views were made.
  const std::size_t before = m_markers.size();
  for (BattleUnitObject* unit : m_registry->units)
    if (!marked.count(unit)) make(unit);
  return m_markers.size() != before;
}

void UnitMarkers::Clear() {
  for (Marker& m : m_markers) {
    m_view->Destroy(m.picture);
    m_view->Destroy(m.dot);
  }
  m_markers.clear();
}

}  // namespace view::battle
