#pragma once
// The map editor scene's start: the grid object's path grid is built over
// a few frames (a routine on the RoutineManager), then a pathfinder on it
// answers the scene's path requests.

#include <memory>

#include "pathfinding/Pathfinding.h"
#include "pathfinding/Terrain.h"
#include "view/scene/Component.h"

namespace app {

// The grid object's grid.
class TerrainGrid : public view::Component {
 public:
  std::shared_ptr<HotFix_Common::Terrain> grid;
};

// Path requests of the editor scene, answered on the grid it was made with
// (it becomes the process's path request manager while it lives).
class PathRequestHost : public view::Component {
 public:
  std::shared_ptr<HotFix_Common::Pathfinding> pathfinding;

 protected:
  void OnDestroy() override;
};

class MapEditorInitScript : public view::Component {
 public:
  view::NodeHandle AStar;  // the grid object

 protected:
  void OnStart() override;
};

}  // namespace app
