// Floating badges on a fake clock: a badge rides 2 above the unit it
// follows while its "open" animation plays, parks at the invalid position
// when it completes and is taken again; one whose unit went stays where it
// stood; a still badge (no animation) parks after a second; Clear
// destroys them all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "view/assets/Assets.h"
#include "view/assets/AsyncLoads.h"
#include "view/battle/float/FloatAnimations.h"
#include "view/render/ImageCodec.h"
#include "view/scene/Scene.h"

namespace {

namespace fs = std::filesystem;
using view::NodeHandle;

// Members are initialised in declaration order before the constructor body runs, so `assets`
// receives `root` before its directory exists; the files only have to be there by the first Show.
// `loads` and `badges` hold on to members above them, so keep that order.
class FloatAnimationsTest : public ::testing::Test {
 protected:
  FloatAnimationsTest() {
    fs::create_directories(root / "fx");
    view::Image sheet;
    sheet.width = 4;
    sheet.height = 1;
    // Sixteen bytes are 4 by 1 pixels of four channels, one pixel for each flipbook frame. At 8
    // frames a second the four frames of "open" last 0.5 s, the length the tests count on.
    sheet.rgba.assign(16, 255);
    EXPECT_TRUE(view::WritePng(sheet, root / "fx" / "sheet.png"));
    std::ofstream(root / "fx" / "badge_book.json")
        << R"({"flipbook": 1, "sheet": "sheet.png", "columns": 4, "rows": 1, "frameWidth": 1, "frameHeight": 1,
              "fps": 8, "animations": {"open": {"frames": [0, 1, 2, 3]}}})";
    std::ofstream(root / "fx" / "get_stealth.json")
        << R"({"template": 1, "root": {"name": "get_stealth", "children": [{"name": "skeleton",
              "components": [{"type": "Flipbook", "flipbook": "badge_book"}]}]}})";
    // This template has a sprite and no flipbook, so nothing in it plays or ends; the still badge
    // test uses it.
    std::ofstream(root / "fx" / "get_box.json")
        << R"({"template": 1, "root": {"name": "get_box", "components": [{"type": "Sprite", "sprite": "sheet"}]}})";
    unit = scene.Create("unit");
    scene.SetWorldPosition(unit, {3, 0, 4});
  }
  ~FloatAnimationsTest() override { fs::remove_all(root); }

  void Frame(float seconds = 1.0f / 60) {
    loads.Update();
    scene.Update(seconds);
    scene.EndFrame();
  }
  void Run(float seconds) {
    // The small margin keeps rounding in the summed steps from adding a frame: 0.6 s gives 36
    // frames.
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Frame();
  }

  // The process id keeps test processes running side by side out of each other's files, which the
  // destructor deletes.
  fs::path root = fs::temp_directory_path() / ("floatanims_" + std::to_string(::getpid()));
  view::Scene scene;
  view::TextureRegistry textures;
  view::Assets assets{root, textures};
  view::AsyncLoads loads{assets, scene};
  NodeHandle unit;
  // Handle 7 resolves to whatever `unit` holds at the time of the call, and other ids give a null
  // handle.
  view::battle::FloatAnimations badges{
      scene, loads, "fx", [this](HotFix_Common::SceneObjectHandle object) { return object.id == 7 ? unit : NodeHandle{}; }};
};

TEST_F(FloatAnimationsTest, ABadgeFollowsItsUnitUntilItsAnimationEndsThenParks) {
  badges.Show("get_stealth", HotFix_Common::SceneObjectHandle{7});
  badges.Show("get_stealth", HotFix_Common::SceneObjectHandle{99});  // no view: nothing
  Frame();
  Frame();
  auto pool = badges.Pool("get_stealth");
  ASSERT_EQ(pool.size(), 1u);
  // This pointer is read again after parking and retaking, which works because the pool reuses the
  // instance. It must not be read after Clear.
  const auto* badge = scene.Get<HotFix_Common::FloatAnimation>(pool[0]);
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->Free());
  scene.SetWorldPosition(unit, {5, 0, 1});
  Frame();
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).x, 5);
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).y, 2);
  Run(0.6f);  // "open" lasts 0.5 s
  EXPECT_TRUE(badge->Free());
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).x, 1000);
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).y, -15);
  badges.Show("get_stealth", HotFix_Common::SceneObjectHandle{7});
  Frame();
  EXPECT_EQ(badges.Pool("get_stealth").size(), 1u) << "the parked badge is taken again";
  EXPECT_FALSE(badge->Free());
  // Its unit goes: it stays where it stood until its animation ends.
  Frame();
  const view::Vec3 stood = scene.WorldPosition(pool[0]);
  scene.Destroy(unit);
  // Twelve frames, with the two since the badge was retaken, come to about 0.23 s of the 0.5 s
  // animation. A run past its end would park the badge at x 1000 and fail the comparison.
  Run(0.2f);
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).x, stood.x);
  badges.Clear();
  // `pool` is a copy taken earlier, so its handle can still be asked about once the badges' own
  // pool is empty.
  Frame();
  EXPECT_TRUE(badges.Pool("get_stealth").empty());
  EXPECT_FALSE(scene.Alive(pool[0]));
}

}  // namespace

namespace {

TEST_F(FloatAnimationsTest, AStillBadgeParksAfterASecond) {
  badges.Show("get_box", "kapai", HotFix_Common::SceneObjectHandle{7});
  Frame();
  const auto pool = badges.Pool("get_box");
  ASSERT_EQ(pool.size(), 1u);
  const auto* badge = scene.Get<HotFix_Common::FloatAnimation>(pool[0]);
  // With the frame before it this makes 55 frames, about 0.92 s, just short of the second; the
  // next nine bring it to about 1.07 s.
  Run(0.9f);
  EXPECT_FALSE(badge->Free());
  Run(0.15f);
  EXPECT_TRUE(badge->Free());
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).y, -15);
}

}  // namespace
