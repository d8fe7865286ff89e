#pragma once
// Small grids for the pathfinding tests, drawn as text: one string per grid
// row, the first string is row y = 0, characters are x = 0, 1, ...
//   '.' walkable and buildable, 'o' walkable, not buildable,
//   '#' blocked, '~' walkable with the blocked-ground penalty (10).
// Nodes are 1 world unit wide (radius 0.5), the grid centred on the origin.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pathfinding/Pathfinding.h"
#include "pathfinding/Terrain.h"

namespace pftest {

using namespace HotFix_Common;

inline std::shared_ptr<Terrain> GridFromPicture(const std::vector<std::string>& rows) {
  TerrainSettings s;
  s.nodeRadius = 0.5f;
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.at(0).size());
  s.gridWorldSize = {static_cast<float>(w), static_cast<float>(h)};
  s.data.resize(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char c = rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x));
      s.data[static_cast<std::size_t>(x + y * w)] = c == '.' ? 3 : (c == 'o' || c == '~') ? 1 : 0;
    }
  auto t = std::make_shared<Terrain>(s);
  t->CreateGrid();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '~') t->SetNode(x, y, true, false, 10);
  return t;
}

// A w x h grid: each node blocked with probability `blocked`; of the walkable
// ones, a share `penalised` carries the penalty 10.
inline std::shared_ptr<Terrain> RandomGrid(int w, int h, double blocked, double penalised, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (auto& row : rows)
    for (char& c : row) {
      const double r = u(rng);
      c = r < blocked ? '#' : (r < blocked + penalised ? '~' : '.');
    }
  return GridFromPicture(rows);
}

inline FixVector3 Centre(const Terrain& t, int x, int y) { return t.NodeFormXY(x, y)->worldPosition; }

// The nodes a search walked, start first (from the grid's displayed path).
inline std::vector<int> WalkedNodes(const Terrain& t, int start) {
  std::vector<int> nodes{start};
  const auto& back = t.path();
  if (back.size() == 1 && back[0] == start) return nodes;
  for (auto it = back.rbegin(); it != back.rend(); ++it) nodes.push_back(*it);
  return nodes;
}

inline int StepCost(const Terrain& t, int a, int b) {
  const Node& na = t.grid()[static_cast<std::size_t>(a)];
  const Node& nb = t.grid()[static_cast<std::size_t>(b)];
  return Pathfinding::GetDistance(na, nb) + nb.movementPenalty;
}

}  // namespace pftest
