// The fog of war: its cells for a small map with a few revealers (and the
// texture bytes they paint), the cell rounding, the bounds that keep an
// endless vision, an edge position and an oversized grid harmless, and the
// fog on the battle screen: started by the map, revealers named by the
// battle and read only while their objects exist, enemies hidden while
// their cell is not visible.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/Troop.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/fog/FogGrid.h"
#include "view/battle/fog/FogOfWar.h"
#include "view/battle/units/UnitController.h"
#include "view/scene/SpriteRenderer.h"

namespace {

using view::battle::FogGrid;
using view::battle::FogOfWar;

// The cells row by row (y = 0 first), as digits.
std::vector<std::string> Rows(const FogGrid& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.Y(); ++y) {
    std::string row;
    for (int x = 0; x < grid.X(); ++x) row += static_cast<char>('0' + grid.At(x, y));
    rows.push_back(row);
  }
  return rows;
}

struct Spot {
  float x, z, vision;
};

TEST(FogGrid, ASmallMapWithAFewRevealersMatchesItsTable) {
  struct Case {
    const char* name;
    std::vector<std::vector<Spot>> refreshes;  // the revealers of each refresh
    std::vector<std::string> rows;
  };
  // 10 by 6 cells of one world unit: cell x = round(x) + 5, y = round(z) + 3.
  const Case cases[] = {
      {"nothing reveals", {{}}, {"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "0000000000"}},
      // Radius 2 at cell (2, 2): dx and dy from -2 to 1, squares below 4;
      // the row and column at -2 only touch the circle, so they stay dark.
      {"one revealer",
       {{{-3, -1, 2}}},
       {"0000000000", "0222000000", "0222000000", "0222000000", "0000000000", "0000000000"}},
      // Vision 1.5 is radius 1: the revealer's own cell, in the far corner.
      {"two revealers, one in the corner",
       {{{-3, -1, 2}, {4.4f, 2, 1.5f}}},
       {"0000000000", "0222000000", "0222000000", "0222000000", "0000000000", "0000000002"}},
      // What was visible is seen once the revealer has moved on.
      {"seen before",
       {{{-3, -1, 2}}, {{1, 1, 1}}},
       {"0000000000", "0111000000", "0111000000", "0111000000", "0000002000", "0000000000"}},
      // A vision below one cell reveals nothing.
      {"below one cell", {{{0, 0, 0.99f}}}, {"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "0000000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FogGrid grid(1);
    ASSERT_TRUE(grid.Resize(10, 6));
    for (const auto& refresh : c.refreshes) {
      grid.Fade();
      for (const Spot& s : refresh) grid.Reveal(s.x, s.z, s.vision);
    }
    EXPECT_EQ(Rows(grid), c.rows);
  }
}

TEST(FogGrid, TheTextureHasOnePixelACellInTheThreeColours) {
  FogGrid grid(1);
  ASSERT_TRUE(grid.Resize(3, 2));
  grid.Reveal(-1, -1, 1);  // cell (0, 0) visible
  grid.Fade();             // ... now seen
  grid.Reveal(1, 0, 1);    // cell (2, 1) visible
  std::vector<std::uint8_t> bytes;
  grid.Paint(bytes);
  const std::vector<std::uint8_t> expected = {
      0, 0, 0, 178, 0, 0, 0, 255, 0, 0, 0, 255,  // y = 0: seen, never, never
      0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0,    // y = 1: never, never, visible
  };
  EXPECT_EQ(bytes, expected);
}

TEST(FogGrid, CellsRoundHalvesToTheEvenNeighbour) {
  FogGrid grid;  // 0.25 world units a cell
  ASSERT_TRUE(grid.Resize(200, 200));
  EXPECT_EQ(grid.CellX(0.125f), 100);
  EXPECT_EQ(grid.CellX(0.375f), 102);
  EXPECT_EQ(grid.CellX(-0.125f), 100);
  EXPECT_EQ(grid.CellY(0.625f), 102);
  EXPECT_EQ(grid.CellY(-25.0f), 0);
}

TEST(FogGrid, AnEndlessVisionCostsTheGridAndAnEdgePositionStaysInItsRow) {
  FogGrid grid(1);
  ASSERT_TRUE(grid.Resize(8, 4));
  // Infinite, huge and NaN visions and positions end, and reveal at most
  // the grid.
  grid.Reveal(0, 0, std::numeric_limits<float>::infinity());
  for (const std::string& row : Rows(grid)) EXPECT_EQ(row, "22222222");
  grid.Fade();
  grid.Reveal(1e30f, -1e30f, 1e30f);
  grid.Reveal(std::nanf(""), 0, std::nanf(""));
  grid.Fade();
  for (const std::string& row : Rows(grid)) EXPECT_EQ(row, "11111111");

  // A revealer past the right edge of row 1 clears nothing of row 2's start
  // (a linear index would wrap into it).
  FogGrid edge(1);
  ASSERT_TRUE(edge.Resize(4, 3));
  edge.Reveal(3, -1, 1);  // cell (5, 0): past the right edge of row 0
  EXPECT_EQ(Rows(edge), (std::vector<std::string>{"0000", "0000", "0000"}));
  EXPECT_FALSE(edge.VisibleAt(3, 0));
  edge.Reveal(1, -1, 1);  // cell (3, 0): the last of row 0 only
  EXPECT_EQ(Rows(edge), (std::vector<std::string>{"0002", "0000", "0000"}));
}

TEST(FogGrid, TheSizeIsBounded) {
  FogGrid grid(1);
  EXPECT_FALSE(grid.Resize(0, 5));
  EXPECT_FALSE(grid.Resize(5, -1));
  EXPECT_FALSE(grid.Resize(FogGrid::kMaxSide + 1, 2));
  EXPECT_FALSE(grid.Resize(FogGrid::kMaxSide, FogGrid::kMaxSide));
  EXPECT_TRUE(grid.Empty());
  EXPECT_TRUE(grid.Resize(60, 36));
  EXPECT_EQ(grid.Cells().size(), 60u * 36u);
}

TEST(FogOfWarPlane, InitMakesThePlaneOnceAndAnOversizedFogNone) {
  view::Scene scene;
  view::TextureRegistry textures;
  FogOfWar fog(scene, textures, 1);
  fog.Init(0, 10);
  EXPECT_FALSE(fog.Started());
  fog.Init(100000, 100000);
  EXPECT_FALSE(fog.Started()) << "a grid beyond the bounds is refused";
  fog.Init(6, 4);
  ASSERT_TRUE(fog.Started());
  const view::NodeHandle plane = scene.Find("FogOfWar/[RUNTIME] Fog_Plane");
  ASSERT_TRUE(plane);
  EXPECT_EQ(scene.Layer(plane), 3);
  EXPECT_FLOAT_EQ(scene.WorldPosition(plane).y, 2.0f);
  const auto* renderer = scene.Get<view::SpriteRenderer>(plane);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sprite.page, fog.Texture());
  EXPECT_FLOAT_EQ(renderer->size.x, 6);
  EXPECT_FLOAT_EQ(renderer->size.y, 4);
  const view::Image* image = textures.Get(fog.Texture());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 6);
  EXPECT_EQ(image->height, 4);
  fog.Init(8, 8);  // a second Init changes nothing
  EXPECT_EQ(fog.Grid().X(), 6);
  EXPECT_EQ(scene.NodeCount(), 2u);
}

// On the battle screen: the map's fog extent starts the fog, the battle
// names its revealers, a refresh comes twice a second and reads only units
// whose objects exist, and the views of enemy units whose cell is not
// visible are not drawn.
TEST(FogOnScreen, TheBattleRevealsAroundItsUnitsAndHidesEnemiesInFog) {
  battleview_test::ScreenHarness h;
  // Scripted: its person seats are the local side.
  auto& m = h.Open(battleview_test::RoomLaunch("3v3", std::nullopt, true));
  ASSERT_TRUE(h.PlayUntilPlaying());
  FogOfWar& fog = m.Overlays().Fog();
  ASSERT_TRUE(fog.Started());
  EXPECT_EQ(fog.Grid().X(), 60);
  EXPECT_EQ(fog.Grid().Y(), 36);
  ASSERT_TRUE(h.FramesUntil([] { return HotFix_Common::GameData::g_uGameLogicFrame >= 200; }));
  EXPECT_GT(fog.RevealerCount(), 0u);
  const HotFix_Common::Troop* local = HotFix_Common::GameData::g_troopManager->GetLocalTroop();
  ASSERT_NE(local, nullptr);
  int hidden = 0, friends = 0;
  const view::Scene& scene = h.stage.GetScene();
  for (const view::battle::UnitController* view : m.World().Units().Units()) {
    const HotFix_Common::BattleUnitObject* unit = view->Unit();
    if (!unit || unit->m_bKilled || !unit->m_bInBattle || unit->m_nDelayInBattle != 0 || !scene.Alive(view->Frame()))
      continue;
    const bool mine = unit->m_player && unit->m_player->troop() == local;
    const bool visible = fog.GetFogValue(scene.WorldPosition(view->UnitNode()));
    const bool shown = scene.ActiveInHierarchy(view->Frame());
    if (mine) {
      ++friends;
      EXPECT_TRUE(shown) << "the local side's units always show";
    } else {
      EXPECT_EQ(shown, visible) << "an enemy shows exactly while its cell is visible";
      EXPECT_EQ(view->FogHidden(), !visible);
      hidden += !shown;
    }
  }
  EXPECT_GT(friends, 0);
  EXPECT_GT(hidden, 0) << "some enemy stands in fog at frame 200";
  // The texture is the grid's paint.
  std::vector<std::uint8_t> painted;
  fog.Grid().Paint(painted);
  EXPECT_EQ(h.textures.Get(fog.Texture())->rgba, painted);
  EXPECT_TRUE(h.stage.GetScene().ActiveSelf(fog.Plane()));
}

// A battle of computer seats only has no side whose vision counts: no fog is
// drawn and every unit shows.
TEST(FogOnScreen, AWatchedBattleOfComputersDrawsNoFog) {
  battleview_test::ScreenHarness h;
  auto& m = h.Open(battleview_test::RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  ASSERT_TRUE(h.FramesUntil([] { return HotFix_Common::GameData::g_uGameLogicFrame >= 120; }));
  FogOfWar& fog = m.Overlays().Fog();
  ASSERT_TRUE(fog.Started());
  EXPECT_FALSE(h.stage.GetScene().ActiveSelf(fog.Plane()));
  for (const view::battle::UnitController* view : m.World().Units().Units()) EXPECT_FALSE(view->FogHidden());
}

}  // namespace

namespace {

// With a local side the fog works, numbers and buff views come and go: the
// battle on screen is still the headless battle, frame by frame.
TEST(FogOnScreen, AScriptedBattleUnderFogIsTheHeadlessBattle) {
  const int frames = 300;
  const HotFix_View::BattleLaunch launch = battleview_test::RoomLaunch("3v3", std::nullopt, true);
  std::vector<std::uint64_t> headless;
  {
    HotFix_Common::BattleSession session;
    HotFix_Common::BattleSessionOptions options = launch.options;
    session.SetUp(launch.setUp, std::move(options));
    session.SetFrameCallback([&] { headless.push_back(session.Digest()); });
    while (session.Frame() < frames) session.Step(1.0f / 60);
  }
  battleview_test::ScreenHarness h;
  HotFix_View::BattleMediator& m = h.Open(launch);
  std::vector<std::uint64_t> digests;
  h.LoaderReady();
  ASSERT_TRUE(h.FramesUntil([&] {
    if (m.State() == HotFix_View::InitState::Playing && digests.empty())
      m.Session().SetFrameCallback([&] { digests.push_back(m.Session().Digest()); });
    return m.State() == HotFix_View::InitState::Playing && m.Session().Frame() >= frames;
  }));
  EXPECT_TRUE(m.Overlays().Fog().Started());
  EXPECT_GT(m.Overlays().Fog().RevealerCount(), 0u);
  EXPECT_EQ(digests, headless);
}

}  // namespace
