// ostrelle-play in a real window (Xvfb, llvmpipe): a three-against-three
// computer battle, shot at a few logic frames, shows the map, the mini-map
// and each unit's view where the simulation has the unit (projected with
// the cameras the frame was drawn with): its shape in its side's colour, its
// hit-point bar's fill, its box on the mini-map, and shots in flight between
// their makers and targets; the digests are the runner's; and without a
// display the program says so in one line.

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
#include "tests/view/support/Programs.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Windowed.h"
#include "view/render/ImageCodec.h"

namespace {

namespace fs = std::filesystem;
using playtest::Project;
using playtest::Projected;
using view::testing::Caught;
using view::testing::DigestLines;
using view::testing::PixelAt;
using view::testing::ProgramResult;
using view::testing::ReadFile;
using view::testing::Rgba;
using view::testing::RunCommand;

// The side's colour, as the generated art paints a unit's shape and its
// hit-point bar: blue for troop 1, red for the others, gold for the neutral
// treasure side (troop 0). Judged by hue, so the animations' tints (a
// strike's flush, a daze's grey) still read as the side.
bool OfSide(Rgba c, int troop) {
  if (troop == 1) return c.b > c.r + 60 && c.b > c.g + 30;
  if (troop == 0) return c.r > 120 && c.g > 90 && c.b + 60 < c.g;
  return c.r > c.g + 70 && c.r > c.b + 70;
}
// The bar's fill: bt_hp_bar1 (blue) for side 1, bt_hp_bar2 (red) else.
bool OfBar(Rgba c, int side) { return OfSide(c, side == 1 ? 1 : 2); }
Rgba MiniMapColour(int troop) {
  return troop == 1 ? Rgba{58, 120, 230} : troop == 2 ? Rgba{214, 58, 58} : Rgba{232, 182, 40};
}
bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
nlohmann::json Point(float x, float y, float z) { return nlohmann::json::array({x, y, z}); }
nlohmann::json Along(const nlohmann::json& a, const nlohmann::json& b, float t) {
  return Point(a[0].get<float>() + (b[0].get<float>() - a[0].get<float>()) * t,
               a[1].get<float>() + (b[1].get<float>() - a[1].get<float>()) * t,
               a[2].get<float>() + (b[2].get<float>() - a[2].get<float>()) * t);
}

class PlayWindow : public ::testing::Test {
 protected:
  void SetUp() override { OSTRELLE_REQUIRE_DISPLAY(); }
  fs::path Temp(const std::string& name) const {
    return fs::temp_directory_path() / ("play_" + std::to_string(::getpid()) + "_" + name);
  }
};

// What one screenshot showed, counted over the shots.
struct Probed {
  int shapes = 0, bars = 0, dots = 0, bullets = 0;
};

void ProbeShot(const view::Image& image, const nlohmann::json& probe, Probed& seen) {
  ASSERT_GE(probe["cameras"].size(), 2u);
  const nlohmann::json& battleCamera = probe["cameras"][0];
  const nlohmann::json& miniMap = probe["cameras"][1];
  const auto& frame = miniMap["viewport"];
  const int fx = frame[0], fy = frame[1], fw = frame[2], fh = frame[3];
  ASSERT_GT(fw, 100);
  ASSERT_GT(fh, 50);
  const int logicFrame = probe["frame"];

  // The map: most of the battlefield is its ground, with its lanes and walls.
  int grass = 0;
  for (int y = 200; y < 720; y += 8)
    for (int x = 0; x < 1280; x += 8) grass += Near(PixelAt(image, x, y), {84, 133, 71}, 12);
  EXPECT_GT(grass, 1000) << logicFrame << ": the ground covers the battlefield";
  // The mini-map: its frame's edge, and the map's ground inside it.
  EXPECT_TRUE(Near(PixelAt(image, fx + fw / 2, fy + 1), {232, 224, 200}, 10)) << "the mini-map's frame";

  // Each live unit's view, checked where it stands clear of the others (and
  // of the canvas' buttons and mini-map): its shape in its side's colour
  // where the simulation has it, its hit-point bar filled by hit points over
  // maximum to the pixel.
  struct Unit {
    Projected picture, dot;
    float pictureHeight = 0;  // pixels
    int troop, side, id;
    const nlohmann::json* json;
  };
  // Dying units still show a moment: they stand in the way of the others.
  std::vector<Unit> live;
  for (const auto& u : probe["units"]) {
    if (!u.contains("pictureCentre")) continue;  // hidden by the fog: nothing drawn
    Unit unit{Project(battleCamera, u["pictureCentre"]), Project(miniMap, u["position"]), 0, u["troop"].get<int>(),
              u["side"].get<int>(), u["unitId"].get<int>(), &u};
    const auto& c = u["pictureCentre"];
    const Projected top =
        Project(battleCamera, Point(c[0], c[1].get<float>() + u["pictureSize"][1].get<float>() / 2, c[2]));
    unit.pictureHeight = 2 * std::abs(unit.picture.y - top.y);
    live.push_back(unit);
  }
  ASSERT_GT(live.size(), 10u) << logicFrame;
  auto clear = [&](const Unit& unit, Projected at, bool onMiniMap, float distance) {
    for (const Unit& other : live) {
      if (&other == &unit) continue;
      const Projected b = onMiniMap ? other.dot : other.picture;
      if (onMiniMap && other.troop == unit.troop) continue;  // a box of the same colour may overlap
      if (std::hypot(at.x - b.x, at.y - b.y) < distance) return false;
    }
    return true;
  };
  auto underUi = [&](Projected p) {
    return (p.x < fx + fw + 20 && p.y < fy + fh + 20) || p.x > 1180 || (p.y < 60 && std::abs(p.x - 640) < 90);
  };
  for (const Unit& unit : live) {
    const nlohmann::json& u = *unit.json;
    if (u["killed"].get<bool>()) continue;
    const Projected& p = unit.picture;
    if (p.inside && !underUi(p) && !u["invisible"].get<bool>() && clear(unit, p, false, 45)) {
      // The middle of the shape (its id is printed in its lower half).
      int ofSide = 0, sampled = 0;
      const int reach = std::max(2, static_cast<int>(unit.pictureHeight / 8));
      for (int dy = -reach; dy <= 0; dy += std::max(1, reach / 2))
        for (int dx = -reach; dx <= reach; dx += std::max(1, reach / 2)) {
          ++sampled;
          ofSide += OfSide(PixelAt(image, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy), unit.troop);
        }
      EXPECT_GE(ofSide * 2, sampled) << logicFrame << ": unit " << unit.id << " of troop " << unit.troop << " at ("
                                     << p.x << ", " << p.y << ") is " << PixelAt(image, static_cast<int>(p.x),
                                                                                  static_cast<int>(p.y));
      ++seen.shapes;
    }
    if (u.contains("hpBar") && u["maxHp"].get<float>() > 0) {
      const auto& bar = u["hpBar"];
      const Projected left = Project(battleCamera, bar["left"]), right = Project(battleCamera, bar["right"]);
      const float fill = std::clamp(u["hp"].get<float>() / u["maxHp"].get<float>(), 0.0f, 1.0f);
      const Projected end = Project(battleCamera, Along(bar["left"], bar["right"], fill));
      const Projected middle = Project(battleCamera, Along(bar["left"], bar["right"], 0.5f));
      // Clear of the window's lower edge, where the units nearest the camera
      // stand half outside the window and their pictures cross the bars.
      const bool level = std::abs(left.y - right.y) < 0.5f && left.y < 660;
      if (left.inside && right.inside && level && right.x - left.x > 12 && !underUi(left) && !underUi(right) &&
          clear(unit, middle, false, 45 + (right.x - left.x))) {  // no other bar in its row
        // Along the bar's middle row: the fill up to a pixel before its end,
        // the bar's dark back from a pixel after it.
        const int y = static_cast<int>(left.y);
        const auto at = [&](float x) { return PixelAt(image, static_cast<int>(std::floor(x)), y); };
        const auto back = [](Rgba c) { return c.r < 90 && c.g < 90 && c.b < 90; };
        const std::string what = std::to_string(logicFrame) + ": unit " + std::to_string(unit.id) + "'s bar from x " +
                                 std::to_string(left.x) + " to " + std::to_string(right.x) + " at y " +
                                 std::to_string(y) + " for " + u["hp"].dump() + " of " + u["maxHp"].dump() +
                                 ", its fill ending at x " + std::to_string(end.x);
        if (end.x - left.x > 1.5f) {
          EXPECT_TRUE(OfBar(at(end.x - 1.5f), unit.side)) << what << ": " << at(end.x - 1.5f);
        }
        if (right.x - end.x > 1.5f) {
          EXPECT_TRUE(back(at(end.x + 1.5f))) << what << ": " << at(end.x + 1.5f);
        }
        ++seen.bars;
      }
    }
    if (unit.dot.inside && clear(unit, unit.dot, true, 10)) {
      // A box a few pixels wide: its colour within a pixel of the point.
      bool boxed = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          boxed = boxed || Near(PixelAt(image, static_cast<int>(unit.dot.x) + dx, static_cast<int>(unit.dot.y) + dy),
                                MiniMapColour(unit.troop == 1 ? 1 : unit.troop == 0 ? 0 : 2), 16);
      EXPECT_TRUE(boxed)
          << logicFrame << ": the mini-map box of unit " << unit.id << " at (" << unit.dot.x << ", " << unit.dot.y
          << ")";
      ++seen.dots;
    }
  }

  // A shot in flight between its maker and its target: on the ground, its
  // head lies on the way from the one to the other, as far along as the
  // flight has gone, and something is drawn there on screen.
  for (const auto& b : probe["bullets"]) {
    const float progress = b["progress"];
    if (!b["targeted"].get<bool>() || progress <= 0.05f || progress >= 0.95f) continue;
    const auto& from = b["from"];
    const auto& to = b["to"];
    const auto& head = b["head"];
    const float wx = to[0].get<float>() - from[0].get<float>(), wz = to[2].get<float>() - from[2].get<float>();
    const float length = std::hypot(wx, wz);
    if (length < 1) continue;
    const float hx = head[0].get<float>() - from[0].get<float>(), hz = head[2].get<float>() - from[2].get<float>();
    const float along = (hx * wx + hz * wz) / (length * length);
    const float aside = std::abs(hx * wz - hz * wx) / length;
    EXPECT_GT(along, 0) << logicFrame << ": a shot behind its maker";
    EXPECT_LT(along, 1) << logicFrame << ": a shot past its target";
    EXPECT_LT(aside, 1.0f) << logicFrame << ": a shot off its way";
    const Projected at = Project(battleCamera, head);
    if (!at.inside || underUi(at)) continue;
    int drawn = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx)
        drawn += !Near(PixelAt(image, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy), {84, 133, 71}, 12);
    EXPECT_GT(drawn, 0) << logicFrame << ": the shot at (" << at.x << ", " << at.y << ") is not drawn";
    ++seen.bullets;
  }
}

TEST_F(PlayWindow, AThreeAgainstThreeBattleShowsEachUnitsViewItsBarAndItsShotsWhereTheSimulationHasThem) {
  // A minute of battle (900 logic frames), screenshots on the way.
  const std::string battle = "--room 3v3 --seed 4242 --frames 900 --digest 150";
  const int frames[] = {300, 450, 600};
  std::string shots;
  for (int frame : frames)
    shots += " --screenshot-at " + std::to_string(frame) + " " + Temp(std::to_string(frame) + ".png").string() +
             " --probe " + Temp(std::to_string(frame) + ".json").string();
  const ProgramResult play =
      RunCommand(std::string(OSTRELLE_PLAY) + " " + battle + " --computers --speed 1000" + shots, Caught::OutAndErr);
  ASSERT_EQ(play.status, 0) << play.err;
  const ProgramResult runner = RunCommand(std::string(OSTRELLE_BATTLE) + " " + battle, Caught::OutAndErr);
  ASSERT_EQ(runner.status, 0) << runner.err;
  EXPECT_EQ(DigestLines(play.out), DigestLines(runner.out)) << "the battle in a window is the runner's battle";
  ASSERT_EQ(DigestLines(play.out).size(), 6u);

  Probed seen;
  for (int frame : frames) {
    const fs::path shot = Temp(std::to_string(frame) + ".png"), probeFile = Temp(std::to_string(frame) + ".json");
    std::string error;
    const auto image = view::DecodeImage(ReadFile(shot), &error);
    const std::string probeText = ReadFile(probeFile);
    fs::remove(shot);
    fs::remove(probeFile);
    ASSERT_TRUE(image) << frame << ": " << error;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    const nlohmann::json probe = nlohmann::json::parse(probeText);
    EXPECT_EQ(probe["frame"].get<int>(), frame);
    ProbeShot(*image, probe, seen);
  }
  EXPECT_GE(seen.shapes, 6) << "a few units on the battlefield were probed";
  EXPECT_GE(seen.bars, 2) << "a few hit-point bars were probed";
  EXPECT_GE(seen.dots, 6) << "a few boxes on the mini-map were probed";
  EXPECT_GE(seen.bullets, 1) << "a shot in flight was probed";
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
    const ProgramResult play =
        RunCommand(std::string(OSTRELLE_PLAY) + " --room 3v3 --seed 4242 --frames 260 --speed 1000 --screenshot-at 240 " +
                       run->shot.string() + " --probe " + run->probe.string() +
                       (run == &unlit ? " --no-lightmaps" : ""),
                   Caught::OutAndErr);
    ASSERT_EQ(play.status, 0) << play.err;
    std::string error;
    auto image = view::DecodeImage(ReadFile(run->shot), &error);
    ASSERT_TRUE(image) << error;
    run->image = std::move(*image);
    const nlohmann::json probe = nlohmann::json::parse(ReadFile(run->probe));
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
  const auto lightmap = view::DecodeImage(ReadFile(fs::path(OSTRELLE_ASSETS) / "lightmaps/map3v3_light_0.png"), &error);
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
  const ProgramResult play =
      RunCommand(std::string(OSTRELLE_PLAY) + " " + battle + " --speed 1000 --debug-panels --debug-player 2001 " +
                     "--screenshot-at 600 " + shot.string() + " --probe " + probeFile.string(),
                 Caught::OutAndErr);
  ASSERT_EQ(play.status, 0) << play.err;
  const ProgramResult runner = RunCommand(std::string(OSTRELLE_BATTLE) + " " + battle, Caught::OutAndErr);
  ASSERT_EQ(runner.status, 0) << runner.err;
  EXPECT_EQ(DigestLines(play.out), DigestLines(runner.out)) << "the panels only read the battle";

  std::string error;
  const auto image = view::DecodeImage(ReadFile(shot), &error);
  ASSERT_TRUE(image) << error;
  const nlohmann::json probe = nlohmann::json::parse(ReadFile(probeFile));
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
    const ProgramResult r =
        RunCommand(std::string(env) + " " OSTRELLE_PLAY " --room 3v3 --frames 10", Caught::OutAndErr);
    EXPECT_NE(r.status, 0) << env;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": " << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  }
}

}  // namespace
