#pragma once
// Ties the simulation's scene objects to view nodes.
//
// The simulation keeps its own scene (battle/scene/Scene.h): units, bullets
// and the level are objects there, placed by the simulation's render
// interpolation. What is drawn are view nodes. A linked pair is one object
// and one node: every frame, before drawing, the node takes its object's
// local position, rotation, scale and active flag (when it follows the
// transform) and goes when its object goes (always). The simulation's ids are
// never reused, so a link to a destroyed object can never reach a newer one.
//
// An object whose node is asked for gets one made on first use, under the
// node of its parent (made the same way), so the two trees keep one shape.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "battle/scene/Scene.h"
#include "view/scene/NodeHandle.h"

namespace view {

class Scene;

class SceneLink {
 public:
  SceneLink(Scene& viewScene, HotFix_Common::Scene& simScene) : m_view(viewScene), m_sim(simScene) {}
  SceneLink(const SceneLink&) = delete;
  SceneLink& operator=(const SceneLink&) = delete;

  Scene& ViewScene() const { return m_view; }
  HotFix_Common::Scene& SimScene() const { return m_sim; }

  // The node of an object, made (with its parents' nodes) on first use and
  // following the object's transform; none when the object is gone.
  NodeHandle NodeOf(HotFix_Common::SceneObjectHandle object);
  // The node of an object when it has one; never makes one.
  NodeHandle FindNode(HotFix_Common::SceneObjectHandle object) const;
  // Links an existing node (an instantiated template) to an object. With
  // followTransform false the node keeps its own transform and only dies
  // with the object (a view under a unit, placed by its controller).
  void Link(HotFix_Common::SceneObjectHandle object, NodeHandle node, bool followTransform = true);
  // The object a node stands for, or none.
  HotFix_Common::SceneObjectHandle ObjectOf(NodeHandle node) const;

  // Once per rendered frame, after the simulation's step: nodes follow their
  // objects; nodes of objects that are gone are destroyed, and links whose
  // node was destroyed by the views are dropped.
  void Sync();
  // The simulation is about to destroy `object` with a delay: its node
  // stays where it is for that many seconds (a dying unit's view plays its
  // death there), then goes with the nodes of the object's linked children.
  // Call before the object goes, while its children are still there.
  void DestroyLater(HotFix_Common::SceneObjectHandle object, float seconds);
  // Drops every link and destroys the linked nodes (the battle's teardown).
  void Clear();
  std::size_t LinkCount() const { return m_links.size(); }

 private:
  struct Entry {
    NodeHandle node;
    bool followTransform = true;
    // What the node last took from its object: most objects stand still
    // most frames, and a node left alone keeps its world matrix.
    bool synced = false;
    HotFix_Common::Vector3f position, euler, scale;
    bool active = true;
    // Once its object has gone: the node goes this many seconds later (0:
    // at once; below 0: with its parent's node, which goes later).
    float delay = 0;
  };
  Scene& m_view;
  HotFix_Common::Scene& m_sim;
  static std::uint64_t key(NodeHandle n) { return (std::uint64_t{n.index} << 32) | n.generation; }
  std::unordered_map<std::uint32_t, Entry> m_links;  // by object id; lookups only, never walked for order
  std::unordered_map<std::uint64_t, std::uint32_t> m_objects;  // node -> object id
  std::vector<std::uint32_t> m_order;                 // object ids in link order: Sync walks this
  std::vector<std::uint32_t> m_scratch;
};

}  // namespace view
