/*
 * Writes sample flipbooks as JSON text in the format ParseFlipbook reads. Frames() builds the
 * frame list, Animation() wraps it with its rate and events, and SampleFlipbook() joins the
 * animations of one name with the sheet's grid and skins. SampleFlipbooks() does this for each
 * name in kBooks.
 */
#include "view/anim/SampleFlipbooks.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

namespace view {

namespace {

using nlohmann::json;

constexpr const char* kBooks[] = {"bob", "squash", "flash", "shrink-fade"};

// A frame object for each cell with what `look` adds (t from 0 to 1).
json Frames(int count, const std::function<void(double, json&)>& look = {}) {
  json frames = json::array();
  for (int i = 0; i < count; ++i) {
    json f{{"cell", i}};
    // t runs over the frames, 0, 0.25, 0.5, 0.75 and 1 for five; a single frame gets 1, which
    // avoids dividing by zero.
    if (look) look(count > 1 ? static_cast<double>(i) / (count - 1) : 1.0, f);
    frames.push_back(std::move(f));
  }
  return frames;
}

json Animation(json frames, bool loop, double fps, bool loopEvents) {
  json a{{"loop", loop}, {"fps", fps}, {"frames", std::move(frames)}};
  if (loopEvents) {
    // Counted in the object, since frames has been moved from. With one frame both events fall on
    // frame 0, first 1 and then 2.
    const int last = static_cast<int>(a["frames"].size()) - 1;
    a["events"] = json::array({{{"frame", 0}, {"int", 1}}, {{"frame", last}, {"int", 2}}});
  }
  return a;
}

}  // namespace

std::string SampleFlipbook(std::string_view name, int frameCount, int cellSize) {
  if (std::find(std::begin(kBooks), std::end(kBooks), name) == std::end(kBooks)) return {};
  // Raised to 1 because ParseFlipbook rejects an empty grid and a frame size of 0.
  const int n = std::max(frameCount, 1);
  const int cell = std::max(cellSize, 1);
  const bool unit = name == "bob" || name == "squash";
  json animations{{"animation", Animation(Frames(n), unit, 12, true)}};
  if (name == "bob") {
    animations["stand"] = Animation(Frames(n), true, 8, false);
    animations["run"] = Animation(Frames(n), true, 20, false);
    // Half a sine wave: the width is 1 at both ends and 1.25 at t 0.5.
    animations["attack"] = Animation(Frames(n, [](double t, json& f) {
                                       f["scale"] = {1.0 + 0.25 * std::sin(3.14159265 * t), 1.0};
                                     }),
                                     false, 16, true);
    animations["die"] = Animation(Frames(n, [](double t, json& f) {
                                    f["colour"] = {1.0, 1.0, 1.0, 1.0 - t};
                                    f["scale"] = {1.0, 1.0 - 0.5 * t};
                                  }),
                                  false, 12, false);
    animations["yun"] = Animation(Frames(n, [](double, json& f) { f["colour"] = "#b0b0b0"; }), true, 10, false);
  }
  // pixelsPerUnit equals the cell size, so a cell is one world unit wide at any cellSize. The
  // three rows match the skins' rows 0 to 2.
  const json book{{"flipbook", 1},
                  {"sheet", "flip_" + std::string(name) + ".png"},
                  {"columns", n},
                  {"rows", 3},
                  {"frameWidth", cell},
                  {"frameHeight", cell},
                  {"pixelsPerUnit", cell},
                  // Units stand on their feet; effects sit on their centre.
                  {"pivot", unit ? json{0.5, 0.0} : json{0.5, 0.5}},
                  {"fps", 12},
                  {"skins", {{"blue", {{"row", 0}}}, {"red", {{"row", 1}}}, {"gold", {{"row", 2}}}}},
                  {"animations", std::move(animations)}};
  return book.dump(1);
}

std::vector<std::pair<std::string, std::string>> SampleFlipbooks(int frameCount, int cellSize) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* name : kBooks)
    out.emplace_back("flip_" + std::string(name) + ".json", SampleFlipbook(name, frameCount, cellSize));
  return out;
}

}  // namespace view
