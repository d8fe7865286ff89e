#include "app/editor/MapEditorInit.h"

#include <exception>

#include "app/routine/RoutineManager.h"
#include "battle/ports/LogTools.h"
#include "pathfinding/PathRequestManager.h"
#include "view/scene/Scene.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

// By value: the routine outlives the component's start step. The node is
// looked up again after every wait (the scene may have dropped it).
Routine BuildGrid(view::Scene* scene, view::NodeHandle aStar) {
  auto* holder = scene->Get<TerrainGrid>(aStar);
  if (!holder || !holder->grid) {
    LogTools::LogError("MapEditorInitScript: the grid object has no grid");
    co_return;
  }
  std::shared_ptr<HotFix_Common::Terrain> grid = holder->grid;
  try {
    grid->Init();
    grid->StartCreateGrid([](float) {});
  } catch (const std::exception& e) {
    LogTools::LogError(std::string("MapEditorInitScript: ") + e.what());
    co_return;
  }
  while (!grid->CreateGridStep()) co_await NextFrame{};
  if (!scene->Alive(aStar)) co_return;
  if (auto* host = scene->Add<PathRequestHost>(aStar)) {
    host->pathfinding = std::make_shared<HotFix_Common::Pathfinding>(grid);
    HotFix_Common::PathRequestManager::Init(grid);
  }
  co_await WaitSeconds{0.2};
}

}  // namespace

void PathRequestHost::OnDestroy() {
  if (pathfinding) HotFix_Common::PathRequestManager::Reset();
}

void MapEditorInitScript::OnStart() { RoutineManager::DoRoutine(BuildGrid(&GetScene(), AStar)); }

}  // namespace app
