#pragma once
// The path grid of a map: a square grid of nodes over the battlefield's ground
// plane (x and z), built once per battle, and the mapping between world points
// and nodes. The A* search, unit movement, placement checks and the game
// modes' random positions all read it.
//
// The battle builds it from the map's grid bytes (one byte per node, x
// fastest; bit 0 walkable, bit 1 buildable). Without bytes it is built from
// the level geometry by downward ray casts; that build goes through floats
// and is what the grid baker runs to produce the bytes.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "battle/Common.h"
#include "battle/scene/Scene.h"
#include "pathfinding/Node.h"

namespace HotFix_Common {

// A walkable region of the level: a layer mask and the penalty of its ground.
struct TerrainType {
  std::uint32_t terrainMask = 0;
  int terrainPenalty = 0;
};

struct Vector2f {
  float x = 0.0f;
  float y = 0.0f;
};

// The settings that come with a map's grid object.
struct TerrainSettings {
  float nodeRadius = 0.0f;
  // Width along x, depth along z, in world units.
  Vector2f gridWorldSize;
  // World position of the grid object. The world-to-node mapping takes the
  // grid as centred on the origin, so valid maps keep it there.
  Vector3f position;
  // Asset name of the grid bytes (below the resource root) and the bytes.
  std::string dataAsset;
  std::vector<std::uint8_t> data;
  bool editable = false;
  bool displayGridGizmos = false;
  // Kept with the settings; the grid build does not use them.
  std::uint32_t unwalkableMask = 0;
  std::vector<TerrainType> walkableRegions;
  int obstacleProximityPenalty = 0;
};

class Terrain : public TerrainSettings {
 public:
  // Layers the ray-cast build tests: ground (9) and obstacles (10).
  static constexpr std::uint32_t kGridRayMask = 1536;
  // Largest grid accepted (nodes); far beyond any map, small enough to hold.
  static constexpr long long kMaxNodes = 1LL << 22;
  // Longest side accepted (nodes): a grid position fits in 16 bits a coordinate.
  static constexpr int kMaxSide = 65535;

  struct Dimensions {
    Fix64 nodeDiameter;
    int gridSizeX = 0;
    int gridSizeY = 0;
  };
  // The sizes the settings give; GridError when they give no usable grid.
  static Dimensions Measure(const TerrainSettings& settings);

  // The ray-cast build tests `level`; it must outlive the terrain.
  explicit Terrain(TerrainSettings settings = {}, const Scene& level = Scene::Current());

  // Derives the sizes. GridError for settings that give no grid (node radius
  // or world size 0 or negative, not finite, or a grid too large) and for grid
  // bytes of the wrong length.
  void Init();

  // The step-by-step build: the first step makes the nodes; then one column
  // per step from the grid bytes, or everything in one step by ray casts.
  // `callback` receives the progress in 0..1 after each column.
  using ProgressCallback = std::function<void(float)>;
  void StartCreateGrid(ProgressCallback callback = {});
  // One step; true once the grid is complete.
  bool CreateGridStep();
  // Init (when not yet done) and the whole build.
  void CreateGrid(ProgressCallback callback = {});
  bool IsBuilt() const { return m_built; }

  // Derived at Init.
  Fix64 nodeDiameter() const { return m_nodeDiameter; }
  int gridSizeX() const { return m_gridSizeX; }
  int gridSizeY() const { return m_gridSizeY; }
  Fix64 gridWidth() const { return m_gridWidth; }
  Fix64 gridHeight() const { return m_gridHeight; }
  std::uint32_t walkableMask() const { return m_walkableMask; }
  const std::map<int, int>& walkableRegionsDictionary() const { return m_walkableRegionsDictionary; }
  int MaxSize() const { return m_gridSizeX * m_gridSizeY; }

  // The nodes, index x + y * gridSizeX. Empty until the build has started.
  // Read-only: changes go through SetNode, so that a pathfinder on this grid
  // sees them (it keeps what its search reads per node in its own arrays).
  const std::vector<Node>& grid() const { return m_grid; }
  int IndexOf(const Node& node) const { return node.gridX + node.gridY * m_gridSizeX; }
  // Sets a node's flags and penalty (the editing tool, the grid save).
  // False outside the grid.
  bool SetNode(int x, int y, bool walkable, bool buildable, int movementPenalty);
  // Changes with every change of the nodes' flags or penalties.
  std::uint64_t Revision() const { return m_revision; }

  // The node under a world point; points off the grid map to the nearest
  // edge node. None only before the grid is built.
  const Node* NodeFromWorldPoint(const FixVector3& worldPosition) const;
  // The node at (x, y), or none outside the grid.
  const Node* NodeFormXY(int x, int y) const;
  // The up to eight neighbours, dx outer and dy inner from -1 to 1; blocked
  // ones included.
  void GetNeighbours(const Node& node, std::vector<const Node*>& list) const;

  // Random walkable node positions drawn from SRandom (two draws an attempt).
  // A grid or zone without any walkable node gives the zero vector and draws
  // nothing (valid maps never ask for one).
  FixVector3 GetRandomWalkablePosition();
  // row and col are 1 to 3: a third of the grid along z and x.
  FixVector3 GetRandomWalkablePositionInZone(int row, int col);

  // The last retraced path (node indexes), for display only.
  void setPath(const std::vector<int>& path) { m_path.assign(path.begin(), path.end()); }
  const std::vector<int>& path() const { return m_path; }

  // The editing view: logs around drawing the grid when `editable`.
  void ShowGrid() const;

 private:
  void makeNodes();
  void buildColumnFromBytes(int x);
  void buildByRayCasts();

  const Scene* m_level;
  bool m_initialised = false;
  Fix64 m_nodeDiameter;
  int m_gridSizeX = 0;
  int m_gridSizeY = 0;
  Fix64 m_gridWidth;
  Fix64 m_gridHeight;
  std::uint32_t m_walkableMask = 0;
  std::map<int, int> m_walkableRegionsDictionary;
  std::vector<Node> m_grid;
  std::uint64_t m_revision = 0;
  std::vector<int> m_path;

  // Build progress.
  ProgressCallback m_callback;
  int m_buildStep = -1;  // -1 not started; 0 nodes to make; then the column
  bool m_built = false;
};

}  // namespace HotFix_Common
