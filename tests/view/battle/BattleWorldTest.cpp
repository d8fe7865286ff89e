// What the battle draws of the simulation: the map from the level's
// geometry and markers, the tilted camera and its bounds, the mini-map,
// the poison ring, the unit views where the simulation puts its units,
// and the drag that moves the camera; all without touching the
// simulation's scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "tests/view/battle/ScreenHarness.h"
#include "tests/view/support/Input.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/hud/ScreenDrag.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/BattleWorld.h"
#include "view/battle/world/QuadBatch.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Slider.h"

namespace {

using namespace battleview_test;
using namespace view::battle;
using HotFix_Common::GameData;

float Distance2D(view::Vec3 a, view::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A small level: two plates, a rock, a 3 x 3 hill, two bases, a tower spot
// of side 2, one lane of three points.
void SmallLevel(HotFix_Common::Scene& sim) {
  sim.AddBox(HotFix_Common::kGroundLayer, {-10, -1, -5}, {-1, 0, 5});
  sim.AddBox(HotFix_Common::kGroundLayer, {1, -1, -5}, {10, 0, 5});
  sim.AddBox(HotFix_Common::kObstacleLayer, {3, 0, 1}, {4, 1.5f, 2});
  sim.AddHeightField(HotFix_Common::kGroundLayer, -8, -4, 1, 3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
  const auto bases = sim.Create("BaseList");
  sim.SetLocalPosition(sim.Create("1", bases), {-8, 0, 0});
  sim.SetLocalPosition(sim.Create("2", bases), {8, 0, 0});
  const auto towers = sim.Create("TowerList");
  const auto tower = sim.Create("1", towers);
  sim.SetComponent(tower, "CrystalMarker", {{"TroopId", 2}});
  const auto lane = sim.Create("1", sim.Create("1", sim.Create("PathList")));
  for (int i = 1; i <= 3; ++i) sim.SetLocalPosition(sim.Create(std::to_string(i), lane), {i * 2.0f, 0, 0});
}

struct World {
  view::TextureRegistry textures;
  view::Assets assets{OSTRELLE_BUILD_DIR, textures};
  view::Scene view;
  HotFix_Common::Scene sim;
  BattleWorld world{view, sim, assets};
  view::NodeHandle Child(const char* path) const { return view.Find(world.Map(), path); }
  const std::vector<QuadBatch::Quad>& Quads(const char* group) const {
    return view.Get<QuadBatch>(Child(group))->Quads();
  }
};

view::Vec3 Centre(const QuadBatch::Quad& q) { return (q.quad.corner[0] + q.quad.corner[2]) * 0.5f; }

TEST(BattleWorld, DrawsTheMapFromTheLevelItIsGiven) {
  World w;
  SmallLevel(w.sim);
  const std::size_t simObjects = w.sim.ObjectCount();
  w.world.BuildMap();
  EXPECT_EQ(w.sim.ObjectCount(), simObjects) << "the view makes no object of the simulation's";
  EXPECT_EQ(w.view.Name(w.world.Map()), "map");
  const auto& ground = w.Quads("Ground");
  ASSERT_EQ(ground.size(), 2u + 4u) << "two plates and four hill cells";
  EXPECT_EQ(w.Quads("Walls").size(), 2u) << "the rock's top and the face the camera sees";
  EXPECT_EQ(w.Quads("Lanes").size(), 2u) << "three points, two segments";
  ASSERT_EQ(w.Quads("Positions").size(), 3u) << "two bases and a tower spot";

  // The plate's quad covers the plate; the hill's cells stand above it.
  EXPECT_EQ(ground[0].quad.corner[0], (view::Vec3{-10, 0, -5}));
  EXPECT_EQ(ground[0].quad.corner[2], (view::Vec3{-1, 0, 5}));
  EXPECT_EQ(Centre(ground[2]).y, 0.25f);
  // The lane's first segment runs from (2, 0) to (4, 0), along x.
  const auto& segment = w.Quads("Lanes")[0];
  EXPECT_NEAR(Centre(segment).x, 3, 1e-5);
  for (const view::Vec3& c : segment.quad.corner) {
    EXPECT_NEAR(std::abs(c.x - 3), 1, 1e-5);
    EXPECT_NEAR(std::abs(c.z), 0.25, 1e-5);
  }
  // The tower spot takes the colour of the side its marker names.
  const auto red = w.assets.LoadSprite(BattleBundles::kDecals, "decal_ring_red");
  ASSERT_TRUE(red);
  EXPECT_EQ(w.Quads("Positions")[2].texture, red->page);
  // Everything of the map is on the map layer, which both cameras see.
  w.view.visitDepthFirst(w.world.Map(), true, [&](view::NodeHandle n) {
    EXPECT_EQ(w.view.Layer(n), kMapLayer) << w.view.Name(n);
    return true;
  });
}

TEST(BattleWorld, TheCameraLooksDownAtItsPointWithinItsBounds) {
  World w;
  const view::WindowSize window{1280, 720};
  auto* camera = w.view.Get<view::Camera>(w.world.BattleCameraNode());
  view::FollowCamera* follow = w.world.Follow();
  ASSERT_TRUE(camera && follow);
  const auto centre = camera->WorldToScreen({0, 0, 0}, window);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 640, 0.5);
  EXPECT_NEAR(centre->y, 360, 0.5);
  // Farther along z is higher on the screen: the camera looks along +z.
  EXPECT_LT(camera->WorldToScreen({0, 0, 5}, window)->y, centre->y);
  EXPECT_GT(camera->WorldToScreen({5, 0, 0}, window)->x, centre->x);

  w.world.InitMoveBounds({{0, 0, 0}, {10, 0, 5}});
  follow->SetLookPoint({50, 0, -50});
  EXPECT_EQ(follow->LookPoint(), (view::Vec3{10, 0, -5}));
  w.world.InitCamera();
  EXPECT_EQ(follow->LookPoint(), (view::Vec3{0, 0, 0}));
}

TEST(BattleWorld, ThePoisonRingStandsAtItsRadiusWhileTheModeHasOne) {
  view::Scene scene;
  const view::NodeHandle parent = scene.Create("world");
  PoisonRingView ring(scene, parent);
  EXPECT_FALSE(scene.ActiveSelf(ring.Root()));
  ring.Update(true, 12);
  EXPECT_TRUE(scene.ActiveSelf(ring.Root()));
  const auto& segments = scene.Get<QuadBatch>(ring.Root())->Quads();
  EXPECT_EQ(segments.size(), static_cast<std::size_t>(PoisonRingView::kSegments));
  for (const auto& segment : segments) EXPECT_NEAR(Distance2D(Centre(segment), {}), 12, 1e-3);
  ring.Update(false, 12);
  EXPECT_FALSE(scene.ActiveSelf(ring.Root()));
  ring.Update(true, 0);
  EXPECT_FALSE(scene.ActiveSelf(ring.Root())) << "a ring shrunk to nothing";
}

TEST(BattleWorld, InABattleTheUnitViewsStandWhereTheSimulationDrawsItsUnits) {
  ScreenHarness h;
  h.Open(RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  ASSERT_TRUE(h.FramesUntil([&] { return GameData::g_uGameLogicFrame >= 300; }));
  BattleWorld& world = h.Mediator().World();
  const view::Scene& scene = h.stage.GetScene();
  const HotFix_Common::Scene& sim = HotFix_Common::Scene::Current();

  // Every live unit has its view: its frame below the unit's node, where the
  // simulation has the unit, its visual loaded and shown, its bar filled by
  // its hit points.
  int live = 0, boxes = 0;
  // Made in the last few logic frames (the unique id ends with the frame).
  const auto newborn = [](const std::string& id) {
    const auto at = id.rfind('_');
    return at != std::string::npos && std::stol(id.substr(at + 1)) + 3 > static_cast<long>(GameData::g_uGameLogicFrame);
  };
  for (const view::battle::UnitController* unitView : world.Units().Units()) {
    const HotFix_Common::BattleUnitObject* unit = unitView->Unit();
    ASSERT_NE(unit, nullptr);
    if (unit->m_bKilled || !sim.Exists(unit->m_sceneObject)) continue;
    boxes += scene.ActiveInHierarchy(unitView->MiniMapBox());
    // The unit's frame comes a frame after the unit, its visual after that.
    if (newborn(unit->m_strUniqueId)) continue;
    ++live;
    const auto p = sim.GetLocalPosition(unit->m_sceneObject);
    EXPECT_EQ(scene.WorldPosition(unitView->UnitNode()), (view::Vec3{p.x, p.y, p.z})) << unit->m_strUniqueId;
    EXPECT_FALSE(unitView->CheckViewAnimationIsNull()) << unit->m_strUniqueId << ": its visual arrived";
    const view::NodeHandle visual = unitView->Skeleton() ? unitView->Skeleton() : unitView->ObjectVisual();
    if (unit->m_bInBattle && unit->m_nDelayInBattle == 0) {
      EXPECT_TRUE(scene.ActiveInHierarchy(visual)) << unit->m_strUniqueId;
    }
    if (const auto* bar = scene.Get<view::Slider>(unitView->HpBar()); bar && scene.ActiveSelf(unitView->HpBar())) {
      EXPECT_NEAR(bar->Value(), static_cast<float>(unit->m_fixHp) / static_cast<float>(unit->m_fixOrignalHp), 1e-3)
          << unit->m_strUniqueId;
    }
  }
  EXPECT_GT(live, 6) << "heroes, crystals and towers at least";

  // The camera follows the first seat's hero.
  const HotFix_Common::Player* watched = world.Followed();
  ASSERT_NE(watched, nullptr);
  EXPECT_EQ(watched, LockStep::deref(GameData::g_troopManager).listTroops().front()->m_listPlayer.front());
  // It keeps its look inside the map's camera rectangle.
  const auto hero = sim.GetLocalPosition(watched->heroUnit()->m_sceneObject);
  const view::GroundRect bounds = *world.Follow()->bounds;
  const view::Vec3 goal{std::clamp(hero.x, bounds.minX, bounds.maxX), 0, std::clamp(hero.z, bounds.minZ, bounds.maxZ)};
  EXPECT_LT(Distance2D(world.Follow()->LookPoint(), goal), 1.5f);

  // The last frame drew the battle camera, then the mini-map camera inside
  // the mini-map's frame, with one dot per live unit.
  const view::DrawList& list = h.stage.LastDrawList();
  ASSERT_GE(list.cameras.size(), 3u) << "battle, mini-map and UI";
  const view::DrawCamera& mini = list.cameras[1];
  view::battle::ScreenRect frame;
  ASSERT_TRUE(view::battle::ScreenRectOf(scene, scene.Find(h.Mediator().Root(), "miniMap"), h.platform.Size(), frame));
  EXPECT_NEAR(mini.x, frame.x, 1);
  EXPECT_NEAR(mini.y, frame.y, 1);
  EXPECT_NEAR(mini.width, frame.width, 1);
  EXPECT_NEAR(mini.height, frame.height, 1);
  EXPECT_NEAR(static_cast<float>(mini.width) / static_cast<float>(mini.height),
              static_cast<float>(GameData::g_v2MapSize.x) / static_cast<float>(GameData::g_v2MapSize.y), 0.05)
      << "the frame has the map's shape";
  int dots = 0;
  for (const view::DrawItem& item : list.items) dots += item.camera == 1 && item.layer == kMiniMapLayer;
  EXPECT_GT(boxes, 6);
  EXPECT_EQ(dots, boxes) << "a box on the mini-map for every unit shown";
  EXPECT_FALSE(scene.ActiveInHierarchy(scene.Find("BattleWorld/PoisonRing"))) << "three against three has no ring";
}

TEST(BattleWorld, TheSingleRoomShowsItsPoisonRing) {
  ScreenHarness h;
  h.Open(RoomLaunch("single"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  h.Frame();
  const view::Scene& scene = h.stage.GetScene();
  const view::NodeHandle ring = scene.Find("BattleWorld/PoisonRing");
  ASSERT_TRUE(GameData::g_bPosisionEnabled);
  EXPECT_TRUE(scene.ActiveInHierarchy(ring));
  EXPECT_NEAR(Distance2D(Centre(scene.Get<QuadBatch>(ring)->Quads()[0]), {}),
              static_cast<float>(GameData::g_fixPoisonRing), 1e-3);
}

TEST(BattleWorld, DraggingTheBattlefieldMovesTheCameraButNotFromTheCardCorner) {
  ScreenHarness h;
  h.Open(RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  h.Frame();
  view::FollowCamera* follow = h.Mediator().World().Follow();
  auto drag = [&](float x0, float y0, float x1, float y1) {
    const view::Vec3 before = follow->LookPoint();
    h.platform.Push(viewtest::Pointer(view::InputKind::PointerDown, 0, x0, y0));
    for (int i = 1; i <= 4; ++i)
      h.platform.Push(
          viewtest::Pointer(view::InputKind::PointerMove, 0, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4));
    h.platform.Push(viewtest::Pointer(view::InputKind::PointerUp, 0, x1, y1));
    h.Frame();
    return Distance2D(follow->LookPoint(), before);
  };
  EXPECT_GT(drag(500, 400, 700, 300), 1.0f) << "a drag on the battlefield looks around";
  EXPECT_FALSE(follow->Following()) << "and stops following until the hero asks again";
  EXPECT_LT(drag(1200, 650, 900, 500), 1e-4f) << "the card corner keeps its drags";
}

}  // namespace
