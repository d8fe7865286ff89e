#pragma once
// One component of a node, looked up once: a node's first T stays its first
// T while the node lives (components come off a node only when it is
// freed), so a holder keeps the pointer beside the handle and looks again
// only when the handle changes or while the node has none. A node gone
// reads as null, as Scene::Get does.

#include "view/scene/Scene.h"

namespace view {

template <class T>
class ComponentCache {
 public:
  T* Get(const Scene& scene, NodeHandle node) const {
    if (!scene.Alive(node)) return nullptr;
    if (node != m_node || !m_component) {
      m_node = node;
      m_component = scene.Get<T>(node);
    }
    return m_component;
  }

 private:
  mutable NodeHandle m_node;
  mutable T* m_component = nullptr;
};

}  // namespace view
