#pragma once
// What the windowed tests of ostrelle-play share beside running it
// (tests/view/support/Programs.h): a probed world point projected through a
// camera the frame was drawn with (the probe's JSON) to window pixels.

#include <nlohmann/json.hpp>

namespace playtest {

// A world point through a drawn camera to window pixels (origin top-left).
struct Projected {
  float x = 0, y = 0;
  bool inside = false;
};
inline Projected Project(const nlohmann::json& camera, const nlohmann::json& point) {
  const auto& m = camera["viewProjection"];
  const float p[4] = {point[0].get<float>(), point[1].get<float>(), point[2].get<float>(), 1};
  float clip[4] = {};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) clip[row] += m[col * 4 + row].get<float>() * p[col];
  if (clip[3] <= 0) return {};
  const auto& v = camera["viewport"];
  const float vx = v[0].get<float>(), vy = v[1].get<float>(), vw = v[2].get<float>(), vh = v[3].get<float>();
  Projected out;
  out.x = vx + (clip[0] / clip[3] + 1) * 0.5f * vw;
  out.y = vy + (1 - clip[1] / clip[3]) * 0.5f * vh;
  out.inside = out.x >= vx + 4 && out.x < vx + vw - 4 && out.y >= vy + 4 && out.y < vy + vh - 4;
  return out;
}

}  // namespace playtest
