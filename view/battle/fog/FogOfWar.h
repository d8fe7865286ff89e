#pragma once
// The fog of war of the battle screen: the simulation's FogWar port drawn.
// The simulation starts it with the map's fog extent and names the units
// that reveal; twice a second (while the battle has not ended) the cells
// are computed again from the revealers' logic positions and vision and
// painted into a texture on a blended plane over the battlefield, on the
// fog layer. Views of units that are not the local side's are hidden while
// their cell is not visible. A battle with no side of its own and no
// replay draws no fog (no unit of it reveals).
//
// The revealers are kept with the handle of their scene object: a unit is
// read only while that object exists, so a unit that went (or a battle that
// was set up again) is never read. Nothing of the simulation is written.

#include <cstdint>
#include <vector>

#include "battle/ports/FogWar.h"
#include "battle/scene/Scene.h"
#include "view/battle/fog/FogGrid.h"
#include "view/core/Math.h"
#include "view/render/Textures.h"
#include "view/scene/Scene.h"

namespace view::battle {

class FogOfWar final : public HotFix_Common::FogWar {
 public:
  static constexpr const char* kObjectName = "FogOfWar";
  static constexpr const char* kPlaneName = "[RUNTIME] Fog_Plane";
  static constexpr const char* kTextureName = "[RUNTIME] Fog_Texture";
  static constexpr float kPlaneHeight = 2;
  static constexpr float kRefreshRate = 2;  // refreshes a second
  // The scene's fog colour, the plane's tint.
  static constexpr Color kFogColour{0.019607844f, 0.05882353f, 0.09803922f, 1};

  // The fog's object goes under `parent` (a root when none). `unitScale`:
  // world units a cell.
  FogOfWar(Scene& view, TextureRegistry& textures, float unitScale, NodeHandle parent = {});

  void Init(int x, int y) override;
  void AddRevealer(HotFix_Common::BattleUnitObject* unit) override;
  void RemoveRevealer(HotFix_Common::BattleUnitObject* unit) override;

  // Once a rendered frame: the timer, and a refresh when it is due.
  // `battleEnded`: the fog stays as it was.
  void Update(float seconds, bool battleEnded);
  // The refresh itself: fade, reveal, paint and upload.
  void Refresh();

  bool Started() const { return m_started; }
  const FogGrid& Grid() const { return m_grid; }
  // Whether the cell of a world point is visible now.
  bool GetFogValue(Vec3 world) const { return m_grid.VisibleAt(world.x, world.z); }
  // Whether the view of `unit`, standing at `world`, is hidden: it is not
  // of the local side and its cell is not visible. Nothing hides before the
  // fog is started or where the battle has no local side.
  bool Hides(const HotFix_Common::BattleUnitObject& unit, Vec3 world) const;
  std::size_t RevealerCount() const { return m_revealers.size(); }
  NodeHandle Plane() const { return m_plane; }
  TextureId Texture() const { return m_texture; }

  // The battle's end: the revealers go, and the fog's objects.
  void Clear();

 private:
  struct Revealer {
    HotFix_Common::BattleUnitObject* unit;
    HotFix_Common::SceneObjectHandle object;
  };

  Scene* m_view;
  TextureRegistry* m_textures;
  FogGrid m_grid;
  NodeHandle m_parent;
  NodeHandle m_root;
  NodeHandle m_plane;
  TextureId m_texture;
  bool m_started = false;
  float m_timer = 0;
  std::vector<Revealer> m_revealers;
};

}  // namespace view::battle
