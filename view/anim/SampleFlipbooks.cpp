#include "view/anim/SampleFlipbooks.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

namespace view {

namespace {

using nlohmann::json;

constexpr double kTau = 6.283185307179586;

// A frame object for cell i with what `shape` adds.
json Frames(int count, const std::function<void(int, double, json&)>& shape) {
  json frames = json::array();
  for (int i = 0; i < count; ++i) {
    json f{{"cell", i}};
    shape(i, count > 1 ? static_cast<double>(i) / (count - 1) : 1.0, f);
    frames.push_back(std::move(f));
  }
  return frames;
}

json Animation(json frames, bool loop, double fps, bool loopEvents) {
  json a{{"loop", loop}, {"fps", fps}, {"frames", std::move(frames)}};
  if (loopEvents) {
    const int last = static_cast<int>(a["frames"].size()) - 1;
    a["events"] = json::array({{{"frame", 0}, {"int", 1}}, {{"frame", last}, {"int", 2}}});
  }
  return a;
}

json Book(const std::string& name, int count, int cell, json animations) {
  return json{{"flipbook", 1},
              {"sheet", name + ".png"},
              {"columns", count},
              {"rows", 1},
              {"frameWidth", cell},
              {"frameHeight", cell},
              {"pixelsPerUnit", cell},
              {"pivot", {0.5, 0.0}},
              {"fps", 12},
              {"skins",
               {{"default", json::object()},
                {"blue", {{"tint", "#8cb4ff"}}},
                {"red", {{"tint", "#ff8c8c"}}}}},
              {"animations", std::move(animations)}};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SampleFlipbooks(int frameCount, int cellSize) {
  const int n = std::max(frameCount, 1);
  const int cell = std::max(cellSize, 1);
  auto wave = [n](int i) { return std::sin(kTau * i / n); };

  auto bobFrames = Frames(n, [&](int i, double, json& f) { f["offset"] = {0.0, 0.08 * wave(i)}; });
  json bob{{"animation", Animation(bobFrames, true, 12, true)},
           {"stand", Animation(bobFrames, true, 8, false)},
           {"run", Animation(bobFrames, true, 20, false)},
           {"attack", Animation(Frames(n, [&](int, double t, json& f) {
                                  f["scale"] = {1.0 + 0.25 * std::sin(3.14159265 * t), 1.0};
                                }),
                                false, 16, true)},
           {"die", Animation(Frames(n, [&](int, double t, json& f) {
                               const double a = 1.0 - t;
                               f["colour"] = {1.0, 1.0, 1.0, a};
                               f["scale"] = {1.0, 1.0 - 0.5 * t};
                             }),
                             false, 12, false)},
           {"yun", Animation(Frames(n, [&](int i, double, json& f) {
                               f["offset"] = {0.04 * wave(i), 0.0};
                               f["colour"] = "#b0b0b0";
                             }),
                             true, 10, false)}};
  json squash{{"animation", Animation(Frames(n, [&](int i, double, json& f) {
                                        const double s = 0.15 * wave(i);
                                        f["scale"] = {1.0 + s, 1.0 - s};
                                      }),
                                      true, 12, true)}};
  json flash{{"animation", Animation(Frames(n, [&](int i, double, json& f) {
                                       const double a = 0.65 + 0.35 * std::cos(kTau * i / n);
                                       f["colour"] = {1.0, 1.0, 1.0, a};
                                     }),
                                     true, 12, true)}};
  json shrink{{"animation", Animation(Frames(n, [&](int, double t, json& f) {
                                        f["scale"] = {1.0 - 0.8 * t, 1.0 - 0.8 * t};
                                        f["colour"] = {1.0, 1.0, 1.0, 1.0 - t};
                                      }),
                                      false, 12, true)}};
  return {{"fx_bob.json", Book("fx_bob", n, cell, std::move(bob)).dump(1)},
          {"fx_squash.json", Book("fx_squash", n, cell, std::move(squash)).dump(1)},
          {"fx_flash.json", Book("fx_flash", n, cell, std::move(flash)).dump(1)},
          {"fx_shrink_fade.json", Book("fx_shrink_fade", n, cell, std::move(shrink)).dump(1)}};
}

}  // namespace view
