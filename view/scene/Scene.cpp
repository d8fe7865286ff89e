/*
 * Stores nodes in a slot map, links them into a tree by handles and runs their components. Setters
 * change local values and mark cached world matrices stale; WorldMatrix rebuilds them on demand. A
 * frame calls Update, which runs timers and then two component passes, and afterwards EndFrame,
 * which frees what Destroy marked. Until then get hides a destroyed node while slot still reaches
 * it. Inserting a node may move the others, so code that calls out looks its handles up again.
 */
#include "view/scene/Scene.h"

#include <algorithm>

namespace view {

namespace {
const std::vector<NodeHandle> kNoChildren;
const std::string kNoName;
const Mat4 kIdentity;

Vec3 SafeDivide(Vec3 a, Vec3 b) {
  // A zero divisor hands the dividend back unchanged: 6 over 0 gives 6.
  auto div = [](float x, float y) { return y == 0 ? x : x / y; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

const std::vector<NodeHandle>& Scene::noChildren() { return kNoChildren; }

Scene::Scene() = default;
Scene::~Scene() = default;

NodeHandle Scene::Create(std::string name, NodeHandle parent) {
  Node made;
  made.name = std::move(name);
  const NodeHandle h = m_nodes.Insert(std::move(made));
  // The parent is looked up after Insert, which may move the slots. If it is gone, the new node
  // becomes a root.
  if (Node* p = get(parent)) {
    Node& n = *get(h);
    n.parent = parent;
    p->children.push_back(h);
    n.layer = p->layer;  // new children join their parent's layer
  } else {
    m_roots.push_back(h);
  }
  return h;
}

std::size_t Scene::NodeCount() const { return m_nodes.Size(); }

// Needs a live node. It leaves the cached matrices alone; SetParent marks them itself.
void Scene::detach(NodeHandle node) {
  Node* n = get(node);
  auto& siblings = get(n->parent) ? get(n->parent)->children : m_roots;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  n->parent = {};
}

void Scene::markDying(NodeHandle node) {
  Node* n = get(node);
  if (!n) return;
  for (NodeHandle child : n->children) markDying(child);
  get(node)->dying = true;
}

void Scene::Destroy(NodeHandle node, float delaySeconds) {
  if (!get(node)) return;
  if (delaySeconds > 0) {
    m_timers.push_back(Timer{delaySeconds, {}, false, {}, node});
    return;
  }
  // Detaching comes first, as it relies on get, which no longer finds the node once it is marked.
  // Being out of its parent's list also keeps the node from being freed twice when the parent is
  // destroyed later in the same frame.
  detach(node);
  markDying(node);
  m_dying.push_back(node);
}

void Scene::EndFrame() {
  std::vector<NodeHandle> subtree;
  // An OnDestroy that destroys more nodes adds to m_dying, and this loop frees them in the same
  // call.
  while (!m_dying.empty()) {
    const NodeHandle root = m_dying.back();
    m_dying.pop_back();
    subtree.clear();
    // The list grows breadth first, parents ahead of their children, so reading it backwards
    // reaches children first. Lookups go through slot because get hides these nodes.
    subtree.push_back(root);
    for (std::size_t i = 0; i < subtree.size(); ++i)
      for (NodeHandle child : slot(subtree[i])->children) subtree.push_back(child);
    // Children before parents; a component's OnDestroy may create or destroy
    // other nodes, so slots are looked up again after every call.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      for (std::size_t c = 0; c < slot(*it)->components.size(); ++c) slot(*it)->components[c]->OnDestroy();
    }
    for (NodeHandle h : subtree) freeNode(h);
  }
}

void Scene::freeNode(NodeHandle h) {
  auto components = std::move(slot(h)->components);
  components.clear();  // destructors run with the slot still reserved
  m_nodes.Erase(h);
}

void Scene::Clear() {
  while (!m_roots.empty()) Destroy(m_roots.back());
  EndFrame();
  // Dropped after EndFrame, so timers set by an OnDestroy go as well.
  m_timers.clear();
  m_lighting = {};
}

const std::string& Scene::Name(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->name : kNoName;
}

void Scene::SetName(NodeHandle node, std::string name) {
  if (Node* n = get(node)) n->name = std::move(name);
}

bool Scene::ActiveInHierarchy(NodeHandle node) const {
  for (const Node* n = get(node); n; n = get(n->parent))
    if (!n->active) return false;
  return get(node) != nullptr;
}

void Scene::SetActive(NodeHandle node, bool active) {
  if (Node* n = get(node)) n->active = active;
}

bool Scene::SetLayer(NodeHandle node, int layer, bool withChildren) {
  Node* n = get(node);
  // A layer is a bit position in a camera's 32-bit culling mask, hence the upper limit of 31.
  if (!n || layer < 0 || layer > 31) return false;
  n->layer = static_cast<std::uint8_t>(layer);
  if (withChildren)
    for (NodeHandle child : std::vector<NodeHandle>(n->children)) SetLayer(child, layer, true);
  return true;
}

bool Scene::SetParent(NodeHandle node, NodeHandle parent, bool worldStays) {
  // An empty handle means the root level. A parent that was given but is gone is refused, where
  // Create would make a root instead.
  if (!get(node) || (parent && !get(parent))) return false;
  // Climbs from the new parent; meeting the node on the way would mean a loop in the tree.
  for (NodeHandle p = parent; p; p = Parent(p))
    if (p == node) return false;
  if (Parent(node) == parent) return true;
  // Read before the move, while the old parent chain still applies.
  const Vec3 worldPosition = WorldPosition(node);
  const Quat worldRotation = WorldRotation(node);
  const Vec3 lossy = LossyScale(node);
  detach(node);
  get(node)->parent = parent;
  (parent ? get(parent)->children : m_roots).push_back(node);
  markDirty(*get(node));
  if (worldStays) {
    SetWorldPosition(node, worldPosition);
    SetWorldRotation(node, worldRotation);
    // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
    SetLocalScale(node, parent ? SafeDivide(lossy, LossyScale(parent)) : lossy);
  }
  return true;
}

int Scene::SiblingIndex(NodeHandle node) const {
  const Node* n = get(node);
  if (!n) return -1;
  const auto& siblings = get(n->parent) ? get(n->parent)->children : m_roots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
}

void Scene::SetSiblingIndex(NodeHandle node, int index) {
  Node* n = get(node);
  if (!n) return;
  auto& siblings = get(n->parent) ? get(n->parent)->children : m_roots;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  // The index counts the siblings without the node itself: moving a to 1 in a, b, c gives b, a, c.
  // Values out of range go to the nearest end.
  const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
  siblings.insert(siblings.begin() + at, node);
}

namespace {
// Calls `step` for each '/'-separated segment; false when a segment is empty.
template <class F>
bool ForEachSegment(std::string_view path, F&& step) {
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    const auto segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // For "a/" the second round starts at the end of the text and gets an empty segment, so a
    // trailing slash fails just as a double one does.
    if (segment.empty() || !step(segment)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

NodeHandle FirstNamed(const Scene& scene, const std::vector<NodeHandle>& nodes, std::string_view name) {
  for (NodeHandle h : nodes)
    if (scene.Name(h) == name) return h;
  return {};
}
}  // namespace

// Takes the first match at each level and does not backtrack: with two roots named a, "a/b" looks
// for b only under the first.
NodeHandle Scene::Find(std::string_view path) const {
  NodeHandle at;
  bool first = true;
  const bool ok = ForEachSegment(path, [&](std::string_view segment) {
    at = FirstNamed(*this, first ? m_roots : Children(at), segment);
    first = false;
    return bool(at);
  });
  return ok ? at : NodeHandle{};
}

NodeHandle Scene::Find(NodeHandle from, std::string_view path) const {
  if (!get(from)) return {};
  if (path.empty()) return from;
  NodeHandle at = from;
  const bool ok = ForEachSegment(path, [&](std::string_view segment) {
    at = FirstNamed(*this, Children(at), segment);
    return bool(at);
  });
  return ok ? at : NodeHandle{};
}

// Rebuilding a matrix first rebuilds its ancestors up to the root or an override, which is what
// lets this walk stop at a dirty node. Children of a live node are alive themselves, so their
// lookup needs no check.
void Scene::markDirty(Node& node) {
  if (node.worldDirty) return;  // a dirty node's descendants are dirty already
  node.worldDirty = true;
  for (NodeHandle child : node.children) markDirty(*get(child));
}

Vec3 Scene::LocalPosition(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->position : Vec3{};
}

void Scene::SetLocalPosition(NodeHandle node, Vec3 position) {
  if (Node* n = get(node)) {
    n->position = position;
    markDirty(*n);
  }
}

Quat Scene::LocalRotation(NodeHandle node) const {
  const Node* n = get(node);
  return n ? n->rotation : Quat{};
}

void Scene::SetLocalRotation(NodeHandle node, Quat rotation) {
  if (Node* n = get(node)) {
    // Unit length matters: SetWorldRotation uses the conjugate as the inverse.
    n->rotation = Normalize(rotation);
    markDirty(*n);
  }
}

Vec3 Scene::LocalEulerAngles(NodeHandle node) const { return ToEuler(LocalRotation(node)); }
void Scene::SetLocalEulerAngles(NodeHandle node, Vec3 degrees) { SetLocalRotation(node, FromEuler(degrees)); }

void Scene::SetLocalScale(NodeHandle node, Vec3 scale) {
  if (Node* n = get(node)) {
    n->scale = scale;
    markDirty(*n);
  }
}

// The reference points into the node, so copy the matrix before adding nodes or changing
// transforms.
const Mat4& Scene::WorldMatrix(NodeHandle node) const {
  const Node* n = get(node);
  if (!n) return kIdentity;
  if (n->worldDirty) {
    // An override replaces the whole chain: the node's local values stay stored without effect on
    // its matrix, and its children build on the override.
    if (n->worldOverride) {
      n->world = *n->worldOverride;
    } else {
      const Mat4 local = TRS(n->position + n->layoutOffset, n->rotation, n->scale);
      n->world = get(n->parent) ? WorldMatrix(n->parent) * local : local;
    }
    n->worldDirty = false;
  }
  return n->world;
}

Vec3 Scene::WorldPosition(NodeHandle node) const { return Column(WorldMatrix(node), 3); }

void Scene::SetWorldPosition(NodeHandle node, Vec3 position) {
  Node* n = get(node);
  if (!n) return;
  const Vec3 local = get(n->parent) ? TransformPoint(AffineInverse(WorldMatrix(n->parent)), position) : position;
  // WorldMatrix adds the layout offset, so it is taken off here. With an unscaled, unrotated
  // parent at x = 10 and an offset of 2, a wanted 15 gives local 5 and stores 3.
  SetLocalPosition(node, local - n->layoutOffset);
}

Quat Scene::WorldRotation(NodeHandle node) const {
  const Node* n = get(node);
  if (!n) return {};
  if (n->worldOverride) return {};
  return get(n->parent) ? WorldRotation(n->parent) * n->rotation : n->rotation;
}

void Scene::SetWorldRotation(NodeHandle node, Quat rotation) {
  const Node* n = get(node);
  if (!n) return;
  // Solves parent * local = rotation for the local part.
  SetLocalRotation(node, get(n->parent) ? Conjugate(WorldRotation(n->parent)) * rotation : rotation);
}

Vec3 Scene::LossyScale(NodeHandle node) const {
  const Node* n = get(node);
  if (!n) return {1, 1, 1};
  // Lengths are not negative, so mirroring inside an override does not show here, unlike in the
  // product below.
  if (n->worldOverride) {
    const Mat4& m = *n->worldOverride;
    return {Length(Column(m, 0)), Length(Column(m, 1)), Length(Column(m, 2))};
  }
  const Vec3 s = n->scale;
  if (!get(n->parent)) return s;
  const Vec3 p = LossyScale(n->parent);
  return {p.x * s.x, p.y * s.y, p.z * s.z};
}

// On failure the component is destroyed along with the argument. Its scene and node are set only
// here, so a component's constructor cannot use them yet.
bool Scene::attach(NodeHandle node, std::unique_ptr<Component> component) {
  Node* n = get(node);
  if (!n) return false;
  const auto role = component->Role();
  if (role != ComponentRole::Behaviour) {
    Component*& slot = n->roles[static_cast<int>(role)];
    if (slot) return false;
    slot = component.get();
  }
  component->m_scene = this;
  component->m_node = node;
  n->components.push_back(std::move(component));
  return true;
}

std::vector<Component*> Scene::Components(NodeHandle node) const {
  std::vector<Component*> out;
  if (const Node* n = get(node))
    for (const auto& c : n->components) out.push_back(c.get());
  return out;
}

// Lists parents before children; an inactive node cuts off its whole subtree.
void Scene::collectUpdateOrder(NodeHandle node) {
  const Node* n = get(node);
  if (!n || !n->active) return;
  if (!n->components.empty()) m_updateOrder.push_back(node);
  for (NodeHandle child : n->children) collectUpdateOrder(child);
}

void Scene::Update(float seconds) {
  // Timers first; one that adds timers sees them run from the next frame.
  const std::size_t due = m_timers.size();
  for (std::size_t i = 0; i < due; ++i) m_timers[i].remaining -= seconds;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < due; ++i) {
    if (m_timers[i].remaining > 0) {
      if (kept != i) m_timers[kept] = std::move(m_timers[i]);
      ++kept;
      continue;
    }
    // Moved out before it runs, because its function may add timers and so reallocate the vector.
    Timer timer = std::move(m_timers[i]);
    if (timer.destroy) {
      Destroy(timer.destroy);
    } else if (!timer.owned || Alive(timer.owner)) {
      timer.fn();
    }
  }
  // If only the second of three timers is still waiting, it has moved to index 0. Indices 1 and 2
  // are erased here, and timers added meanwhile slide down behind it.
  m_timers.erase(m_timers.begin() + static_cast<std::ptrdiff_t>(kept),
                 m_timers.begin() + static_cast<std::ptrdiff_t>(due));

  // The order is fixed before the passes, so nodes created during them wait for the next frame.
  m_updateOrder.clear();
  for (NodeHandle root : m_roots) collectUpdateOrder(root);
  // Components are called by index: an update may add components or nodes
  // (moving the slot vector), or destroy its own node.
  auto pass = [&](bool late) {
    for (NodeHandle h : m_updateOrder) {
      for (std::size_t c = 0;; ++c) {
        Node* n = get(h);
        if (!n || !n->active || c >= n->components.size()) break;
        Component& component = *n->components[c];
        if (!component.enabled) continue;
        if (late) {
          // A component added or enabled after its turn in the first pass gets no late update
          // until it has had its OnStart.
          if (component.m_started) component.OnLateUpdate(seconds);
          continue;
        }
        if (!component.m_started) {
          component.m_started = true;
          component.OnStart();
          // OnStart may have destroyed the node. The component's memory lasts until EndFrame, but
          // its OnUpdate is skipped.
          if (!get(h)) break;
        }
        component.OnUpdate(seconds);
      }
    }
  };
  pass(false);
  pass(true);
}

void Scene::Invoke(NodeHandle owner, float delaySeconds, std::function<void()> fn) {
  if (!fn) return;
  // The flag separates a call made without an owner, which runs regardless, from one whose owner
  // is gone when it falls due, which is dropped.
  m_timers.push_back(Timer{delaySeconds, owner, bool(owner), std::move(fn), {}});
}

void Scene::SetLayoutOffset(NodeHandle node, Vec3 offset) {
  Node* n = get(node);
  // Setting the same offset again keeps the cached matrices of the whole subtree.
  if (n && !(n->layoutOffset == offset)) {
    n->layoutOffset = offset;
    markDirty(*n);
  }
}

void Scene::SetWorldOverride(NodeHandle node, const std::optional<Mat4>& world) {
  Node* n = get(node);
  if (n && n->worldOverride != world) {
    // An empty value returns the node to its parent chain, so its matrix and those below it must
    // be rebuilt.
    n->worldOverride = world;
    markDirty(*n);
  }
}

void Scene::SetUiRect(NodeHandle node, const UiRect& rect) {
  // World matrices do not depend on the rectangle, so nothing is marked dirty.
  if (Node* n = get(node)) n->uiRect = rect;
}

void Scene::ClearUiRect(NodeHandle node) {
  if (Node* n = get(node)) n->uiRect.reset();
}

}  // namespace view
