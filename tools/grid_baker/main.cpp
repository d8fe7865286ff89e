// grid_baker: bakes the grid bytes of a map from the level geometry of its
// scene file: downward ray casts per node, then ground that has no path to the
// map's centre is blocked. The bytes go to an explicit output file, written
// through a temporary file in the same folder and a rename, so a failed or
// interrupted bake never leaves a half-written grid behind.
//
//   grid_baker [--data DIR] [--ascii] --out FILE SCENE
//
// SCENE is the scene file's asset path below DIR/Res (for example
// "Level/MapLevel1.json"); DIR defaults to $OSTRELLE_DATA or the bundled data.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "battle/ports/SimpleLoader.h"
#include "maps/MapSceneBake.h"

namespace {

using HotFix_Common::BakedGrid;

int usage() {
  std::cerr << "usage: grid_baker [--data DIR] [--ascii] --out FILE SCENE\n"
               "  SCENE  the map scene file below DIR/Res, e.g. Level/MapLevel1.json\n"
               "  --out  the grid bytes file to write (replaced atomically)\n"
               "  --data the folder that holds res/ (default: $OSTRELLE_DATA or the bundled data)\n"
               "  --ascii also print the grid, north (largest z) at the top: '#' blocked, '.' walkable, '+' buildable\n";
  return 2;
}

void printAscii(const BakedGrid& g) {
  for (int y = g.gridSizeY - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < g.gridSizeX; ++x) {
      const auto b = g.bytes[static_cast<std::size_t>(x + y * g.gridSizeX)];
      row += b == 0 ? '#' : (b == 3 ? '+' : '.');
    }
    std::cout << row << '\n';
  }
}

// Writes next to the target, then renames over it.
bool writeAtomically(const std::filesystem::path& out, const BakedGrid& g, std::string& error) {
  std::filesystem::path tmp = out;
  tmp += ".tmp." + std::to_string(::getpid());
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = "cannot create " + tmp.string();
      return false;
    }
    file.write(reinterpret_cast<const char*>(g.bytes.data()), static_cast<std::streamsize>(g.bytes.size()));
    file.close();
    if (!file) {
      error = "cannot write " + tmp.string();
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    error = "cannot replace " + out.string() + ": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, scene, data;
  bool ascii = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--ascii") {
      ascii = true;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "grid_baker: unknown option " << arg << "\n";
      return usage();
    } else if (scene.empty()) {
      scene = arg;
    } else {
      std::cerr << "grid_baker: more than one scene file given\n";
      return usage();
    }
  }
  if (out.empty() || scene.empty()) return usage();
  if (!data.empty()) HotFix_Common::SimpleLoader::SetResourceRoot(data);

  try {
    const BakedGrid grid = HotFix_Common::BakeMapGrid(scene);
    std::string error;
    if (!writeAtomically(out, grid, error)) {
      std::cerr << "grid_baker: " << error << "\n";
      return 1;
    }
    std::size_t walkable = 0;
    for (auto b : grid.bytes) walkable += b != 0;
    std::cout << "grid_baker: " << scene << ": " << grid.gridSizeX << " x " << grid.gridSizeY << " nodes, "
              << walkable << " walkable -> " << out << "\n";
    if (ascii) printAscii(grid);
  } catch (const std::exception& e) {
    std::cerr << "grid_baker: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
