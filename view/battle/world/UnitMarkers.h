#pragma once
// A marker per live unit: the unit's generated picture in its side's skin,
// standing on the battlefield, and a dot in its side's colour on the
// mini-map, both where the scene link places the unit's node (where the
// simulation draws the unit). Two drawables draw every marker (one for the
// battle camera, one for the mini-map), so a unit costs no node of its own
// beyond its linked node, where its views will hang. Killed units show no
// marker; a unit whose scene object goes takes its node with it.

#include <functional>
#include <memory>
#include <vector>

#include "view/assets/Assets.h"
#include "view/battle/services/MarkerUnitControllers.h"
#include "view/link/SceneLink.h"
#include "view/render/Textures.h"
#include "view/scene/Drawable.h"
#include "view/scene/Scene.h"

namespace view::battle {

class UnitMarkers {
 public:
  struct Marker {
    HotFix_Common::BattleUnitObject* unit = nullptr;
    NodeHandle node;  // the unit's linked node
    int troop = -1;   // the side the skin was chosen for
    view::SpriteFrame picture;
    view::Color dot;
    float size = 1;  // the picture's height (and width) in world units
    float dotSize = 1;
    bool shown = false;
    view::Vec3 position;  // the node's, at the last Sync
  };

  // The drawables go below `parent`: "UnitPictures" on the unit layer and
  // "UnitDots" on the mini-map layer.
  UnitMarkers(Scene& view, NodeHandle parent, SceneLink& link, Assets& assets);

  const std::shared_ptr<UnitMarkerRegistry>& Registry() const { return m_registry; }
  // After the scene link's Sync: markers for new units, skins for units
  // that changed sides, killed units hidden. True when it linked nodes for
  // new units (they take their place at the link's next Sync; Place then
  // takes their positions).
  bool Sync();
  // The markers' positions from their nodes; a marker `hidden` names is
  // not shown (the fog over enemy units).
  void Place();
  std::function<bool(const Marker&)> hidden;
  const std::vector<Marker>& Markers() const { return *m_markers; }
  // The middle of a marker's picture in the world.
  static view::Vec3 PictureCentre(const Marker& m) { return m.position + view::Vec3{0, m.size / 2, 0}; }
  // Drops every marker (the battle's end).
  void Clear();

 private:
  bool reconcile();
  void make(HotFix_Common::BattleUnitObject* unit);
  void reskin(Marker& marker, int troop);

  Scene* m_view;
  SceneLink* m_link;
  Assets* m_assets;
  std::shared_ptr<UnitMarkerRegistry> m_registry = std::make_shared<UnitMarkerRegistry>();
  // Shared with the two drawables, which may outlive this object in a scene
  // that is going away.
  std::shared_ptr<std::vector<Marker>> m_markers = std::make_shared<std::vector<Marker>>();
  std::vector<Marker> m_scratch;
  std::uint64_t m_seenRevision = 0;
};

}  // namespace view::battle
