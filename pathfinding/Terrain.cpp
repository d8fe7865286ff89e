/*
 * Builds the walkability grid, from grid bytes or from downward ray casts, and answers position,
 * neighbour and random-node queries on it. A build runs Init and then steps: the first makes the
 * nodes, later ones fill their flags, and the last marks the grid built. Node (x, y) lies at x + y
 * * m_gridSizeX, the order the bytes share. Init, the final step and SetNode raise the revision,
 * by which the pathfinder notices that its copied flags are out of date.
 */
#include "pathfinding/Terrain.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "battle/ports/LogTools.h"
#include "pathfinding/GridError.h"

namespace HotFix_Common {

namespace {

// Far beyond any battlefield; keeps every product of the world-to-node
// mapping inside the fixed-point range.
constexpr float kMaxWorldExtent = 1000000.0f;

std::string number(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

void requirePositive(const char* what, float value) {
  if (!std::isfinite(value) || !(value > 0.0f))
    throw GridError(std::string(what) + " must be a number above 0 (got " + number(value) + ")");
  if (value > kMaxWorldExtent)
    throw GridError(std::string(what) + " is beyond " + number(kMaxWorldExtent) + " (got " + number(value) + ")");
}

// The integer part of log2 of a layer mask: its highest set bit.
int layerOfMask(std::uint32_t mask) {
  if (mask == 0) return INT_MIN;  // log2(0) is minus infinity; the conversion gives int.MinValue
  // Mask 8 is shifted down three times and gives layer 3; mask 12 has two bits set and gives 3 as
  // well.
  int layer = 0;
  while (mask >>= 1) ++layer;
  return layer;
}

}  // namespace

// Works out the node counts from the settings alone and throws GridError on bad ones, changing
// nothing. Radius 0.5 gives diameter 1, so a world 20 wide holds 20 nodes.
Terrain::Dimensions Terrain::Measure(const TerrainSettings& s) {
  requirePositive("node radius", s.nodeRadius);
  requirePositive("grid world size x", s.gridWorldSize.x);
  requirePositive("grid world size y", s.gridWorldSize.y);
  Dimensions d;
  d.nodeDiameter = Fix64(s.nodeRadius) * 2;
  // Half a node is the stepping unit of straight-line moves; it must not be 0.
  if (d.nodeDiameter.m_rawValue < 2)
    throw GridError("node radius " + number(s.nodeRadius) + " is below the fixed-point resolution");
  d.gridSizeX = Fix64::RoundToInt(Fix64(s.gridWorldSize.x) / d.nodeDiameter);
  d.gridSizeY = Fix64::RoundToInt(Fix64(s.gridWorldSize.y) / d.nodeDiameter);
  if (d.gridSizeX < 1 || d.gridSizeY < 1)
    throw GridError("grid world size (" + number(s.gridWorldSize.x) + ", " + number(s.gridWorldSize.y) +
                    ") holds no node of radius " + number(s.nodeRadius));
  if (d.gridSizeX > kMaxSide || d.gridSizeY > kMaxSide)
    throw GridError("grid of " + std::to_string(d.gridSizeX) + " x " + std::to_string(d.gridSizeY) +
                    " nodes has a side longer than " + std::to_string(kMaxSide));
  // Widened before multiplying, since two sides that each pass the check above could overflow an
  // int.
  if (static_cast<long long>(d.gridSizeX) * d.gridSizeY > kMaxNodes)
    throw GridError("grid of " + std::to_string(d.gridSizeX) + " x " + std::to_string(d.gridSizeY) +
                    " nodes is larger than " + std::to_string(kMaxNodes));
  return d;
}

// Only the scene's address is kept, so the scene must outlive any ray-cast build.
Terrain::Terrain(TerrainSettings settings, const Scene& level)
    : TerrainSettings(std::move(settings)), m_level(&level) {}

// All checks come before the first assignment, so a throw leaves the earlier nodes and their built
// state in place.
void Terrain::Init() {
  const Dimensions d = Measure(*this);
  const auto nodes = static_cast<std::size_t>(d.gridSizeX) * static_cast<std::size_t>(d.gridSizeY);
  if (!data.empty() && data.size() != nodes)
    throw GridError("grid bytes hold " + std::to_string(data.size()) + " bytes; a grid of " +
                    std::to_string(d.gridSizeX) + " x " + std::to_string(d.gridSizeY) + " needs " +
                    std::to_string(nodes));
  m_nodeDiameter = d.nodeDiameter;
  m_gridSizeX = d.gridSizeX;
  m_gridSizeY = d.gridSizeY;
  // The extent the nodes cover, not gridWorldSize: the counts were rounded, so a world 20.4 wide
  // at diameter 1 has 20 nodes and a width of 20. Node centres and the world-to-node mapping must
  // both use this figure.
  m_gridWidth = m_gridSizeX * m_nodeDiameter;
  m_gridHeight = m_gridSizeY * m_nodeDiameter;
  m_walkableMask = 0;
  m_walkableRegionsDictionary.clear();
  // The mask gathers the bits of all regions, while the dictionary is keyed by each region's
  // highest layer; a later region replaces an earlier one with the same key.
  for (const TerrainType& region : walkableRegions) {
    m_walkableMask |= region.terrainMask;
    m_walkableRegionsDictionary[layerOfMask(region.terrainMask)] = region.terrainPenalty;
  }
  // A new size invalidates any earlier build.
  m_grid.clear();
  ++m_revision;
  m_path.clear();
  m_built = false;
  // No build under way: CreateGridStep throws until StartCreateGrid sets the step to 0.
  m_buildStep = -1;
  m_initialised = true;
}

void Terrain::StartCreateGrid(ProgressCallback callback) {
  // Must come first, because Init puts the step back to -1.
  Init();
  m_callback = std::move(callback);
  m_buildStep = 0;
}

// Does one slice of the build and returns true once the grid is built. Step 0 makes the nodes;
// from bytes, step n then fills column n - 1, while ray casts do the whole grid in one step. So 20
// columns take 21 calls from bytes and 2 by ray casts.
bool Terrain::CreateGridStep() {
  if (m_built) return true;
  if (m_buildStep < 0) throw GridError("the grid build was not started");
  if (m_buildStep == 0) {
    makeNodes();
    m_buildStep = 1;
    return false;
  }
  if (data.empty()) {
    buildByRayCasts();
  } else {
    const int x = m_buildStep - 1;
    buildColumnFromBytes(x);
    if (m_callback) m_callback(static_cast<float>(x) / static_cast<float>(m_gridSizeX));
    if (++m_buildStep <= m_gridSizeX) return false;
  }
  m_built = true;
  ++m_revision;
  ShowGrid();
  return true;
}

void Terrain::CreateGrid(ProgressCallback callback) {
  StartCreateGrid(std::move(callback));
  while (!CreateGridStep()) {
  }
}

void Terrain::makeNodes() {
  // Centres lie half a node in from this corner. With position at zero, 20 nodes of diameter 1
  // start at -10, so their centres run from -9.5 to 9.5.
  const FixVector3 worldBottomLeft =
      FixVector3(position) - FixVector3::right * (m_gridWidth / 2) - FixVector3::forward * (m_gridHeight / 2);
  m_grid.assign(static_cast<std::size_t>(MaxSize()), Node{});
  for (int x = 0; x < m_gridSizeX; ++x) {
    for (int y = 0; y < m_gridSizeY; ++y) {
      Node& node = m_grid[static_cast<std::size_t>(x + y * m_gridSizeX)];
      node.gridX = x;
      node.gridY = y;
      node.worldPosition = worldBottomLeft + FixVector3::right * (x * m_nodeDiameter + nodeRadius) +
                           FixVector3::forward * (y * m_nodeDiameter + nodeRadius);
    }
  }
}

void Terrain::buildColumnFromBytes(int x) {
  for (int y = 0; y < m_gridSizeY; ++y) {
    const std::size_t i = static_cast<std::size_t>(x + y * m_gridSizeX);
    const std::uint8_t b = data[i];
    Node& node = m_grid[i];
    // Bit 0 is walkable and bit 1 buildable, so 3 sets both, while a byte of 2 sets neither.
    node.walkable = (b & 1) != 0;
    // Buildable counts only on walkable ground.
    node.buildable = node.walkable && (b & 2) != 0;
    // Zero on all walkable ground lets the pathfinder use the form of its search that reads no
    // penalties.
    node.movementPenalty = node.walkable ? 0 : 10;
  }
}

// Judges each node by a ray at its centre and, if that passes, rays at its corners. They start 10
// above the node and reach 20 down, so ground up to 10 above or below its level is found.
void Terrain::buildByRayCasts() {
  constexpr float kRise = 10.0f;
  constexpr float kLength = 20.0f;
  constexpr float kMinUpDot = 0.7f;
  constexpr float kMaxStep = 0.2f;
  const float r = nodeRadius;
  const Vector3f corners[4] = {{r, kRise, r}, {-r, kRise, r}, {-r, kRise, -r}, {r, kRise, -r}};
  for (Node& node : m_grid) {
    node.buildable = true;
    const Vector3f c = node.worldPosition.ToVector3();
    const Vector3f origin{c.x, c.y + kRise, c.z};
    const auto hit = m_level->RaycastDown(origin, kLength, kGridRayMask);
    if (!hit) {
      node.walkable = false;
      node.movementPenalty = 0;
      continue;
    }
    float h = 0.0f;
    if (hit->layer == kGroundLayer) {
      const Vector3f n = hit->normal;
      const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      // The cosine of the slope, whatever the normal's length; the 0.7 limit is about 45 degrees.
      // A zero normal gives 0 and counts as too steep.
      const float upDot = len > 0.0f ? n.y / len : 0.0f;
      if (upDot < kMinUpDot) {  // too steep to stand on
        node.walkable = false;
        node.movementPenalty = 10;
        continue;
      }
      // Ground height relative to the node: a ray that falls 8.5 gives 10 - 8.5 = 1.5. For a hit
      // on another layer h stays 0, so the corners are compared with the node's own level.
      h = kRise - (origin.y - hit->point.y);
    }
    bool step = false;
    for (const Vector3f& off : corners) {
      const Vector3f from{c.x + off.x, c.y + off.y, c.z + off.z};
      const auto corner = m_level->RaycastDown(from, kLength, kGridRayMask);
      // With h at 1.5, a corner at 1.8 blocks the node and one at 1.6 does not. A corner ray that
      // hits nothing is passed over.
      if (corner && std::fabs((kRise - (from.y - corner->point.y)) - h) > kMaxStep) {
        step = true;
        break;
      }
    }
    node.walkable = !step;
    node.movementPenalty = step ? 10 : 0;
  }
}

// Points outside the grid are clamped to the nearest border node, so null comes only from an empty
// grid; FindPath relies on this when it dereferences the result. With 20 nodes of diameter 1, x =
// 3.5 gives 13.5 / 20 = 0.675 and column 13, while x = 10 gives 20, clamped to 19.
const Node* Terrain::NodeFromWorldPoint(const FixVector3& p) const {
  if (m_grid.empty()) return nullptr;
  const Fix64 percentX = (p.x + m_gridWidth / 2) / m_gridWidth;
  const Fix64 percentY = (p.z + m_gridHeight / 2) / m_gridHeight;
  const int x = std::clamp(Fix64::FloorToInt(m_gridSizeX * percentX), 0, m_gridSizeX - 1);
  const int y = std::clamp(Fix64::FloorToInt(m_gridSizeY * percentY), 0, m_gridSizeY - 1);
  return &m_grid[static_cast<std::size_t>(x + y * m_gridSizeX)];
}

const Node* Terrain::NodeFormXY(int x, int y) const {
  if (m_grid.empty() || x < 0 || y < 0 || x >= m_gridSizeX || y >= m_gridSizeY) return nullptr;
  return &m_grid[static_cast<std::size_t>(x + y * m_gridSizeX)];
}

void Terrain::GetNeighbours(const Node& node, std::vector<const Node*>& list) const {
  list.clear();
  // The same neighbour order as the search's offset tables.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      if (const Node* n = NodeFormXY(node.gridX + dx, node.gridY + dy)) list.push_back(n);
    }
  }
}

bool Terrain::SetNode(int x, int y, bool walkable, bool buildable, int movementPenalty) {
  if (!NodeFormXY(x, y)) return false;
  Node& node = m_grid[static_cast<std::size_t>(x + y * m_gridSizeX)];
  node.walkable = walkable;
  node.buildable = buildable;
  node.movementPenalty = movementPenalty;
  // Without this the pathfinder would go on searching its old copy of the flags and penalties.
  ++m_revision;
  return true;
}

namespace {

// The values SRandom.Range(min, max) can give: min alone when the bounds are
// equal, else min .. max - 1. Clipped to 0 .. size - 1.
struct DrawSpan {
  long long from;
  long long to;  // exclusive
};
// For size 20, bounds 5 and 5 give the single value 5, and bounds -6 and 0 give an empty span.
DrawSpan clipDraws(long long min, long long max, int size) {
  const long long hi = (max == min) ? min + 1 : max;
  return {std::max(min, 0LL), std::min(hi, static_cast<long long>(size))};
}

}  // namespace

FixVector3 Terrain::GetRandomWalkablePosition() {
  // Checked before drawing: over a grid with no walkable node the draws below
  // would never end.
  if (std::none_of(m_grid.begin(), m_grid.end(), [](const Node& n) { return n.walkable; }))
    return FixVector3::Zero;
  // Each pass takes two numbers from SRandom, x before y, so the grid's contents decide how far
  // the random sequence advances.
  while (true) {
    const int x = SRandom::Range(0, m_gridSizeX);
    const int y = SRandom::Range(0, m_gridSizeY);
    const Node* node = NodeFormXY(x, y);
    if (node && node->walkable) return node->worldPosition;
  }
}

FixVector3 Terrain::GetRandomWalkablePositionInZone(int row, int col) {
  // Zones are thirds of the grid, counted from 1. With 20 columns w is 6, so zone column 2 covers
  // x 6 to 11, and x 18 and 19 lie outside zones 1 to 3.
  const int w = m_gridSizeX / 3;
  const int h = m_gridSizeY / 3;
  // Computed in long long because row and col are not range-checked, and a large value could
  // overflow an int.
  const long long xMin = static_cast<long long>(col - 1LL) * w, xMax = static_cast<long long>(col) * w;
  const long long yMin = static_cast<long long>(row - 1LL) * h, yMax = static_cast<long long>(row) * h;
  // Checked before drawing, as above; a zone off the grid has no node at all.
  const DrawSpan xs = clipDraws(xMin, xMax, m_gridSizeX);
  const DrawSpan ys = clipDraws(yMin, yMax, m_gridSizeY);
  bool any = false;
  for (long long y = ys.from; y < ys.to && !any; ++y)
    for (long long x = xs.from; x < xs.to && !any; ++x)
      any = m_grid[static_cast<std::size_t>(x + y * m_gridSizeX)].walkable;
  if (!any) return FixVector3::Zero;
  // A zone that meets the grid has bounds within a grid's width of it.
  while (true) {
    const int x = SRandom::Range(static_cast<int>(xMin), static_cast<int>(xMax));
    const int y = SRandom::Range(static_cast<int>(yMin), static_cast<int>(yMax));
    // Zone column 4 of a 20-wide grid covers x 18 to 23; draws of 20 and above give null here and
    // are repeated.
    const Node* node = NodeFormXY(x, y);
    if (node && node->walkable) return node->worldPosition;
  }
}

void Terrain::ShowGrid() const {
  if (!editable) return;
  // The cubes of the editing view belong to presentation; the log lines stay.
  LogTools::Log("int grid start!");
  LogTools::Log("int grid end!");
}

}  // namespace HotFix_Common
