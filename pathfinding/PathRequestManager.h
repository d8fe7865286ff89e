#pragma once
// The one entry point to pathfinding for the rest of the battle: synchronous
// path requests (what units and game modes use, so every client gets the same
// path in the same frame), a deferred form delivered by the next per-frame
// step, and shortcuts to the grid.
//
// The instance is static. It belongs to one battle: the battle set-up calls
// Init(grid) once the grid is built, which drops whatever an earlier battle
// left (its pathfinder, its open set sized to the old grid, queued results).
// Reset() drops it without a new one.

#include <deque>
#include <memory>
#include <mutex>

#include "battle/Common.h"
#include "pathfinding/Pathfinding.h"

namespace HotFix_Common {

class PathRequestManager {
 public:
  PathRequestManager() = default;
  PathRequestManager(const PathRequestManager&) = delete;
  PathRequestManager& operator=(const PathRequestManager&) = delete;

  // Makes the instance when there is none.
  static void Init();
  // The battle's set-up: a fresh instance whose pathfinder searches `grid`.
  static void Init(std::shared_ptr<Terrain> grid);
  // No instance afterwards.
  static void Reset();
  static PathRequestManager* instance() { return s_instance.get(); }

  // Answered at once on the caller's thread; a failed search (empty, false)
  // when there is no pathfinder.
  static PathResult RequestPathSync(const PathRequest& request);
  // Searched at once on the caller's thread; the result's callback runs in
  // the next per-frame step. Dropped when there is no pathfinder.
  static void RequestPath(const PathRequest& request);

  // Per rendered frame: delivers the results queued when the step began.
  // The callbacks run after the queue's lock is released, so a callback may
  // request again (its result waits for the next step).
  void Update();
  // Update() of the instance, or the log line when there is none.
  static void UpdateInstance();
  std::size_t QueuedResults();

  // Shortcuts; without an instance or pathfinder each answers its default.
  static Fix64 GetNodeRadius();                                  // 0
  static bool CheckWalkable(const FixVector3& position);         // true
  static FixVector3 GetNewPosition(const FixVector3& start, const FixVector3& direction, Fix64 distance);  // start
  static const Node* NodeFormXY(int x, int y);                         // none
  static const Node* NodeFromWorldPoint(const FixVector3& position);   // none
  static FixVector3 GetRandomPosition();                         // zero
  static FixVector3 GetRandomWalkablePositionInZone(int x, int y);  // zero

  std::unique_ptr<Pathfinding> pathfinding;

 private:
  static Pathfinding* current();

  std::mutex m_lock;
  std::deque<PathResult> results;

  static std::unique_ptr<PathRequestManager> s_instance;
};

}  // namespace HotFix_Common
