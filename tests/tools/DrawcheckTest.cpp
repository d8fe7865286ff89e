// The window check program end to end: a real window, the generated art,
// the screenshot read back and probed; and the one-line refusal without a
// display.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/view/support/Pixels.h"
#include "tests/view/support/Programs.h"
#include "tests/view/support/Windowed.h"
#include "view/render/ImageCodec.h"

namespace {

namespace fs = std::filesystem;
using view::testing::NearColour;
using view::testing::ReadFile;
using Result = view::testing::ProgramResult;

// The prefix goes before the program, so an env command can change its environment; an empty one
// runs it as it is.
Result RunDrawcheck(const std::string& prefix, const std::string& args) {
  return view::testing::RunCommand(prefix + " " OSTRELLE_DRAWCHECK " " + args);
}

TEST(Drawcheck, DrawsTheTestCardAndItsScreenshotShowsIt) {
  OSTRELLE_REQUIRE_DISPLAY();
  const fs::path shot = fs::temp_directory_path() / ("drawcheck_" + std::to_string(::getpid()) + ".png");
  const Result r = RunDrawcheck("", "--frames 3 --assets " OSTRELLE_ASSETS " --screenshot " + shot.string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  std::string error;
  const auto image = view::DecodeImage(ReadFile(shot), &error);
  // Removed as soon as it is decoded, before the assertions below can leave the test.
  fs::remove(shot);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);

  // The coordinates are window pixels of a 1280 x 720 picture, which is why its size is asserted
  // first. The glow pair shows additive blending: (128, 0, 0) with green 128 added gives (128,
  // 128, 0), where normal blending would lose some of the red.
  const struct {
    const char* what;
    int x, y;
    view::testing::Rgba colour;
  } probes[] = {
      {"red soldier's centre", 164, 164, {214, 58, 58}},
      {"sprite corner is see-through", 102, 102, {26, 26, 31}},
      {"tint", 350, 150, {51, 153, 255}},
      {"grey", 500, 150, {76, 76, 76}},
      {"red under the glow", 650, 150, {128, 0, 0}},
      {"glow added", 750, 150, {128, 128, 0}},
      {"background", 40, 680, {26, 26, 31}},
  };
  for (const auto& p : probes) EXPECT_TRUE(NearColour(*image, p.x, p.y, p.colour)) << p.what;

  // Counts the bright pixels in a box of 480 x 120. The background has a red value of 26, so it
  // adds nothing, and more than 300 of the 57600 pixels have to be lit.
  int lit = 0;
  for (int y = 400; y < 520; ++y)
    for (int x = 400; x < 880; ++x) lit += view::testing::PixelAt(*image, x, y).r > 200;
  EXPECT_GT(lit, 300) << "the text 确定 shows in its box";
}

TEST(Drawcheck, WithoutADisplayItSaysSoInOneLine) {
  // Forced to X without one; and with no driver named, where SDL would fall
  // back to drawing offscreen.
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"}) {
    const Result r = RunDrawcheck(env, "--frames 1");
    EXPECT_NE(r.status, 0) << env;
    // Exactly one finished line: neither silence nor a second message passes.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": " << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  }
}

TEST(Drawcheck, ABadArgumentIsRefused) {
  // The option comes last and lacks its value. The other two are a frame count of zero and an
  // unknown option, and all three must end with status 2.
  EXPECT_EQ(RunDrawcheck("", "--screenshot").status, 2);
  EXPECT_EQ(RunDrawcheck("", "--frames 0").status, 2);
  EXPECT_EQ(RunDrawcheck("", "--what").status, 2);
}

}  // namespace
