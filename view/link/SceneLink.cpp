/*
 * Keeps two maps in step, object id to link and node to object id, plus a list of ids in link
 * order. Link fills all three; Sync walks the list, drops the pairs that lost a side and copies
 * changed transforms to the nodes that follow. DestroyLater only marks links with a delay, which
 * Sync acts on once it finds the object gone.
 */
#include "view/link/SceneLink.h"

#include "view/scene/Scene.h"

namespace view {

using HotFix_Common::SceneObjectHandle;

NodeHandle SceneLink::FindNode(SceneObjectHandle object) const {
  const auto it = m_links.find(object.id);
  if (it == m_links.end() || !m_view.Alive(it->second.node)) return {};
  return it->second.node;
}

NodeHandle SceneLink::NodeOf(SceneObjectHandle object) {
  if (!m_sim.Exists(object)) return {};
  if (NodeHandle node = FindNode(object)) return node;
  // Recursion climbs until an object has a node or no longer exists; above a root object the
  // parent comes back empty, and the node is created with that empty parent.
  const NodeHandle parent = NodeOf(m_sim.GetParent(object));
  const NodeHandle node = m_view.Create(m_sim.GetName(object), parent);
  Link(object, node, true);
  return node;
}

void SceneLink::Link(SceneObjectHandle object, NodeHandle node, bool followTransform) {
  if (!object || !m_view.Alive(node)) return;
  const auto old = m_links.find(object.id);
  // Relinking drops the old node's reverse entry, or ObjectOf would still answer for it. The id
  // keeps its place in m_order, so an id is listed there once.
  if (old != m_links.end()) m_objects.erase(key(old->second.node));
  else m_order.push_back(object.id);
  // A fresh entry has synced false and delay 0: the next Sync writes the whole transform, and an
  // earlier delay is forgotten.
  Entry entry;
  entry.node = node;
  entry.followTransform = followTransform;
  m_links.insert_or_assign(object.id, entry);
  m_objects.insert_or_assign(key(node), object.id);
}

SceneObjectHandle SceneLink::ObjectOf(NodeHandle node) const {
  const auto it = m_objects.find(key(node));
  if (it == m_objects.end() || !m_view.Alive(node)) return {};
  return SceneObjectHandle{it->second};
}

void SceneLink::Sync() {
  m_scratch.clear();
  for (const std::uint32_t id : m_order) {
    // Used unchecked below: an id in m_order has a link, since both are added in Link and removed
    // together.
    auto it = m_links.find(id);
    const SceneObjectHandle object{id};
    const bool objectAlive = m_sim.Exists(object);
    const bool nodeAlive = m_view.Alive(it->second.node);
    if (!objectAlive || !nodeAlive) {
      const float delay = it->second.delay;
      // A delay below 0 leaves the node alone, as an ancestor's node will take it along. The link
      // itself is dropped now in either case.
      if (nodeAlive && delay >= 0) m_view.Destroy(it->second.node, delay);
      m_objects.erase(key(it->second.node));
      m_links.erase(it);
      continue;
    }
    m_scratch.push_back(id);
    if (!it->second.followTransform) continue;
    Entry& e = it->second;
    const auto p = m_sim.GetLocalPosition(object);
    const auto r = m_sim.GetLocalEulerAngles(object);
    const auto s = m_sim.GetLocalScale(object);
    const bool active = m_sim.IsActive(object);
    // Compared with what was last taken from the object, not with the node's present value, so a
    // change the views make to the node stays until the object itself changes.
    if (!e.synced || !(p == e.position)) m_view.SetLocalPosition(e.node, Vec3{p.x, p.y, p.z});
    if (!e.synced || !(r == e.euler)) m_view.SetLocalEulerAngles(e.node, Vec3{r.x, r.y, r.z});
    if (!e.synced || !(s == e.scale)) m_view.SetLocalScale(e.node, Vec3{s.x, s.y, s.z});
    if (!e.synced || active != e.active) m_view.SetActive(e.node, active);
    e.synced = true;
    e.position = p;
    e.euler = r;
    e.scale = s;
    e.active = active;
  }
  // The survivors become the new order, and the old vector's storage serves the next call.
  m_order.swap(m_scratch);
}

void SceneLink::DestroyLater(SceneObjectHandle object, float seconds) {
  const auto it = m_links.find(object.id);
  if (it == m_links.end() || !m_view.Alive(it->second.node) || !(seconds > 0)) return;
  it->second.delay = seconds;
  // The linked objects below it go with it in the simulation, at once: their
  // nodes are part of its node's subtree and wait with it.
  std::vector<SceneObjectHandle> below = m_sim.Children(object);
  while (!below.empty()) {
    const SceneObjectHandle child = below.back();
    below.pop_back();
    if (const auto c = m_links.find(child.id); c != m_links.end()) {
      // Climbs from the child's node towards the root. A node that was linked somewhere outside
      // the subtree keeps its own delay, so by default it goes at the next Sync.
      bool inside = false;
      for (NodeHandle n = m_view.Parent(c->second.node); n && !inside; n = m_view.Parent(n))
        inside = n == it->second.node;
      if (inside) c->second.delay = -1;
    }
    for (SceneObjectHandle grandchild : m_sim.Children(child)) below.push_back(grandchild);
  }
}

void SceneLink::Clear() {
  for (const std::uint32_t id : m_order) {
    const auto it = m_links.find(id);
    // Destroying an earlier node may already have taken this one with its subtree.
    if (it != m_links.end() && m_view.Alive(it->second.node)) m_view.Destroy(it->second.node);
  }
  m_links.clear();
  m_objects.clear();
  m_order.clear();
}

}  // namespace view
