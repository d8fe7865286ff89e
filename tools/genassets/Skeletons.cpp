// The flipbooks that stand in for the skeletal animations of the battle: one
// per unit skin (the unit's shape and id, a sheet row per side), the shared
// burst that hit effects and heal bursts play, and the death puff.
//
// A unit sheet holds one cell per side; the motion of every animation is in
// the frames' offsets, scales and colours, so a sheet stays small while the
// animations still read as standing, running, striking, dazed and dying.

#include <cmath>
#include <functional>
#include <numbers>

#include <nlohmann/json.hpp>

#include "tools/genassets/Art.h"

namespace genassets {
namespace {

using Json = nlohmann::ordered_json;
constexpr double kPi = std::numbers::pi;

// `count` frames of cell 0; `look` fills each (t from 0 to 1).
Json Frames(int count, const std::function<void(double, Json&)>& look) {
  Json frames = Json::array();
  for (int i = 0; i < count; ++i) {
    Json f{{"cell", 0}};
    look(count > 1 ? static_cast<double>(i) / (count - 1) : 1.0, f);
    frames.push_back(std::move(f));
  }
  return frames;
}

Json Animation(Json frames, bool loop, double fps) { return Json{{"loop", loop}, {"fps", fps}, {"frames", frames}}; }

Json SideSkins() {
  Json skins = Json::object();
  int row = 0;
  for (const Skin& skin : Skins()) skins[skin.name] = {{"row", row++}};
  return skins;
}

}  // namespace

Canvas SkeletonSheet(const UnitEntry& unit) {
  Canvas sheet(kUnitSize, kUnitSize * static_cast<int>(Skins().size()));
  int row = 0;
  for (const Skin& skin : Skins()) sheet.Paste(UnitSprite(unit, skin.colour), 0, kUnitSize * row++);
  return sheet;
}

std::string SkeletonFlipbook(const std::string& sheetFile) {
  const double bob = 0.06, hop = 0.16;
  Json animations;
  animations["stand"] = Animation(Frames(8, [&](double t, Json& f) {
                                    f["offset"] = {0, bob * std::sin(2 * kPi * t)};
                                  }),
                                  true, 8);
  animations["run"] = Animation(Frames(8, [&](double t, Json& f) {
                                  f["offset"] = {0, hop * std::fabs(std::sin(2 * kPi * t))};
                                  f["scale"] = {1 + 0.06 * std::cos(4 * kPi * t), 1 - 0.06 * std::cos(4 * kPi * t)};
                                }),
                                true, 16);
  animations["attack"] = Animation(Frames(8, [](double t, Json& f) {
                                     f["scale"] = {1 + 0.25 * std::sin(kPi * t), 1};
                                     f["offset"] = {0.12 * std::sin(kPi * t), 0};
                                   }),
                                   false, 16);
  animations["attack2"] = Animation(Frames(10, [](double t, Json& f) {
                                      const double s = 1 + 0.3 * std::sin(kPi * t);
                                      f["scale"] = {s, s};
                                      f["colour"] = {1.0, 1.0 - 0.3 * std::sin(kPi * t), 1.0 - 0.3 * std::sin(kPi * t), 1.0};
                                    }),
                                    false, 12);
  animations["yun"] = Animation(Frames(6, [](double t, Json& f) {
                                  f["offset"] = {0.05 * std::sin(2 * kPi * t), 0};
                                  f["colour"] = "#a8a8a8";
                                }),
                                true, 6);
  const auto dying = [](double t, Json& f) {
    f["colour"] = {1.0, 1.0, 1.0, 1.0 - t};
    f["scale"] = {1.0 + 0.2 * t, 1.0 - 0.6 * t};
  };
  animations["die"] = Animation(Frames(12, dying), false, 12);
  animations["die1"] = Animation(Frames(12, dying), false, 12);
  animations["animation"] = Animation(Frames(8, [&](double t, Json& f) {
                                        f["offset"] = {0, bob * std::sin(2 * kPi * t)};
                                      }),
                                      true, 8);
  const Json book{{"flipbook", 1},
                  {"sheet", sheetFile},
                  {"columns", 1},
                  {"rows", static_cast<int>(Skins().size())},
                  {"frameWidth", kUnitSize},
                  {"frameHeight", kUnitSize},
                  {"pixelsPerUnit", kSkeletonPixelsPerUnit},
                  // The shape's lowest point: the unit stands on it.
                  {"pivot", {0.5, kSkeletonFoot}},
                  {"fps", 12},
                  {"skins", SideSkins()},
                  {"animations", animations}};
  return book.dump(1);
}

Canvas BurstSheet() {
  Canvas sheet(kBurstCell * kBurstFrames, kBurstCell);
  for (int i = 0; i < kBurstFrames; ++i) {
    const float t = static_cast<float>(i) / (kBurstFrames - 1);
    const Point c{kBurstCell * (i + 0.5f), kBurstCell / 2.0f};
    const float r = 6 + 22 * t;
    sheet.Fill(Ring(c, r, 2 + 3 * (1 - t)), Rgba{1, 1, 1, 1 - 0.8f * t});
    if (t < 0.6f) sheet.Fill(Disc(c, r * 0.55f), Rgba{1, 1, 1, 0.9f * (1 - t / 0.6f)});
    for (int k = 0; k < 6; ++k) {
      const float a = static_cast<float>(k) * 1.0471976f + 0.3f;
      const Point from{c.x + std::cos(a) * r * 0.6f, c.y + std::sin(a) * r * 0.6f};
      const Point to{c.x + std::cos(a) * (r + 6), c.y + std::sin(a) * (r + 6)};
      sheet.Fill(Segment(from, to, 1.6f), Rgba{1, 1, 1, 1 - t});
    }
  }
  return sheet;
}

std::string BurstFlipbook(const std::string& sheetFile) {
  Json frames = Json::array();
  for (int i = 0; i < kBurstFrames; ++i) frames.push_back(i);
  // Looping skins play "animation" again; the views end them by time.
  const Json book{{"flipbook", 1},
                  {"sheet", sheetFile},
                  {"columns", kBurstFrames},
                  {"rows", 1},
                  {"frameWidth", kBurstCell},
                  {"frameHeight", kBurstCell},
                  {"pixelsPerUnit", kBurstCell},
                  {"fps", 16},
                  {"animations",
                   {{"animation", {{"loop", false}, {"frames", frames}}},
                    {"die1", {{"loop", false}, {"fps", 12}, {"frames", frames}}}}}};
  return book.dump(1);
}

}  // namespace genassets
