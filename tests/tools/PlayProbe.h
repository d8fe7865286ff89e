#pragma once
// What the windowed tests of ostrelle-play share: running a program and
// reading its output, and projecting a probed world point through a camera
// the frame was drawn with (the probe's JSON) to window pixels.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace playtest {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline Outcome Command(const std::string& prefix, const std::string& program, const std::string& args) {
  const fs::path base = fs::temp_directory_path() / ("play_" + std::to_string(::getpid()));
  const std::string command =
      prefix + " " + program + " " + args + " >" + base.string() + ".out 2>" + base.string() + ".err";
  const int status = std::system(command.c_str());
  Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(base.string() + ".out"), ReadAll(base.string() + ".err")};
  fs::remove(base.string() + ".out");
  fs::remove(base.string() + ".err");
  return r;
}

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
