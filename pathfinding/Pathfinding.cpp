#include "pathfinding/Pathfinding.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "pathfinding/GridError.h"

namespace HotFix_Common {

namespace {

// Grid sides are at most 65535 nodes.
std::uint32_t packXY(int x, int y) { return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16; }

int octile(int dx, int dy) {
  if (dx < 0) dx = -dx;
  if (dy < 0) dy = -dy;
  return dx < dy ? 14 * dx + 10 * (dy - dx) : 14 * dy + 10 * (dx - dy);
}

}  // namespace

Pathfinding::Pathfinding(std::shared_ptr<Terrain> grid) : m_grid(std::move(grid)) {
  if (!m_grid || !m_grid->IsBuilt()) throw GridError("the pathfinder needs a built grid");
  ensureSized();
}

void Pathfinding::ensureSized() {
  // Sized to the grid once; a grid that was built again at another size gets
  // fresh state instead of an open set too small for it.
  const Terrain& terrain = *m_grid;
  const int size = terrain.MaxSize();
  if (!terrain.IsBuilt() || static_cast<int>(terrain.grid().size()) != size)
    throw GridError("the pathfinder's grid is not built");
  if (static_cast<int>(m_nodes.size()) != size || openSet.Capacity() != size) {
    m_nodes.assign(static_cast<std::size_t>(size), HotNode{});
    m_penalty.assign(static_cast<std::size_t>(size), 0);
    m_stamp = 0;
    openSet.Reset(size);
    m_revision = ~terrain.Revision();
  }
  if (m_revision != terrain.Revision()) {
    const std::vector<Node>& cells = terrain.grid();
    m_penalties = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      HotNode& n = m_nodes[i];
      m_penalty[i] = cells[i].movementPenalty;
      if (!cells[i].walkable) {
        n.status = kBlocked;
      } else {
        if (n.status == kBlocked) n.status = 0;
        m_penalties = m_penalties || cells[i].movementPenalty != 0;
      }
    }
    m_revision = terrain.Revision();
  }
}

std::uint32_t Pathfinding::nextSearchStamp() {
  // Statuses are 2 x stamp (+ 1); before they would wrap, start again from a
  // clean slate.
  if (++m_stamp >= 0x7fffffffu) {
    for (HotNode& n : m_nodes)
      if (n.status != kBlocked) n.status = 0;
    m_stamp = 1;
  }
  return m_stamp;
}

SearchNode Pathfinding::SearchState(int index) const {
  const HotNode& n = m_nodes.at(static_cast<std::size_t>(index));
  return SearchNode{n.gCost, n.hCost, n.parent, openSet.HeapIndex(index)};
}

int Pathfinding::GetDistance(const Node& a, const Node& b) { return octile(a.gridX - b.gridX, a.gridY - b.gridY); }

PathResult Pathfinding::FindPath(const PathRequest& request) {
  ensureSized();
  PathResult result;
  result.callback = request.callback;

  const Terrain& terrain = *m_grid;
  const Node* startNode = terrain.NodeFromWorldPoint(request.pathStart);
  const Node* targetNode = terrain.NodeFromWorldPoint(request.pathEnd);
  const int start = terrain.IndexOf(*startNode);
  const int target = terrain.IndexOf(*targetNode);
  m_nodes[static_cast<std::size_t>(start)].parent = start;
  m_nodes[static_cast<std::size_t>(start)].gCost = 0;
  if (!startNode->walkable || !targetNode->walkable) return result;

  const int found = m_penalties ? Search<true>(start, target, targetNode->gridX, targetNode->gridY, startNode->gridX,
                                               startNode->gridY)
                                : Search<false>(start, target, targetNode->gridX, targetNode->gridY, startNode->gridX,
                                                startNode->gridY);
  if (found) {
    result.path = RetracePath(start, target, request.pathEnd);
    result.success = !result.path.empty();
  }
  return result;
}

template <bool kPenalties>
int Pathfinding::Search(int start, int target, int targetX, int targetY, int startX, int startY) {
  // Emptying the set by removing every item would only reorder stale slots,
  // which nothing reads beyond the count.
  openSet.Clear();
  HotNode* state = m_nodes.data();
  const int* penalty = m_penalty.data();
  const std::uint32_t stamp = nextSearchStamp();
  const std::uint32_t open = stamp * 2, closed = stamp * 2 + 1;
  const int width = m_grid->gridSizeX();
  const int height = m_grid->gridSizeY();

  // Neighbours in grid order: dx outer, dy inner, each from -1 to 1.
  static constexpr int offsetX[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  static constexpr int offsetY[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  static constexpr int step[8] = {14, 10, 14, 10, 10, 14, 10, 14};
  const int offset[8] = {-1 - width, -1, -1 + width, -width, width, 1 - width, 1, 1 + width};
  auto entry = [&](int node) { return kPenalties ? penalty[node] : 0; };

  // The neighbour gets cost as its gCost, the current node as parent, and
  // its place in the open set.
  auto reach = [&](int current, int neighbour, int nx, int ny, int cost, bool isOpen) {
    const int h = octile(nx - targetX, ny - targetY);
    state[neighbour] = HotNode{open, cost, current, h};
    const Heap::Item item{Heap::Key(cost + h, h), neighbour, packXY(nx, ny)};
    if (isOpen)
      openSet.UpdateItem(item);
    else
      openSet.Add(item);
  };
  auto relax = [&](int current, int gCurrent, int neighbour, int nx, int ny, int stepCost) {
    const HotNode& n = state[neighbour];
    // Blocked (kBlocked) and closed (the highest tag of this search) alike.
    if (n.status >= closed) return;
    const int cost = gCurrent + stepCost + entry(neighbour);
    const bool isOpen = n.status == open;
    if (cost < n.gCost || !isOpen) reach(current, neighbour, nx, ny, cost, isOpen);
  };

  // The start's hCost is whatever an earlier search left: alone in the open
  // set, it is taken first whatever its key.
  state[start].status = open;
  openSet.Add({Heap::Key(state[start].gCost + state[start].hCost, state[start].hCost), start, packXY(startX, startY)});
  while (openSet.Count() > 0) {
    const Heap::Item first = openSet.RemoveFirst();
    const int current = first.node;
    state[current].status = closed;
    if (current == target) return 1;
    const int cx = static_cast<int>(first.xy & 0xffffu);
    const int cy = static_cast<int>(first.xy >> 16);
    // fCost - hCost, both from the key: the node's record need not be read.
    const int gCurrent = static_cast<int>((first.key >> 32) - (first.key & 0xffffffff));
    if (cx > 0 && cy > 0 && cx < width - 1 && cy < height - 1) {
      // Which neighbours need work is decided for all eight first, without
      // branching (each test reads only its own neighbour, which no other
      // neighbour's work changes); then the work runs in neighbour order.
      unsigned todo = 0, opened = 0;
      int costs[8];
      for (int k = 0; k < 8; ++k) {
        const int neighbour = current + offset[k];
        const HotNode& n = state[neighbour];
        costs[k] = gCurrent + step[k] + entry(neighbour);
        const bool isOpen = n.status == open;
        const bool act = (n.status < closed) & (!isOpen | (costs[k] < n.gCost));
        todo |= static_cast<unsigned>(act) << k;
        opened |= static_cast<unsigned>(isOpen) << k;
      }
      while (todo != 0) {
        const int k = std::countr_zero(todo);
        todo &= todo - 1;
        reach(current, current + offset[k], cx + offsetX[k], cy + offsetY[k], costs[k], ((opened >> k) & 1u) != 0);
      }
    } else {
      for (int k = 0; k < 8; ++k) {
        const int nx = cx + offsetX[k], ny = cy + offsetY[k];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        relax(current, gCurrent, nx + ny * width, nx, ny, step[k]);
      }
    }
  }
  return 0;
}

void Pathfinding::FindPath(const PathRequest& request, const std::function<void(PathResult)>& callback) {
  PathResult result = FindPath(request);
  if (callback) callback(std::move(result));
}

std::vector<FixVector3> Pathfinding::RetracePath(int start, int end, const FixVector3& endPoint) {
  // Nodes from the end back to (not including) the start; the start alone
  // when they are the same node.
  m_retrace.clear();
  if (start == end) {
    m_retrace.push_back(start);
  } else {
    const HotNode* state = m_nodes.data();
    int current = end;
    // Every parent on the chain was set by this search, so the walk reaches
    // the start in fewer steps than there are nodes.
    for (int guard = static_cast<int>(m_nodes.size()); current != start; --guard) {
      if (guard == 0) return {};
      m_retrace.push_back(current);
      current = state[current].parent;
    }
  }
  if (m_retrace.empty()) return {};
  m_grid->setPath(m_retrace);
  return SimplifyPath(m_retrace, endPoint);
}

std::vector<FixVector3> Pathfinding::SimplifyPath(const std::vector<int>& nodes, const FixVector3& endPoint) const {
  const std::vector<Node>& cells = m_grid->grid();
  auto at = [&](std::size_t i) -> const Node& { return cells[static_cast<std::size_t>(nodes[i])]; };
  // A node where the direction changes is a look point; the first step's
  // direction is no change.
  auto turns = [&](auto&& emit) {
    int oldX = 0, oldY = 0;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      const int dirX = at(i + 1).gridX - at(i).gridX;
      const int dirY = at(i + 1).gridY - at(i).gridY;
      if ((oldX != 0 || oldY != 0) && (oldX != dirX || oldY != dirY)) emit(i);
      oldX = dirX;
      oldY = dirY;
    }
  };
  std::size_t count = 3;
  turns([&](std::size_t) { ++count; });
  std::vector<FixVector3> points;
  points.reserve(count);
  points.push_back(endPoint);
  points.push_back(at(0).worldPosition);
  turns([&](std::size_t i) { points.push_back(at(i).worldPosition); });
  points.push_back(at(nodes.size() - 1).worldPosition);
  std::reverse(points.begin(), points.end());
  return points;
}

FixVector3 Pathfinding::GetNewPosition(FixVector3 start, FixVector3 direction, Fix64 distance) const {
  const Fix64 step = m_grid->nodeDiameter() / 2;
  FixVector3 current = start;
  // Past this many steps a distance is no move a battle makes; stopping keeps
  // a corrupt distance from stalling the frame (all clients stop alike).
  constexpr int kMaxSteps = 1 << 24;
  for (int steps = 0; distance > 0 && steps < kMaxSteps; ++steps) {
    const Fix64 d = distance < step ? distance : step;
    distance -= d;
    const FixVector3 next(current.x + direction.x * d, current.y, current.z + direction.z * d);
    // A step too short to move never moves later either: the answer is here.
    if (next == current) break;
    if (!CheckWalkable(next)) break;
    current = next;
  }
  return current;
}

bool Pathfinding::CheckWalkable(const FixVector3& position) const {
  const Node* node = m_grid->NodeFromWorldPoint(position);
  return node && node->walkable;
}

}  // namespace HotFix_Common
