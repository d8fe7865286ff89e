#include "view/battle/world/UnitMarkers.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "battle/Troop.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/world/BattleColours.h"
#include "view/battle/world/BattleLayers.h"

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

// Draws every shown marker: the pictures as billboards facing the battle
// camera, farther ones first; or the dots flat on the ground.
class MarkerDrawable final : public view::Drawable {
 public:
  MarkerDrawable(std::shared_ptr<const std::vector<UnitMarkers::Marker>> markers, bool dots)
      : m_markers(std::move(markers)), m_dots(dots) {}

  void Emit(const view::DrawContext& context, const view::DrawEntity& entity,
            std::vector<view::DrawItem>& out) const override {
    for (const UnitMarkers::Marker& m : *m_markers) {
      if (!m.shown) continue;
      view::DrawItem& item = out.emplace_back();
      item.camera = context.camera;
      item.layer = entity.layer;
      if (m_dots) {
        const view::Vec3 bottomLeft = m.position + view::Vec3{-m.dotSize / 2, 0.1f, -m.dotSize / 2};
        item.quad = view::MakeQuad(bottomLeft, {m.dotSize, 0, 0}, {0, 0, m.dotSize}, {});
        item.colour = m.dot;
        item.sortOrder = kMiniMapDotOrder;
      } else {
        // Facing the camera around the picture's middle, half its height
        // above the ground.
        const view::Vec3 right = context.right * m.size, up = context.up * m.size;
        item.quad = view::MakeQuad(UnitMarkers::PictureCentre(m) - right * 0.5f - up * 0.5f, right, up, m.picture.uv);
        item.texture = m.picture.page;
        item.colour = view::Color::White();
        // The battle camera looks along +z: farther along z goes first.
        item.sortOrder = kUnitOrder - static_cast<int>(std::lround(m.position.z * 8));
      }
    }
  }

 private:
  std::shared_ptr<const std::vector<UnitMarkers::Marker>> m_markers;
  bool m_dots;
};

}  // namespace

UnitMarkers::UnitMarkers(Scene& view, NodeHandle parent, SceneLink& link, Assets& assets)
    : m_view(&view), m_link(&link), m_assets(&assets) {
  const NodeHandle pictures = view.Create("UnitPictures", parent);
  view.SetLayer(pictures, kUnitLayer);
  view.Add<MarkerDrawable>(pictures, m_markers, false);
  const NodeHandle dots = view.Create("UnitDots", parent);
  view.SetLayer(dots, kMiniMapLayer);
  view.Add<MarkerDrawable>(dots, m_markers, true);
}

void UnitMarkers::make(BattleUnitObject* unit) {
  const NodeHandle node = m_link->NodeOf(unit->m_sceneObject);
  if (!node) return;
  Marker marker;
  marker.unit = unit;
  marker.node = node;
  marker.size = PictureSize(unit->m_type);
  marker.dotSize = marker.size > 1.5f ? 2.4f : 1.4f;
  reskin(marker, TroopOf(*unit));
  m_markers->push_back(marker);
}

void UnitMarkers::reskin(Marker& marker, int troop) {
  marker.troop = troop;
  const SideSkin& skin = SkinOf(troop);
  marker.picture = m_assets->SpriteOrPlaceholder(
      BattleBundles::kUnits, "unit_" + std::to_string(marker.unit->unitId()) + "_" + skin.name);
  marker.dot = skin.colour;
}

bool UnitMarkers::Sync() {
  // The list of markers changes only when views come or go, or the link
  // drops a unit's node; otherwise a frame only updates them.
  bool changed = m_registry->revision != m_seenRevision;
  for (const Marker& m : *m_markers) changed = changed || !m_view->Alive(m.node);
  const bool made = changed && reconcile();
  for (Marker& m : *m_markers) {
    m.shown = !m.unit->m_bKilled;
    if (!m.shown) continue;
    if (const int troop = TroopOf(*m.unit); troop != m.troop) reskin(m, troop);
  }
  Place();
  return made;
}

void UnitMarkers::Place() {
  for (Marker& m : *m_markers) {
    m.position = m_view->WorldPosition(m.node);
    if (m.shown && hidden && hidden(m)) m.shown = false;
  }
}

bool UnitMarkers::reconcile() {
  m_seenRevision = m_registry->revision;
  const std::unordered_set<BattleUnitObject*> enrolled(m_registry->units.begin(), m_registry->units.end());
  std::unordered_set<BattleUnitObject*> marked;
  m_scratch.clear();
  for (Marker& m : *m_markers) {
    if (enrolled.count(m.unit) && m_view->Alive(m.node)) {
      m_scratch.push_back(m);
      marked.insert(m.unit);
    }
  }
  m_markers->swap(m_scratch);
  // New markers in the order the views were made.
  const std::size_t before = m_markers->size();
  for (BattleUnitObject* unit : m_registry->units)
    if (!marked.count(unit)) make(unit);
  return m_markers->size() != before;
}

void UnitMarkers::Clear() { m_markers->clear(); }

}  // namespace view::battle
