/*
 * Turns a terrain grid into a directed Boost graph once, then answers shortest-path costs on it
 * with A*. A node's vertex number is x + y * width, which the constructor, the heuristic and
 * callers of Search must agree on. Searches share the working arrays in Impl, so one object can
 * run one search at a time.
 */
#include "BoostGridSearch.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

namespace pfbench {

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct FoundGoal {};

class Octile : public boost::astar_heuristic<Graph, int> {
 public:
  // Splits the goal index back into column and row: with width 120, goal 245 is x 5, y 2.
  Octile(int width, Vertex goal) : m_width(width), m_goalX(static_cast<int>(goal) % width), m_goalY(static_cast<int>(goal) / width) {}
  int operator()(Vertex v) const {
    int dx = static_cast<int>(v) % m_width - m_goalX, dy = static_cast<int>(v) / m_width - m_goalY;
    if (dx < 0) dx = -dx;
    if (dy < 0) dy = -dy;
    // Diagonal steps cover the shorter side, straight ones the rest: dx 3, dy 5 gives 14 * 3 + 10
    // * 2 = 62. Without negative penalties this never exceeds the real cost, which A* needs to
    // find the shortest path.
    return dx < dy ? 14 * dx + 10 * (dy - dx) : 14 * dy + 10 * (dx - dy);
  }

 private:
  int m_width, m_goalX, m_goalY;
};

// Stops the search when the goal is taken from the queue (the usual way with
// Boost.Graph's A*).
class GoalVisitor : public boost::default_astar_visitor {
 public:
  explicit GoalVisitor(Vertex goal) : m_goal(goal) {}
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == m_goal) throw FoundGoal{};
  }

 private:
  Vertex m_goal;
};

}  // namespace

struct BoostGridSearch::Impl {
  Graph graph;
  int width = 0;
  std::vector<Vertex> predecessor;
  std::vector<int> distance;
};

BoostGridSearch::BoostGridSearch(const HotFix_Common::Terrain& grid) : m_impl(std::make_unique<Impl>()) {
  const int w = grid.gridSizeX(), h = grid.gridSizeY();
  m_impl->width = w;
  // Blocked nodes get a vertex too, but no edges, so vertex numbers match grid indexes.
  m_impl->graph = Graph(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!grid.NodeFormXY(x, y)->walkable) continue;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const HotFix_Common::Node* n = grid.NodeFormXY(x + dx, y + dy);
          if (!n || !n->walkable) continue;
          // The entered node sets the penalty, so cost depends on direction: a diagonal into
          // penalty 5 costs 19, the way back into penalty 0 costs 14.
          const int cost = ((dx != 0 && dy != 0) ? 14 : 10) + n->movementPenalty;
          boost::add_edge(static_cast<Vertex>(x + y * w), static_cast<Vertex>(n->gridX + n->gridY * w), cost,
                          m_impl->graph);
        }
    }
  // Sized once here; astar_search resets both arrays at the start of each search.
  m_impl->predecessor.resize(static_cast<std::size_t>(w * h));
  m_impl->distance.resize(static_cast<std::size_t>(w * h));
}

BoostGridSearch::~BoostGridSearch() = default;

int BoostGridSearch::Search(int start, int goal) {
  Impl& m = *m_impl;
  const auto s = static_cast<Vertex>(start), g = static_cast<Vertex>(goal);
  try {
    boost::astar_search(m.graph, s, Octile(m.width, g),
                        boost::visitor(GoalVisitor(g))
                            .predecessor_map(boost::make_iterator_property_map(m.predecessor.begin(),
                                                                               boost::get(boost::vertex_index, m.graph)))
                            .distance_map(boost::make_iterator_property_map(m.distance.begin(),
                                                                            boost::get(boost::vertex_index, m.graph))));
  } catch (const FoundGoal&) {
    // Start equal to goal also ends here, with distance 0.
    return m.distance[g];
  }
  // The queue ran empty before the goal was reached.
  return -1;
}

}  // namespace pfbench
