#pragma once
// A marker per live unit: the unit's generated picture in its side's skin,
// standing on the battlefield, and a dot in its side's colour on the
// mini-map. Both hang below the unit's node, which the scene link places
// where the simulation draws the unit. Killed units hide their markers; a
// unit whose scene object goes takes its node (and markers) with it.

#include <memory>
#include <vector>

#include "view/assets/Assets.h"
#include "view/battle/services/MarkerUnitControllers.h"
#include "view/link/SceneLink.h"
#include "view/scene/Scene.h"

namespace view::battle {

class UnitMarkers {
 public:
  struct Marker {
    HotFix_Common::BattleUnitObject* unit = nullptr;
    NodeHandle node;       // the unit's linked node
    NodeHandle picture;    // battlefield, unit layer
    NodeHandle dot;        // mini-map layer
    int troop = -1;        // the side the skin was chosen for
  };

  UnitMarkers(Scene& view, const HotFix_Common::Scene& sim, SceneLink& link, Assets& assets);

  const std::shared_ptr<UnitMarkerRegistry>& Registry() const { return m_registry; }
  // After the scene link's Sync: markers for new units, skins for units
  // that changed sides, killed units hidden, pictures ordered back to front.
  // True when it linked nodes for new units (they take their place at the
  // link's next Sync).
  bool Sync();
  const std::vector<Marker>& Markers() const { return m_markers; }
  // Drops every marker (the battle's end).
  void Clear();

 private:
  // True when nodes were made.
  bool reconcile();
  void make(HotFix_Common::BattleUnitObject* unit);
  void reskin(Marker& marker, int troop);

  Scene* m_view;
  const HotFix_Common::Scene* m_sim;
  SceneLink* m_link;
  Assets* m_assets;
  std::shared_ptr<UnitMarkerRegistry> m_registry = std::make_shared<UnitMarkerRegistry>();
  std::vector<Marker> m_markers;
  std::vector<Marker> m_scratch;
  std::uint64_t m_seenRevision = 0;
};

}  // namespace view::battle
