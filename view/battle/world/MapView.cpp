/*
 * Turns the simulation's boxes, height fields and named object lists into flat coloured quads
 * below one root node. Build runs a pass for the ground, the walls, the lanes and the positions,
 * and each fills its own QuadBatch made by Group. Nothing is depth tested, so what covers what
 * follows from the sort order given to each quad, not from its height. The simulation is only
 * read, so a later change in it does not show until the map is built again.
 */
#include "view/battle/world/MapView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "view/battle/BattleBundles.h"
#include "view/battle/world/BattleColours.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/QuadBatch.h"

namespace view::battle {
namespace {

using HotFix_Common::SceneObjectHandle;
using SimScene = HotFix_Common::Scene;

// Just above the ground, so that lanes and rings never dip under a plate
// in the mini-map's straight-down view.
constexpr float kLift = 0.02f;

Vec3 ToVec(HotFix_Common::Vector3f v) { return {v.x, v.y, v.z}; }

// Blends each channel from a to b. Clamping t keeps a height below zero at plain a: with kGrass
// and kHill, t 0.5 gives red 0.44, and t -0.2 gives kGrass itself.
Color Shade(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A group of the map: a node with one batch of quads.
QuadBatch& Group(Scene& view, NodeHandle parent, const char* name) {
  return *view.Add<QuadBatch>(view.Create(name, parent));
}

void BuildGround(Scene& view, NodeHandle parent, const SimScene& sim) {
  QuadBatch& ground = Group(view, parent, "Ground");
  for (const auto& box : sim.Boxes()) {
    if (box.layer != HotFix_Common::kGroundLayer) continue;
    // Only the top face of a plate is drawn, at max.y. A box from x 10 to 30 becomes a quad
    // centred at 20 and 20 wide.
    ground.AddGround({(box.min.x + box.max.x) / 2, box.max.y, (box.min.z + box.max.z) / 2},
                     {box.max.x - box.min.x, box.max.z - box.min.z}, 0, kGrass, kGroundOrder);
  }
  // A hill is shaded by its height, a quad per cell at the cell's mean height.
  for (const auto& field : sim.HeightFields()) {
    if (field.layer != HotFix_Common::kGroundLayer) continue;
    // The floor of 0.01 keeps h / top from dividing by zero on a field that is flat at height 0.
    const float top = std::max(0.01f, *std::max_element(field.heights.begin(), field.heights.end()));
    // Heights are samples at cell corners, so there is one cell fewer than samples each way: 3 by
    // 3 samples make four quads, and a width of 1 makes none.
    for (int z = 0; z + 1 < field.depth; ++z)
      for (int x = 0; x + 1 < field.width; ++x) {
        // Samples lie row by row with x running fastest: in a field 5 wide, (2, 1) is index 7.
        auto at = [&](int i, int j) { return field.heights[static_cast<std::size_t>(i + j * field.width)]; };
        const float h = (at(x, z) + at(x + 1, z) + at(x, z + 1) + at(x + 1, z + 1)) / 4;
        // The half cell moves from the cell's corner to its middle: origin 10, cell size 2 and x 3
        // give a centre at 17.
        ground.AddGround({field.originX + (static_cast<float>(x) + 0.5f) * field.cellSize, h,
                          field.originZ + (static_cast<float>(z) + 0.5f) * field.cellSize},
                         {field.cellSize, field.cellSize}, 0, Shade(kGrass, kHill, h / top), kHillOrder);
      }
  }
}

// Walls and rocks: a top and the face turned to the battle camera, drawn
// back to front.
void BuildWalls(Scene& view, NodeHandle parent, const SimScene& sim) {
  QuadBatch& walls = Group(view, parent, "Walls");
  std::vector<const SimScene::Box*> boxes;
  for (const auto& box : sim.Boxes())
    if (box.layer == HotFix_Common::kObstacleLayer) boxes.push_back(&box);
  // The camera looks towards +z, so the box with the greater max.z is farther and must be drawn
  // first. The stable sort keeps the simulation's order for boxes at the same z.
  std::stable_sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->max.z > b->max.z; });
  // Each box uses two orders, its top and then its front, so a nearer box covers both faces of a
  // farther one. The third box gets kWallOrder + 4 and + 5.
  int order = kWallOrder;
  for (const auto* box : boxes) {
    const float cx = (box->min.x + box->max.x) / 2, cz = (box->min.z + box->max.z) / 2;
    const float w = box->max.x - box->min.x, d = box->max.z - box->min.z, h = box->max.y - box->min.y;
    walls.AddGround({cx, box->max.y, cz}, {w, d}, 0, kWallTop, order++);
    // The front stands at min.z, the side nearest the camera.
    walls.AddUpright({cx, (box->min.y + box->max.y) / 2, box->min.z}, {w, h}, kWallFront, order++);
  }
}

// Numbered children ("1", "2", ...) in number order; others are skipped.
std::vector<SceneObjectHandle> Numbered(const SimScene& sim, SceneObjectHandle parent) {
  std::vector<std::pair<int, SceneObjectHandle>> numbered;
  for (SceneObjectHandle child : sim.Children(parent)) {
    const std::string name = sim.GetName(child);
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The number must take up the whole name: "12" passes, while "12a", an empty name or a number
    // too large for an int is skipped.
    if (error == std::errc() && end == name.data() + name.size()) numbered.emplace_back(n, child);
  }
  // Sorting by value puts "10" after "9", where sorting by text would put it before "2". Equal
  // numbers, such as "1" and "01", keep their child order.
  std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<SceneObjectHandle> out;
  for (auto& [n, child] : numbered) out.push_back(child);
  return out;
}

void AddSegment(QuadBatch& lanes, Vec3 a, Vec3 b, float width, Color colour) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float length = std::hypot(dx, dz);
  // Two points in the same place give no direction, so no quad is added.
  if (length <= 0) return;
  // Yaw is measured from +z towards +x, as AddGround turns its quads, hence dx before dz. From (0,
  // 0) to (3, 4) in x and z the length is 5 and the yaw about 36.9 degrees.
  const float yaw = std::atan2(dx, dz) * 180.0f / std::numbers::pi_v<float>;
  // The quad is level, so it takes the higher end's height on a slope.
  lanes.AddGround({(a.x + b.x) / 2, std::max(a.y, b.y) + kLift, (a.z + b.z) / 2}, {width, length}, yaw, colour,
                  kLaneOrder);
}

// A lane is an object whose numbered children are its points; lists of
// lanes nest ("PathList/1/2/...").
void BuildLanes(QuadBatch& lanes, const SimScene& sim, SceneObjectHandle list, float width, Color colour,
                int depth = 0) {
  const auto children = Numbered(sim, list);
  // The depth limit ends the recursion on deeply nested lists.
  if (children.empty() || depth > 8) return;
  // Children count as points only when none of them has children. In a mixed list each child is
  // taken as a list, and a childless one then draws nothing.
  const bool points = std::all_of(children.begin(), children.end(),
                                  [&](SceneObjectHandle c) { return sim.Children(c).empty(); });
  if (!points) {
    for (SceneObjectHandle c : children) BuildLanes(lanes, sim, c, width, colour, depth + 1);
    return;
  }
  for (std::size_t i = 1; i < children.size(); ++i)
    AddSegment(lanes, ToVec(sim.GetLocalPosition(children[i - 1])), ToVec(sim.GetLocalPosition(children[i])), width,
               colour);
}

// The side a marker names (its respawn point's or crystal marker's troop), 0 when none.
int MarkerTroop(const SimScene& sim, SceneObjectHandle object) {
  // The first component with an integer TroopId wins; one whose TroopId is missing or of another
  // type is passed over.
  for (const char* component : {"MapRespawnPoint", "CrystalMarker"})
    if (const auto* c = sim.GetComponent(object, component))
      if (c->is_object() && c->contains("TroopId") && (*c)["TroopId"].is_number_integer())
        return (*c)["TroopId"].get<int>();
  return 0;
}

// Any troop but 1 and 2 gets the gold skin, including the 0 that stands for no side.
const SideSkin& SkinOfTroop(int troop) { return troop == 1 ? kBlue : troop == 2 ? kRed : kGold; }

void BuildPositions(Scene& view, NodeHandle parent, const SimScene& sim, Assets& assets) {
  QuadBatch& positions = Group(view, parent, "Positions");
  struct Kind {
    const char* list;
    float size;
  };
  for (const Kind kind : {Kind{"BaseList", 4.0f}, Kind{"TowerList", 2.6f}, Kind{"RespawnList", 1.6f},
                          Kind{"TreasureList", 1.4f}}) {
    const SceneObjectHandle list = sim.Find(kind.list);
    // A level without this list simply gets no rings of its kind.
    if (!list) continue;
    const bool bases = std::string_view(kind.list) == "BaseList";
    for (SceneObjectHandle child : sim.Children(list)) {
      const std::string name = sim.GetName(child);
      // A base is its side's by number; other spots by their marker.
      const int troop = bases ? (name == "1" ? 1 : name == "2" ? 2 : 0) : MarkerTroop(sim, child);
      const SideSkin& skin = SkinOfTroop(troop);
      Vec3 p = ToVec(sim.GetLocalPosition(child));
      p.y += kLift;
      // The side shows through the picture chosen, not the tint: troop 1 takes "decal_ring_blue".
      positions.AddGround(p, {kind.size, kind.size}, 0, Color::White(), kMarkOrder,
                          assets.SpriteOrPlaceholder(BattleBundles::kDecals, std::string("decal_ring_") + skin.name));
    }
  }
}

}  // namespace

void MapView::Build(Scene& view, NodeHandle root, const SimScene& sim, Assets& assets) {
  BuildGround(view, root, sim);
  BuildWalls(view, root, sim);
  // Both lane lists share this batch and kLaneOrder; the wider soldier lanes are added before the
  // hero lanes.
  QuadBatch& lanes = Group(view, root, "Lanes");
  if (const SceneObjectHandle list = sim.Find("SoldierPathList")) BuildLanes(lanes, sim, list, 0.8f, kSoldierLane);
  if (const SceneObjectHandle list = sim.Find("PathList")) BuildLanes(lanes, sim, list, 0.5f, kHeroLane);
  BuildPositions(view, root, sim, assets);
}

}  // namespace view::battle
