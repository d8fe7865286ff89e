#pragma once
// What a node carries: behaviour and data attached to one node, owned by it
// and destroyed with it. The scene calls the hooks on the main thread:
// OnStart before the first update, OnUpdate and OnLateUpdate once a frame
// while the node is active in the hierarchy and the component enabled,
// OnDestroy at the end of the frame in which the node was destroyed.
//
// A component reaches its node and scene through Node() and GetScene(); other
// nodes it keeps by NodeHandle, never by pointer.

#include <cstdint>

#include "view/scene/NodeHandle.h"

namespace view {

class Scene;

// The roles the scene keeps a direct slot for, so that the per-frame passes
// (layout, drawing, cameras) find them without a search. One of each per node.
enum class ComponentRole : std::uint8_t { Behaviour, Drawable, Rect, Canvas, Camera, Count };

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  NodeHandle Node() const { return m_node; }
  Scene& GetScene() const { return *m_scene; }
  virtual ComponentRole Role() const { return ComponentRole::Behaviour; }

  bool enabled = true;

 protected:
  virtual void OnStart() {}
  virtual void OnUpdate(float /*seconds*/) {}
  virtual void OnLateUpdate(float /*seconds*/) {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  Scene* m_scene = nullptr;  // the owner's scene; outlives every component
  NodeHandle m_node;
  bool m_started = false;
};

}  // namespace view
