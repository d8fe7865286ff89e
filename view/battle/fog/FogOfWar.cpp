#include "view/battle/fog/FogOfWar.h"

#include <algorithm>
#include <string>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/units/BattleUnitObject.h"
#include "view/battle/world/BattleLayers.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::LogTools;

FogOfWar::FogOfWar(Scene& view, TextureRegistry& textures, float unitScale, NodeHandle parent)
    : m_view(&view), m_textures(&textures), m_grid(unitScale), m_parent(parent) {}

void FogOfWar::Init(int x, int y) {
  if (x <= 0 || y <= 0 || m_started) return;
  if (!m_grid.Resize(x, y)) {
    LogTools::LogError("fog of war: " + std::to_string(x) + " by " + std::to_string(y) + " cells is more than " +
                       std::to_string(FogGrid::kMaxSide) + " a side or " + std::to_string(FogGrid::kMaxCells) +
                       " in all; no fog");
    return;
  }
  Image image;
  image.width = x;
  image.height = y;
  m_grid.Paint(image.rgba);
  // One page for the fog, whatever the battle: a second battle repaints it.
  m_texture = m_textures->Find(kTextureName);
  if (m_texture)
    *m_textures->Edit(m_texture) = std::move(image);
  else
    m_texture = m_textures->Add(kTextureName, std::move(image));

  m_root = m_view->Create(kObjectName, m_parent);
  m_plane = m_view->Create(kPlaneName, m_root);
  m_view->SetLayer(m_plane, kFogLayer);
  m_view->SetLocalPosition(m_plane, {0, kPlaneHeight, 0});
  auto* plane = m_view->Add<SpriteRenderer>(m_plane);
  plane->facing = SpriteFacing::Ground;
  plane->sprite.page = m_texture;
  // Row y of the texture is cell row y, counted from the low-z edge.
  plane->sprite.uv = {0, 1, 1, 0};
  plane->size = {m_grid.UnitScale() * static_cast<float>(x), m_grid.UnitScale() * static_cast<float>(y)};
  plane->colour = kFogColour;
  plane->sortingOrder = kFogOrder;
  m_timer = 0;
  m_started = true;
}

void FogOfWar::AddRevealer(BattleUnitObject* unit) {
  if (!unit) return;
  for (const Revealer& r : m_revealers)
    if (r.unit == unit) return;
  m_revealers.push_back({unit, unit->m_sceneObject});
}

void FogOfWar::RemoveRevealer(BattleUnitObject* unit) {
  std::erase_if(m_revealers, [unit](const Revealer& r) { return r.unit == unit; });
}

namespace {

// A battle watched with no side of its own (computer seats only, not a
// replay) reveals nothing: nobody's vision counts, so the fog would cover
// the whole field. There it is not drawn and hides nothing.
bool Watched() {
  using HotFix_Common::GameData;
  return GameData::g_bRplayMode || (GameData::g_troopManager && GameData::g_troopManager->GetLocalTroop());
}

}  // namespace

void FogOfWar::Update(float seconds, bool battleEnded) {
  if (!m_started) return;
  m_view->SetActive(m_plane, Watched());
  if (battleEnded) return;
  m_timer += seconds;
  const float period = 1 / kRefreshRate;
  if (m_timer < period) return;
  m_timer -= period;
  Refresh();
}

void FogOfWar::Refresh() {
  if (!m_started) return;
  m_grid.Fade();
  const HotFix_Common::Scene& sim = HotFix_Common::Scene::Current();
  // A revealer whose object went is no longer read, nor kept.
  std::erase_if(m_revealers, [&](const Revealer& r) { return !sim.Exists(r.object); });
  for (const Revealer& r : m_revealers) {
    const BattleUnitObject& unit = *r.unit;
    m_grid.Reveal(static_cast<float>(unit.m_fixv3LogicPosition.x), static_cast<float>(unit.m_fixv3LogicPosition.z),
                  static_cast<float>(unit.m_fixVisionDistance));
  }
  if (Image* image = m_textures->Edit(m_texture)) m_grid.Paint(image->rgba);
}

bool FogOfWar::Hides(const BattleUnitObject& unit, Vec3 world) const {
  if (!m_started || !HotFix_Common::GameData::g_troopManager) return false;
  const HotFix_Common::Troop* local = HotFix_Common::GameData::g_troopManager->GetLocalTroop();
  // Without a local side (a replay, a watched battle) every side shows.
  if (!local) return false;
  if (unit.m_player && unit.m_player->troop() == local) return false;
  return !GetFogValue(world);
}

void FogOfWar::Clear() {
  m_revealers.clear();
  m_view->Destroy(m_root);
  m_root = m_plane = {};
  m_started = false;
}

}  // namespace view::battle
