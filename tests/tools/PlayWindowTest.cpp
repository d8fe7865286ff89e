// ostrelle-play in a real window (Xvfb, llvmpipe): a three-against-three
// computer battle at logic frame 300 shows the map, the mini-map and each
// unit's marker where the simulation has the unit (projected with the
// cameras the frame was drawn with); the digests are the runner's; and
// without a display the program says so in one line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/tools/PlayProbe.h"
#include "tests/tools/ProgramRun.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Windowed.h"
#include "view/render/ImageCodec.h"

namespace {

namespace fs = std::filesystem;
using playtest::Project;
using playtest::Projected;
using programtest::Command;
using programtest::DigestLines;
using programtest::Outcome;
using programtest::ReadAll;
using view::testing::PixelAt;
using view::testing::Rgba;

const char* Skin(int troop) { return troop == 1 ? "blue" : troop == 2 ? "red" : "gold"; }
Rgba SkinColour(int troop) {
  return troop == 1 ? Rgba{58, 120, 230} : troop == 2 ? Rgba{214, 58, 58} : Rgba{232, 182, 40};
}
bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class PlayWindow : public ::testing::Test {
 protected:
  void SetUp() override { OSTRELLE_REQUIRE_DISPLAY(); }
  fs::path Temp(const std::string& name) const {
    return fs::temp_directory_path() / ("play_" + std::to_string(::getpid()) + "_" + name);
  }
};

TEST_F(PlayWindow, AThreeAgainstThreeBattleShowsTheMapTheMiniMapAndTheUnitsWhereTheSimulationHasThem) {
  const fs::path shot = Temp("shot.png"), probeFile = Temp("probe.json");
  // A minute of battle (900 logic frames), the screenshot a third of the way.
  const std::string battle = "--room 3v3 --seed 4242 --frames 900 --digest 150";
  const Outcome play = Command("", OSTRELLE_PLAY, battle + " --computers --speed 1000 --screenshot-at 300 " + shot.string() +
                                                  " --probe " + probeFile.string());
  ASSERT_EQ(play.status, 0) << play.err;
  const Outcome runner = Command("", OSTRELLE_BATTLE, battle);
  ASSERT_EQ(runner.status, 0) << runner.err;
  EXPECT_EQ(DigestLines(play.out), DigestLines(runner.out)) << "the battle in a window is the runner's battle";
  ASSERT_EQ(DigestLines(play.out).size(), 6u);

  std::string error;
  const auto image = view::DecodeImage(ReadAll(shot), &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  const nlohmann::json probe = nlohmann::json::parse(ReadAll(probeFile));
  fs::remove(shot);
  fs::remove(probeFile);
  ASSERT_GE(probe["cameras"].size(), 2u);
  const nlohmann::json& battleCamera = probe["cameras"][0];
  const nlohmann::json& miniMap = probe["cameras"][1];
  const auto& frame = miniMap["viewport"];
  const int fx = frame[0], fy = frame[1], fw = frame[2], fh = frame[3];
  ASSERT_GT(fw, 100);
  ASSERT_GT(fh, 50);

  // The map: most of the battlefield is its ground, with its lanes and walls.
  int grass = 0;
  for (int y = 200; y < 720; y += 8)
    for (int x = 0; x < 1280; x += 8) grass += Near(PixelAt(*image, x, y), {84, 133, 71}, 12);
  EXPECT_GT(grass, 1500) << "the ground covers the battlefield";
  // The mini-map: its frame's edge, and the map's ground inside it.
  EXPECT_TRUE(Near(PixelAt(*image, fx + fw / 2, fy + 1), {232, 224, 200}, 10)) << "the mini-map's frame";
  int miniGrass = 0;
  for (int y = fy + 6; y < fy + fh - 6; y += 3)
    for (int x = fx + 6; x < fx + fw - 6; x += 3) miniGrass += Near(PixelAt(*image, x, y), {84, 133, 71}, 12);
  EXPECT_GT(miniGrass, 500) << "the map seen from above";

  // Each unit's marker where the simulation has the unit, checked where it
  // stands clear of the others (and of the canvas' buttons and mini-map).
  struct Unit {
    Projected picture, dot;
    int troop;
    int id;
  };
  std::vector<Unit> live;
  for (const auto& u : probe["units"]) {
    if (u["killed"].get<bool>()) continue;
    live.push_back({Project(battleCamera, u["pictureCentre"]), Project(miniMap, u["position"]), u["troop"].get<int>(),
                    u["unitId"].get<int>()});
  }
  ASSERT_GT(live.size(), 10u);
  auto clear = [&](const Unit& unit, bool onMiniMap, float distance) {
    for (const Unit& other : live) {
      if (&other == &unit) continue;
      const Projected a = onMiniMap ? unit.dot : unit.picture, b = onMiniMap ? other.dot : other.picture;
      if (onMiniMap && other.troop == unit.troop) continue;  // a dot of the same colour may overlap
      if (std::hypot(a.x - b.x, a.y - b.y) < distance) return false;
    }
    return true;
  };
  const fs::path units = fs::path(OSTRELLE_ASSETS) / "units";
  int pictures = 0, dots = 0;
  for (const Unit& unit : live) {
    const Projected& p = unit.picture;
    const bool underUi = (p.x < fx + fw + 20 && p.y < fy + fh + 20) || p.x > 1180 || (p.y < 60 && std::abs(p.x - 640) < 90);
    if (p.inside && !underUi && clear(unit, false, 45)) {
      const auto sprite = view::DecodeImage(
          ReadAll(units / ("unit_" + std::to_string(unit.id) + "_" + Skin(unit.troop) + ".png")), &error);
      ASSERT_TRUE(sprite) << error;
      const Rgba centre = PixelAt(*sprite, sprite->width / 2, sprite->height / 2);
      if (centre.a == 255) {
        EXPECT_TRUE(Near(PixelAt(*image, static_cast<int>(p.x), static_cast<int>(p.y)), centre, 16))
            << "unit " << unit.id << " at (" << p.x << ", " << p.y << ") is " << PixelAt(*image, static_cast<int>(p.x),
                                                                                          static_cast<int>(p.y))
            << ", its picture's middle " << centre;
        ++pictures;
      }
    }
    if (unit.dot.inside && clear(unit, true, 10)) {
      EXPECT_TRUE(Near(PixelAt(*image, static_cast<int>(unit.dot.x), static_cast<int>(unit.dot.y)),
                       SkinColour(unit.troop), 16))
          << "the mini-map dot of unit " << unit.id << " at (" << unit.dot.x << ", " << unit.dot.y << ")";
      ++dots;
    }
  }
  EXPECT_GE(pictures, 3) << "a few markers on the battlefield were probed";
  EXPECT_GE(dots, 3) << "a few dots on the mini-map were probed";
}

// The sample map's baked light: the same battle at the same frame, drawn
// with and without it. Over the ground (what the unlit frame shows as
// grass), the lit frame is the unlit one times the ground's lightmap: darker
// where the lightmap is dark, the same where it is full light.
TEST_F(PlayWindow, TheSampleMapsLightmapsDarkenTheGroundWhereTheyAreDarkAndNowhereElse) {
  struct Run {
    fs::path shot, probe;
    view::Image image;
    nlohmann::json lights;
  };
  Run lit{Temp("lit.png"), Temp("lit.json"), {}, {}}, unlit{Temp("unlit.png"), Temp("unlit.json"), {}, {}};
  for (Run* run : {&lit, &unlit}) {
    const Outcome play = Command("", OSTRELLE_PLAY,
                                 std::string("--room 3v3 --seed 4242 --frames 260 --speed 1000 --screenshot-at 240 ") +
                                     run->shot.string() + " --probe " + run->probe.string() +
                                     (run == &unlit ? " --no-lightmaps" : ""));
    ASSERT_EQ(play.status, 0) << play.err;
    std::string error;
    auto image = view::DecodeImage(ReadAll(run->shot), &error);
    ASSERT_TRUE(image) << error;
    run->image = std::move(*image);
    const nlohmann::json probe = nlohmann::json::parse(ReadAll(run->probe));
    run->lights = probe["lights"];
    if (run == &lit) run->lights.push_back(probe["cameras"][0]);  // the battle camera, last
    fs::remove(run->shot);
    fs::remove(run->probe);
  }
  EXPECT_TRUE(unlit.lights.empty()) << "--no-lightmaps draws the map unlit";
  ASSERT_EQ(lit.lights.size(), 3u) << "the ground's and the walls' lightmaps";
  EXPECT_EQ(lit.lights[0]["lightmap"], "assets/lightmaps/map3v3_light_0");
  EXPECT_EQ(lit.lights[1]["lightmap"], "assets/lightmaps/map3v3_light_1");
  const nlohmann::json& camera = lit.lights[2];

  std::string error;
  const auto lightmap = view::DecodeImage(ReadAll(fs::path(OSTRELLE_ASSETS) / "lightmaps/map3v3_light_0.png"), &error);
  ASSERT_TRUE(lightmap) << error;
  const auto& m = lit.lights[0]["worldToLightmap"];
  const float sx = m[0], sy = m[1], ox = m[2], oy = m[3];
  int darkSamples = 0, darkMatches = 0, fullSamples = 0, fullMatches = 0;
  for (int ty = 2; ty < lightmap->height; ty += 4)
    for (int tx = 2; tx < lightmap->width; tx += 4) {
      const float u = (static_cast<float>(tx) + 0.5f) / static_cast<float>(lightmap->width);
      const float v = (static_cast<float>(ty) + 0.5f) / static_cast<float>(lightmap->height);
      const Projected p = Project(camera, nlohmann::json::array({(u - ox) / sx, 0.0f, (v - oy) / sy}));
      // On the battlefield, clear of the canvas' corners.
      if (!p.inside || p.y < 200 || p.x > 1180) continue;
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      const Rgba before = PixelAt(unlit.image, x, y), after = PixelAt(lit.image, x, y);
      if (!Near(before, {84, 133, 71}, 12)) continue;  // not the plain ground there
      const float light = static_cast<float>(PixelAt(*lightmap, tx, ty).g) / 255.0f;
      const Rgba expected{static_cast<int>(static_cast<float>(before.r) * light + 0.5f),
                          static_cast<int>(static_cast<float>(before.g) * light + 0.5f),
                          static_cast<int>(static_cast<float>(before.b) * light + 0.5f)};
      if (light < 0.7f) {
        ++darkSamples;
        darkMatches += Near(after, expected, 10);
      } else if (light > 0.99f) {
        ++fullSamples;
        fullMatches += Near(after, before, 3);
      }
    }
  ASSERT_GE(darkSamples, 20) << "some of the lightmap's shadows are in view";
  ASSERT_GE(fullSamples, 200);
  EXPECT_GE(darkMatches * 10, darkSamples * 8) << darkMatches << " of " << darkSamples << " shadowed samples";
  EXPECT_GE(fullMatches * 100, fullSamples * 97) << fullMatches << " of " << fullSamples << " samples in full light";
}

// The computer-player panels in a window: a person (the bundled script)
// against the computer, every panel open. The battle is the runner's; the
// panels show the battle of the frame (the probe has their texts) and are
// drawn over it, their text in its boxes.
TEST_F(PlayWindow, TheDebugPanelsShowTheComputerOverTheBattleAndLeaveItAsItIs) {
  const fs::path shot = Temp("panels.png"), probeFile = Temp("panels.json");
  const std::string data = std::string(OSTRELLE_SOURCE_DIR) + "/data/res/battles/";
  const std::string battle = data + "ai_single.json --script " + data + "ai_single_script.json --frames 700 --digest 350";
  const Outcome play = Command("", OSTRELLE_PLAY, battle + " --speed 1000 --debug-panels --debug-player 2001 " +
                                                  "--screenshot-at 600 " + shot.string() + " --probe " + probeFile.string());
  ASSERT_EQ(play.status, 0) << play.err;
  const Outcome runner = Command("", OSTRELLE_BATTLE, battle);
  ASSERT_EQ(runner.status, 0) << runner.err;
  EXPECT_EQ(DigestLines(play.out), DigestLines(runner.out)) << "the panels only read the battle";

  std::string error;
  const auto image = view::DecodeImage(ReadAll(shot), &error);
  ASSERT_TRUE(image) << error;
  const nlohmann::json probe = nlohmann::json::parse(ReadAll(probeFile));
  fs::remove(shot);
  fs::remove(probeFile);
  const nlohmann::json& panels = probe["panels"];
  ASSERT_TRUE(panels.is_object());
  const std::string state = panels["DebugAIStateManager"][0];
  EXPECT_TRUE(state == "当前AI行为空" || state.rfind("AIState", 0) == 0) << state;
  EXPECT_EQ(panels["DebugHeroStatus"][0].get<std::string>().rfind("伤害加深: ", 0), 0u);
  const char* clocks[] = {" 当前：", " 未放卡：", " 应对卡：", " 宝箱："};
  ASSERT_EQ(panels["DebugForcePickTreasureTimes"].size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(panels["DebugForcePickTreasureTimes"][i].get<std::string>().rfind(clocks[i], 0), 0u) << i;
  EXPECT_EQ(panels["BattleDebugMessage"][1], "GameLogicFrame: " + std::to_string(probe["frame"].get<int>()));
  ASSERT_EQ(panels["DebugCardList"].size(), 60u);
  EXPECT_NE(panels["DebugCardList"][0].get<std::string>().find('('), std::string::npos) << "the computer's hand";
  EXPECT_NE(panels["DebugCardList"][30].get<std::string>().find('('), std::string::npos) << "the human's hand";
  EXPECT_EQ(panels["DebugPlayerListUnits"].size(), 15u);
  EXPECT_NE(panels["AIDebugLog"].get<std::string>().find("ai state 2001["), std::string::npos);
  ASSERT_EQ(panels["PlayerGizmos"].size(), 8u) << "the selected computer";
  EXPECT_EQ(panels["PlayerGizmos"][1].get<std::string>().rfind("CurrentAiState: ", 0), 0u);

  // The state panel's box (8..338 x 200..221): its light background, and
  // the dark glyphs of its line.
  int light = 0, dark = 0;
  for (int y = 201; y < 220; ++y)
    for (int x = 10; x < 336; ++x) {
      const Rgba p = PixelAt(*image, x, y);
      light += p.r > 200 && p.g > 200 && p.b > 190;
      dark += p.r < 90 && p.g < 90 && p.b < 90;
    }
  EXPECT_GT(light, 3000) << "the panel's background";
  EXPECT_GT(dark, 20) << "its text";
}

TEST(PlayNoWindow, WithoutADisplayItSaysSoInOneLine) {
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"}) {
    const Outcome r = Command(env, OSTRELLE_PLAY, "--room 3v3 --frames 10");
    EXPECT_NE(r.status, 0) << env;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": " << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  }
}

}  // namespace
