/*
 * Routes path requests and grid queries to the pathfinder of the one static instance, with a fixed
 * answer when there is none. Searches run on the caller's thread; the deferred form then parks its
 * result in a queue, which the per-frame step empties before it runs the callbacks. The lock
 * guards that queue alone, not the instance pointer or a search, so replacing the instance must
 * not overlap other calls.
 */
#include "pathfinding/PathRequestManager.h"

#include <utility>
#include <vector>

#include "battle/ports/LogTools.h"

namespace HotFix_Common {

std::unique_ptr<PathRequestManager> PathRequestManager::s_instance;

void PathRequestManager::Init() {
  // An instance made here has no pathfinder yet, so requests still fail and the shortcuts still
  // give their defaults.
  if (!s_instance) s_instance = std::make_unique<PathRequestManager>();
}

void PathRequestManager::Init(std::shared_ptr<Terrain> grid) {
  // Built aside first: the Pathfinding constructor throws on an unbuilt grid, and the earlier
  // instance then stays in place.
  auto fresh = std::make_unique<PathRequestManager>();
  fresh->pathfinding = std::make_unique<Pathfinding>(std::move(grid));
  s_instance = std::move(fresh);
}

void PathRequestManager::Reset() { s_instance.reset(); }

Pathfinding* PathRequestManager::current() { return s_instance ? s_instance->pathfinding.get() : nullptr; }

PathResult PathRequestManager::RequestPathSync(const PathRequest& request) {
  if (Pathfinding* p = current()) return p->FindPath(request);
  PathResult failed;
  failed.callback = request.callback;
  return failed;
}

void PathRequestManager::RequestPath(const PathRequest& request) {
  Pathfinding* p = current();
  if (!p) return;
  PathResult result = p->FindPath(request);
  std::lock_guard lock(s_instance->m_lock);
  s_instance->results.push_back(std::move(result));
}

std::size_t PathRequestManager::QueuedResults() {
  std::lock_guard lock(m_lock);
  return results.size();
}

void PathRequestManager::Update() {
  if (!current()) LogTools::Log("instance.pathfinding is null");
  // Results are moved out under the lock and called after it: the mutex is not recursive, so a
  // callback that requests again would otherwise lock it twice on one thread.
  std::vector<PathResult> due;
  {
    std::lock_guard lock(m_lock);
    due.reserve(results.size());
    while (!results.empty()) {
      due.push_back(std::move(results.front()));
      results.pop_front();
    }
  }
  for (PathResult& r : due)
    if (r.callback) r.callback(r.path, r.success, Fix64::Zero);
}

void PathRequestManager::UpdateInstance() {
  if (s_instance)
    s_instance->Update();
  else
    LogTools::Log("instance.pathfinding is null");
}

Fix64 PathRequestManager::GetNodeRadius() {
  Pathfinding* p = current();
  return p ? p->NodeRadius() : Fix64::Zero;
}

bool PathRequestManager::CheckWalkable(const FixVector3& position) {
  Pathfinding* p = current();
  return p ? p->CheckWalkable(position) : true;
}

FixVector3 PathRequestManager::GetNewPosition(const FixVector3& start, const FixVector3& direction, Fix64 distance) {
  Pathfinding* p = current();
  return p ? p->GetNewPosition(start, direction, distance) : start;
}

const Node* PathRequestManager::NodeFormXY(int x, int y) {
  Pathfinding* p = current();
  return p ? p->NodeFormXY(x, y) : nullptr;
}

const Node* PathRequestManager::NodeFromWorldPoint(const FixVector3& position) {
  Pathfinding* p = current();
  return p ? p->NodeFromWorldPoint(position) : nullptr;
}

FixVector3 PathRequestManager::GetRandomPosition() {
  Pathfinding* p = current();
  return p ? p->GetRandomWalkablePosition() : FixVector3::Zero;
}

FixVector3 PathRequestManager::GetRandomWalkablePositionInZone(int x, int y) {
  Pathfinding* p = current();
  return p ? p->GetRandomWalkablePositionInZone(x, y) : FixVector3::Zero;
}

}  // namespace HotFix_Common
