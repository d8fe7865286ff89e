#pragma once
// The node tree of the presentation.
//
// A node has a name, a local translation, rotation and scale, an active flag
// (a node is active in the hierarchy when it and all its ancestors are), a
// layer (0..31, what cameras select by mask), children in order and
// components. Nodes live in a slot map behind generation-checked handles;
// every operation on a handle that is gone does nothing and reads as empty.
//
// Destroy takes the node and its children out of every lookup at once (the
// handle reads as gone, Find skips it, it leaves its parent's children) and
// frees them at EndFrame, after the components' OnDestroy: a component in
// the middle of its update may destroy its own node and return safely.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "view/core/Math.h"
#include "view/core/Matrix.h"
#include "view/core/Quaternion.h"
#include "view/core/SlotMap.h"
#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"
#include "view/scene/SceneLighting.h"

namespace view {

// What the UI layout computed for a node below a canvas: its rectangle in
// its own local units, around its pivot.
struct UiRect {
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  NodeHandle canvas;  // the root canvas it belongs to; none outside canvases
  bool screenSpace = false;
  std::int32_t sortingOrder = 0;  // of the nearest canvas
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // --- nodes -------------------------------------------------------------
  NodeHandle Create(std::string name, NodeHandle parent = {});
  bool Alive(NodeHandle node) const;
  // Takes the node and its children out at once; they are freed at EndFrame.
  // With a delay the node goes at the first EndFrame after that many seconds
  // of Update.
  void Destroy(NodeHandle node, float delaySeconds = 0);
  // Frees what was destroyed (OnDestroy first, children before parents).
  void EndFrame();
  // Destroys every node at once, with OnDestroy, and drops the timers.
  void Clear();
  std::size_t NodeCount() const;

  const std::string& Name(NodeHandle node) const;
  void SetName(NodeHandle node, std::string name);
  bool ActiveSelf(NodeHandle node) const;
  bool ActiveInHierarchy(NodeHandle node) const;
  void SetActive(NodeHandle node, bool active);
  int Layer(NodeHandle node) const;
  // False (and nothing changes) for a layer outside 0..31.
  bool SetLayer(NodeHandle node, int layer, bool withChildren = false);

  // --- hierarchy ---------------------------------------------------------
  NodeHandle Parent(NodeHandle node) const;
  // False when the parent is gone or is the node or one of its descendants.
  // With worldStays the node keeps its world position, rotation and scale.
  bool SetParent(NodeHandle node, NodeHandle parent, bool worldStays = false);
  const std::vector<NodeHandle>& Children(NodeHandle node) const;
  const std::vector<NodeHandle>& Roots() const { return m_roots; }
  int SiblingIndex(NodeHandle node) const;
  void SetSiblingIndex(NodeHandle node, int index);
  // "a/b/c" from the roots: the first root named a, its first child named b,
  // and so on. Empty segments and an empty path find nothing.
  NodeHandle Find(std::string_view path) const;
  // The same below a node; the path "" is the node itself.
  NodeHandle Find(NodeHandle from, std::string_view path) const;

  // --- transform ---------------------------------------------------------
  Vec3 LocalPosition(NodeHandle node) const;
  void SetLocalPosition(NodeHandle node, Vec3 position);
  Quat LocalRotation(NodeHandle node) const;
  void SetLocalRotation(NodeHandle node, Quat rotation);
  Vec3 LocalEulerAngles(NodeHandle node) const;
  void SetLocalEulerAngles(NodeHandle node, Vec3 degrees);
  Vec3 LocalScale(NodeHandle node) const;
  void SetLocalScale(NodeHandle node, Vec3 scale);

  const Mat4& WorldMatrix(NodeHandle node) const;
  Vec3 WorldPosition(NodeHandle node) const;
  void SetWorldPosition(NodeHandle node, Vec3 position);
  Quat WorldRotation(NodeHandle node) const;
  void SetWorldRotation(NodeHandle node, Quat rotation);
  // The product of the local scales up the chain (signs kept: a mirrored
  // parent mirrors its children), as engines report it.
  Vec3 LossyScale(NodeHandle node) const;

  // --- components --------------------------------------------------------
  // The new component, or null when the node is gone or already has a
  // component of the same role (one drawable, rect, canvas, camera per node).
  template <class T, class... Args>
  T* Add(NodeHandle node, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    return attach(node, std::move(owned)) ? raw : nullptr;
  }
  // The first component of type T on the node (a subclass counts).
  template <class T>
  T* Get(NodeHandle node) const {
    if (const Node* n = get(node))
      for (const auto& c : n->components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first T on the node or below it, depth first in child order; nodes
  // inactive in the hierarchy are skipped unless includeInactive.
  template <class T>
  T* GetInChildren(NodeHandle node, bool includeInactive = false) const {
    T* found = nullptr;
    visitDepthFirst(node, includeInactive, [&](NodeHandle n) {
      found = Get<T>(n);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  void GetAllInChildren(NodeHandle node, std::vector<T*>& out, bool includeInactive = false) const {
    visitDepthFirst(node, includeInactive, [&](NodeHandle h) {
      for (const auto& c : get(h)->components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
  }
  // The first T on the node or its ancestors.
  template <class T>
  T* GetInParent(NodeHandle node) const {
    for (NodeHandle n = node; Alive(n); n = Parent(n))
      if (T* t = Get<T>(n)) return t;
    return nullptr;
  }
  // The component in a role slot, or null.
  Component* RoleComponent(NodeHandle node, ComponentRole role) const;
  // The node's components in the order added (empty when gone).
  std::vector<Component*> Components(NodeHandle node) const;

  // --- lighting ---------------------------------------------------------
  // The installed lightmaps, the sun and the ambient light (Clear resets them).
  SceneLighting& Lighting() { return m_lighting; }
  const SceneLighting& Lighting() const { return m_lighting; }

  // --- time --------------------------------------------------------------
  // Runs due timers, then OnStart/OnUpdate, then OnLateUpdate of every
  // enabled component of nodes active in the hierarchy, depth first.
  void Update(float seconds);
  // Calls `fn` after `delaySeconds` of Update, unless `owner` (when given)
  // is gone by then.
  void Invoke(NodeHandle owner, float delaySeconds, std::function<void()> fn);

  // --- for the UI layout and the draw-list producer ----------------------
  // The layout's offset added to the local position (anchors and pivots);
  // for other nodes it stays zero.
  void SetLayoutOffset(NodeHandle node, Vec3 offset);
  // A fixed world matrix in place of the parent chain (screen canvases).
  void SetWorldOverride(NodeHandle node, const std::optional<Mat4>& world);
  const UiRect* GetUiRect(NodeHandle node) const;
  void SetUiRect(NodeHandle node, const UiRect& rect);
  void ClearUiRect(NodeHandle node);

  // Pre-order walk of the node and its descendants: `visit` returns false
  // to stop the walk.
  template <class F>
  void visitDepthFirst(NodeHandle node, bool includeInactive, F&& visit) const {
    if (!Alive(node) || (!includeInactive && !ActiveInHierarchy(node))) return;
    walk(node, includeInactive, visit);
  }

 private:
  struct Node {
    bool dying = false;
    bool active = true;
    std::uint8_t layer = 0;
    std::string name;
    NodeHandle parent;
    std::vector<NodeHandle> children;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Vec3 layoutOffset;
    std::optional<Mat4> worldOverride;
    std::optional<UiRect> uiRect;
    mutable Mat4 world;
    mutable bool worldDirty = true;
    std::vector<std::unique_ptr<Component>> components;
    Component* roles[static_cast<int>(ComponentRole::Count)] = {};
  };
  struct Timer {
    float remaining = 0;
    NodeHandle owner;
    bool owned = false;
    std::function<void()> fn;
    NodeHandle destroy;  // a delayed Destroy instead of a function
  };

  template <class F>
  bool walk(NodeHandle node, bool includeInactive, F& visit) const {
    if (!visit(node)) return false;
    for (NodeHandle child : Children(node)) {
      if (!includeInactive && !ActiveSelf(child)) continue;
      if (!walk(child, includeInactive, visit)) return false;
    }
    return true;
  }

  // A live node (none once destroyed); slot() also finds nodes destroyed
  // this frame, which EndFrame still has to free.
  Node* get(NodeHandle h);
  const Node* get(NodeHandle h) const;
  Node* slot(NodeHandle h) { return m_nodes.Get(h); }
  bool attach(NodeHandle node, std::unique_ptr<Component> component);
  void markDirty(Node& node);
  void markDying(NodeHandle node);
  void freeNode(NodeHandle node);
  void detach(NodeHandle node);
  void collectUpdateOrder(NodeHandle node);
  static const std::vector<NodeHandle>& noChildren();

  SlotMap<Node, NodeTag> m_nodes;
  std::vector<NodeHandle> m_roots;
  std::vector<NodeHandle> m_dying;  // destroyed roots of subtrees, freed at EndFrame
  std::vector<Timer> m_timers;
  std::vector<NodeHandle> m_updateOrder;  // reused every frame
  SceneLighting m_lighting;
};

// The lookups every component makes many times a frame stay inline.
inline Scene::Node* Scene::get(NodeHandle h) {
  Node* n = m_nodes.Get(h);
  return n && !n->dying ? n : nullptr;
}
inline const Scene::Node* Scene::get(NodeHandle h) const { return const_cast<Scene*>(this)->get(h); }
inline bool Scene::Alive(NodeHandle node) const { return get(node) != nullptr; }
inline bool Scene::ActiveSelf(NodeHandle node) const {
  const Node* n = get(node);
  return n && n->active;
}
inline int Scene::Layer(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->layer : 0;
}
inline NodeHandle Scene::Parent(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->parent : NodeHandle{};
}
inline const std::vector<NodeHandle>& Scene::Children(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->children : noChildren();
}
inline Vec3 Scene::LocalScale(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->scale : Vec3{1, 1, 1};
}
inline const UiRect* Scene::GetUiRect(NodeHandle node) const {
  const Node* n = get(node);
  return n && n->uiRect ? &*n->uiRect : nullptr;
}
inline Component* Scene::RoleComponent(NodeHandle node, ComponentRole role) const {
  const Node* n = get(node);
  return n ? n->roles[static_cast<int>(role)] : nullptr;
}

}  // namespace view
