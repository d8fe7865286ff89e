/*
 * Paints the map's lightmaps from functions of position and builds the record that assigns them to
 * renderers. Each texture goes through Paint, which hands its function coordinates from 0 to 1, so
 * the patterns do not depend on the canvas size. The record refers to textures by name and index
 * only, so the images must be stored under the names it builds.
 */
#include "tools/genassets/LightmapArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace genassets {
namespace {

// The colours given here are opaque, so blending at full coverage on a new canvas stores them
// unchanged.
void Paint(Canvas& canvas, auto colourAt) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      canvas.Blend(x, y,
                   colourAt((static_cast<float>(x) + 0.5f) / static_cast<float>(canvas.Width()),
                            (static_cast<float>(y) + 0.5f) / static_cast<float>(canvas.Height())),
                   1);
}

// An S-curve from 0 to 1 with flat ends, so shadows start and stop without a visible edge.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Canvas GroundLightmap() {
  // A shadow every quarter of the map each way, shifted row by row so that
  // they do not line up with the lanes; darkest (half light) at their middles.
  struct Shadow {
    float u, v, radius;
  };
  // The first shadow lies at u = (0.5 - 0.12) / 4 = 0.095 and v = (0.5 - 0.1) / 4 = 0.1. Radii
  // cycle through 0.045, 0.055 and 0.065.
  std::array<Shadow, 16> shadows{};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      shadows[static_cast<std::size_t>(row * 4 + col)] = {
          (static_cast<float>(col) + 0.5f + (row % 2 ? 0.22f : -0.12f)) / 4.0f,
          (static_cast<float>(row) + 0.5f + (col % 2 ? 0.1f : -0.1f)) / 4.0f, 0.045f + 0.01f * static_cast<float>((row + col) % 3)};
  Canvas canvas(kLightmapSize, kLightmapSize);
  Paint(canvas, [&](float u, float v) {
    float light = 1;
    for (const Shadow& s : shadows) {
      const float d = std::hypot(u - s.u, v - s.v) / s.radius;
      // Light is 0.5 up to 0.35 radii from the middle and full from 1.35 radii on. Taking the
      // minimum keeps overlapping shadows from going below half light.
      light = std::min(light, 0.5f + 0.5f * Smooth(d - 0.35f));
    }
    return Rgba{light, light, light, 1};
  });
  return canvas;
}

Canvas WallLightmap() {
  Canvas canvas(kLightmapSize, kLightmapSize);
  Paint(canvas, [](float, float v) {
    // Falls from 1 at v = 0 to 0.55 at v = 1; the reduced green and blue give the warm tint.
    const float light = 1.0f - 0.45f * v;
    return Rgba{light, light * 0.94f, light * 0.86f, 1};
  });
  return canvas;
}

Canvas DirectionalLightmap() {
  // The colour is uniform, so a quarter of the size loses no detail.
  Canvas canvas(kLightmapSize / 4, kLightmapSize / 4);
  Paint(canvas, [](float, float) { return Rgba{0.5f, 0.5f, 1.0f, 1}; });
  return canvas;
}

nlohmann::ordered_json MapLighting(const std::string& prefix) {
  using Json = nlohmann::ordered_json;
  Json textures = Json::array();
  for (int i = 0; i < 2; ++i)
    textures.push_back({{"lightmapNear", prefix + "_dir_" + std::to_string(i)},
                        {"lightmapFar", prefix + "_light_" + std::to_string(i)}});
  const Json whole = Json::array({1, 1, 0, 0});
  // Each lightmapIndex is a position in the textures array: 0 takes the "_0" pair and 1 the "_1"
  // pair, so the orders must agree.
  Json renderers = Json::array({Json{{"renderer", "Ground"}, {"lightmapIndex", 0}, {"lightmapScaleOffset", whole}},
                                Json{{"renderer", "Walls"}, {"lightmapIndex", 1}, {"lightmapScaleOffset", whole}}});
  return {{"lighting", 1},
          {"components", Json::array({Json{{"type", "LightmapSave"}, {"textureData", textures}, {"rendererData", renderers}},
                                      Json{{"type", "LightmapAutoLoad"}}})}};
}

}  // namespace genassets
