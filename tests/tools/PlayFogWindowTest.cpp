// The fog of war in ostrelle-play's real window (Xvfb, llvmpipe): a
// scripted three-against-three battle (its person seats are the local side)
// drawn at logic frames 300 and 450. Enemy units in fog are not drawn (no
// dot where they stand on the mini-map), the same units show once a
// friendly unit has come near, and on the battlefield the cells never seen
// are dark while the visible ones show the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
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
using view::testing::Caught;
using view::testing::PixelAt;
using view::testing::ProgramResult;
using view::testing::ReadFile;
using view::testing::Rgba;
using view::testing::RunCommand;

struct Shot {
  view::Image image;
  nlohmann::json probe;
};

// One battle, drawn and probed at two logic frames.
std::pair<Shot, Shot> TakeTwo(int first, int second) {
  const fs::path dir = fs::temp_directory_path();
  const std::string stem = "playfog_" + std::to_string(::getpid()) + "_";
  const fs::path files[2][2] = {{dir / (stem + "1.png"), dir / (stem + "1.json")},
                                {dir / (stem + "2.png"), dir / (stem + "2.json")}};
  const ProgramResult play =
      RunCommand(std::string(OSTRELLE_PLAY) + " --room 3v3 --scripted --seed 4242 --speed 1000 --frames " +
                     std::to_string(second + 5) + " --screenshot-at " + std::to_string(first) + " " +
                     files[0][0].string() + " --probe " + files[0][1].string() + " --screenshot-at " +
                     std::to_string(second) + " " + files[1][0].string() + " --probe " + files[1][1].string(),
                 Caught::OutAndErr);
  EXPECT_EQ(play.status, 0) << play.err;
  Shot shots[2];
  for (int i = 0; i < 2; ++i) {
    std::string error;
    auto image = view::DecodeImage(ReadFile(files[i][0]), &error);
    EXPECT_TRUE(image) << error;
    if (image) shots[i].image = std::move(*image);
    shots[i].probe = nlohmann::json::parse(ReadFile(files[i][1]), nullptr, false);
    fs::remove(files[i][0]);
    fs::remove(files[i][1]);
  }
  return {std::move(shots[0]), std::move(shots[1])};
}

bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
bool Dark(Rgba c) { return c.r < 60 && c.g < 60 && c.b < 60; }
Rgba SideColour(int troop) { return troop == 1 ? Rgba{58, 120, 230} : troop == 2 ? Rgba{214, 58, 58} : Rgba{232, 182, 40}; }
bool OnField(const nlohmann::json& u) {
  return !u["killed"].get<bool>() && std::abs(u["position"][0].get<float>()) <= 30 &&
         std::abs(u["position"][2].get<float>()) <= 18;
}
float Distance(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(a["position"][0].get<float>() - b["position"][0].get<float>(),
                    a["position"][2].get<float>() - b["position"][2].get<float>());
}
// No other unit's dot drawn within `distance` world units.
bool DotClear(const nlohmann::json& probe, const nlohmann::json& unit, float distance) {
  for (const auto& other : probe["units"])
    if (other["object"] != unit["object"] && OnField(other) && other["shown"].get<bool>() &&
        Distance(other, unit) < distance)
      return false;
  return true;
}

TEST(PlayFogWindow, AnEnemyInFogIsNotDrawnAndShowsOnceAFriendlyUnitComesNear) {
  OSTRELLE_REQUIRE_DISPLAY();
  const auto [early, late] = TakeTwo(300, 450);
  ASSERT_FALSE(early.probe.is_discarded());
  ASSERT_FALSE(late.probe.is_discarded());
  ASSERT_EQ(early.image.width, 1280);
  for (const Shot* s : {&early, &late}) {
    ASSERT_TRUE(s->probe["fog"]["started"].get<bool>());
    ASSERT_TRUE(s->probe["fog"]["drawn"].get<bool>()) << "the battle has a local side: the fog is drawn";
  }
  std::map<int, nlohmann::json> later;
  for (const auto& u : late.probe["units"]) later[u["object"].get<int>()] = u;

  int hidden = 0, revealed = 0;
  for (const auto& u : early.probe["units"]) {
    if (!OnField(u) || u["local"].get<bool>()) continue;
    // The local side's units always show; an enemy shows exactly where a
    // local unit's vision reaches (its cell visible).
    if (u["shown"].get<bool>()) continue;
    const int troop = u["troop"].get<int>();
    if (DotClear(early.probe, u, 1.8f)) {
      const auto at = playtest::Project(early.probe["cameras"][1], u["position"]);
      ASSERT_TRUE(at.inside);
      const Rgba seen = PixelAt(early.image, static_cast<int>(at.x), static_cast<int>(at.y));
      EXPECT_FALSE(Near(seen, SideColour(troop), 40)) << "unit " << u["object"] << " in fog has a dot: " << seen;
      ++hidden;
    }
    const auto it = later.find(u["object"].get<int>());
    if (it == later.end() || !OnField(it->second) || !it->second["shown"].get<bool>()) continue;
    const nlohmann::json& v = it->second;
    float nearest = 1e9f, vision = 0;
    for (const auto& w : late.probe["units"])
      if (w["local"].get<bool>() && OnField(w) && Distance(w, v) < nearest) {
        nearest = Distance(w, v);
        vision = w["vision"].get<float>();
      }
    EXPECT_LT(nearest, vision + 1.5f) << "unit " << v["object"] << " shows with no friendly unit near";
    if (!DotClear(late.probe, v, 1.6f)) continue;
    const auto at = playtest::Project(late.probe["cameras"][1], v["position"]);
    ASSERT_TRUE(at.inside);
    const Rgba seen = PixelAt(late.image, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_TRUE(Near(seen, SideColour(troop), 16)) << "unit " << v["object"] << " revealed, its dot is " << seen;
    ++revealed;
  }
  EXPECT_GE(hidden, 3) << "enemies in fog were probed";
  EXPECT_GE(revealed, 1) << "an enemy in fog at frame 300 was probed showing at frame 450";

  // The battlefield: a cell never seen (and its neighbours) is dark, a
  // visible one shows what lies under it; away from the canvas' panels.
  const nlohmann::json& fog = late.probe["fog"];
  const int fx = fog["x"], fy = fog["y"];
  const float scale = fog["unitScale"];
  const std::string cells = fog["cells"];
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(fx * fy));
  auto uniform = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= fx || ny >= fy) continue;  // the map's edge
        if (cells[ny * fx + nx] != cells[y * fx + x]) return false;
      }
    return true;
  };
  int dark = 0, clear = 0;
  for (int y = 0; y < fy; ++y)
    for (int x = 0; x < fx; ++x) {
      const char cell = cells[y * fx + x];
      if ((cell != '0' && cell != '2') || !uniform(x, y)) continue;
      const nlohmann::json centre = {(x + 0.5f - fx / 2) * scale, 2.0f, (y + 0.5f - fy / 2) * scale};
      const auto at = playtest::Project(late.probe["cameras"][0], centre);
      const bool underUi = (at.x < 330 && at.y < 210) || at.x > 1170 || (at.y < 70 && std::abs(at.x - 640) < 100);
      if (!at.inside || underUi) continue;
      const Rgba seen = PixelAt(late.image, static_cast<int>(at.x), static_cast<int>(at.y));
      if (cell == '0') {
        EXPECT_TRUE(Dark(seen)) << "never-seen cell (" << x << ", " << y << ") shows " << seen;
        ++dark;
      } else if (!Dark(seen)) {
        ++clear;  // a visible cell may still hold a dark wall's side
      }
    }
  EXPECT_GE(dark, 5) << "never-seen cells were probed on the battlefield";
  EXPECT_GE(clear, 20) << "visible cells show the ground";
}

}  // namespace
