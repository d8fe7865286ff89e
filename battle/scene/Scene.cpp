/*
 * Keeps scene objects in one vector whose index is the handle id, and answers ground ray tests
 * from separate lists of boxes and height fields. Object calls look the handle up through get, so
 * on a destroyed object setters do nothing and getters return a default. Each link is stored
 * twice, as the child's parent id and in the parent's child list or m_roots, and SetParent keeps
 * both in step. Destroying objects leaves the level geometry in place; Clear empties both.
 */
#include "battle/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace HotFix_Common {

Scene& Scene::Current() {
  static Scene scene;
  return scene;
}

void Scene::Clear() {
  // The assignment below would wipe the observer with the rest, so it is moved out first. Ids
  // start again at 1 afterwards, so handles from before a Clear must not be used.
  DelayedDestroyObserver observer = std::move(m_onDelayedDestroy);
  *this = Scene();
  m_onDelayedDestroy = std::move(observer);
}

// The pointer leads into m_objects, whose storage may move when Create grows it, so it must not be
// kept across a Create. Handle 0, an id past the end and a destroyed slot give null.
Scene::Object* Scene::get(SceneObjectHandle h) {
  if (!h || h.id >= m_objects.size() || !m_objects[h.id].alive) return nullptr;
  return &m_objects[h.id];
}
const Scene::Object* Scene::get(SceneObjectHandle h) const {
  if (!h || h.id >= m_objects.size() || !m_objects[h.id].alive) return nullptr;
  return &m_objects[h.id];
}

SceneObjectHandle Scene::Create(std::string name, SceneObjectHandle parent) {
  // Ids are never reused, so a stale handle never reaches a newer object.
  const auto id = static_cast<std::uint32_t>(m_objects.size());
  Object o;
  o.alive = true;
  o.name = std::move(name);
  m_objects.push_back(std::move(o));
  // The object must be in the vector by now, since SetParent looks it up by id. A none or
  // destroyed parent makes it a root.
  SetParent(SceneObjectHandle{id}, parent);
  return SceneObjectHandle{id};
}

void Scene::Destroy(SceneObjectHandle object, float delaySeconds) {
  if (!get(object)) return;
  if (delaySeconds > 0 && m_onDelayedDestroy) m_onDelayedDestroy(object, delaySeconds);
  // Looked up again because the observer may have changed the scene.
  Object* o = get(object);
  if (!o) return;
  // A copy is needed, because each child's Destroy takes it out of this list through SetParent.
  const auto children = o->children;
  for (auto c : children) Destroy(SceneObjectHandle{c});
  // SetParent files the now parentless object under the roots, so its id is erased there next. The
  // slot is emptied but stays in the vector, which keeps the other ids valid.
  SetParent(object, {});
  auto& roots = m_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), object.id), roots.end());
  m_objects[object.id] = Object{};
}

bool Scene::Exists(SceneObjectHandle object) const { return get(object) != nullptr; }

void Scene::SetName(SceneObjectHandle object, std::string name) {
  if (Object* o = get(object)) o->name = std::move(name);
}
std::string Scene::GetName(SceneObjectHandle object) const {
  const Object* o = get(object);
  return o ? o->name : std::string();
}
void Scene::SetActive(SceneObjectHandle object, bool active) {
  if (Object* o = get(object)) o->active = active;
}
bool Scene::IsActive(SceneObjectHandle object) const {
  const Object* o = get(object);
  return o && o->active;
}

// Moves the id to the end of its new list, so naming the same parent again changes the child
// order. A none or destroyed parent, or the object itself, makes it a root.
void Scene::SetParent(SceneObjectHandle object, SceneObjectHandle parent) {
  Object* o = get(object);
  if (!o) return;
  auto detach = [&](std::vector<std::uint32_t>& list) {
    list.erase(std::remove(list.begin(), list.end(), object.id), list.end());
  };
  if (o->parent) {
    if (Object* p = get(SceneObjectHandle{o->parent})) detach(p->children);
  } else {
    detach(m_roots);
  }
  Object* p = get(parent);
  o = get(object);  // the vector did not grow, but keep the pattern obvious
  if (p && parent.id != object.id) {
    o->parent = parent.id;
    p->children.push_back(object.id);
  } else {
    o->parent = 0;
    m_roots.push_back(object.id);
  }
}
SceneObjectHandle Scene::GetParent(SceneObjectHandle object) const {
  const Object* o = get(object);
  return SceneObjectHandle{o ? o->parent : 0u};
}

void Scene::SetLocalPosition(SceneObjectHandle object, Vector3f position) {
  if (Object* o = get(object)) o->position = position;
}
Vector3f Scene::GetLocalPosition(SceneObjectHandle object) const {
  const Object* o = get(object);
  return o ? o->position : Vector3f{};
}
void Scene::SetLocalEulerAngles(SceneObjectHandle object, Vector3f angles) {
  if (Object* o = get(object)) o->euler = angles;
}
Vector3f Scene::GetLocalEulerAngles(SceneObjectHandle object) const {
  const Object* o = get(object);
  return o ? o->euler : Vector3f{};
}
void Scene::SetLocalScale(SceneObjectHandle object, Vector3f scale) {
  if (Object* o = get(object)) o->scale = scale;
}
Vector3f Scene::GetLocalScale(SceneObjectHandle object) const {
  const Object* o = get(object);
  return o ? o->scale : Vector3f{1, 1, 1};
}
void Scene::SetColor(SceneObjectHandle object, float r, float g, float b, float a) {
  if (Object* o = get(object)) {
    o->color[0] = r;
    o->color[1] = g;
    o->color[2] = b;
    o->color[3] = a;
  }
}

SceneObjectHandle Scene::FindChild(SceneObjectHandle parent, std::string_view name) const {
  const std::vector<std::uint32_t>* list = &m_roots;
  if (parent) {
    const Object* p = get(parent);
    // A destroyed parent finds nothing; only the none handle stands for the roots.
    if (!p) return {};
    list = &p->children;
  }
  for (auto id : *list)
    if (m_objects[id].alive && m_objects[id].name == name) return SceneObjectHandle{id};
  return {};
}

// Takes the first match at each step and does not go back: for "A/B", if the first root named A
// has no child B, the result is none even when a second A has one.
SceneObjectHandle Scene::Find(std::string_view path) const {
  SceneObjectHandle at{};
  bool first = true;
  while (true) {
    const auto slash = path.find('/');
    const auto part = path.substr(0, slash);
    at = FindChild(first ? SceneObjectHandle{} : at, part);
    first = false;
    if (!at || slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
}

std::vector<SceneObjectHandle> Scene::Children(SceneObjectHandle parent) const {
  std::vector<SceneObjectHandle> out;
  const Object* p = get(parent);
  if (!p) return out;
  for (auto id : p->children) out.push_back(SceneObjectHandle{id});
  return out;
}

void Scene::SetBounds(SceneObjectHandle object, Bounds bounds) {
  if (Object* o = get(object)) o->bounds = bounds;
}
std::optional<Bounds> Scene::GetBounds(SceneObjectHandle object) const {
  const Object* o = get(object);
  return o ? o->bounds : std::nullopt;
}

void Scene::SetComponent(SceneObjectHandle object, std::string key, nlohmann::json value) {
  if (Object* o = get(object)) o->components[std::move(key)] = std::move(value);
}
const nlohmann::json* Scene::GetComponent(SceneObjectHandle object, std::string_view key) const {
  const Object* o = get(object);
  if (!o) return nullptr;
  auto it = o->components.find(std::string(key));
  return it == o->components.end() ? nullptr : &*it;
}

void Scene::AddBox(int layer, Vector3f min, Vector3f max) {
  // The corners may come in any order; RaycastDown relies on min not exceeding max.
  m_boxes.push_back(Box{layer, {std::min(min.x, max.x), std::min(min.y, max.y), std::min(min.z, max.z)},
                        {std::max(min.x, max.x), std::max(min.y, max.y), std::max(min.z, max.z)}});
}

void Scene::AddHeightField(int layer, float originX, float originZ, float cellSize, int width, int depth,
                           std::vector<float> heights) {
  // A cell needs two points each way, and 3 by 2 points need exactly 6 heights; a field that
  // breaks this is dropped silently. The negated comparison also refuses a NaN cell size.
  if (width < 2 || depth < 2 || !(cellSize > 0) ||
      heights.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(depth))
    return;
  m_fields.push_back(HeightField{layer, originX, originZ, cellSize, width, depth, std::move(heights)});
}

std::optional<RayHit> Scene::RaycastDown(Vector3f origin, float maxDistance, std::uint32_t layerMask) const {
  std::optional<RayHit> best;
  const float lowest = origin.y - maxDistance;
  auto offer = [&](float y, int layer, Vector3f normal) {
    // From y = 10 with maxDistance 4, surfaces from 6 to 10 count, both ends included. At equal
    // height the first one offered stays, so a box wins over a height field.
    if (y > origin.y || y < lowest) return;
    if (!best || y > best->point.y) best = RayHit{{origin.x, y, origin.z}, layer, normal};
  };
  for (const Box& b : m_boxes) {
    if (!(layerMask & LayerMask(b.layer))) continue;
    if (origin.x < b.min.x || origin.x > b.max.x || origin.z < b.min.z || origin.z > b.max.z) continue;
    if (origin.y < b.max.y) continue;  // starts inside or below: no hit on this box
    offer(b.max.y, b.layer, Vector3f{0.0f, 1.0f, 0.0f});
  }
  for (const HeightField& f : m_fields) {
    if (!(layerMask & LayerMask(f.layer))) continue;
    const float gx = (origin.x - f.originX) / f.cellSize;
    const float gz = (origin.z - f.originZ) / f.cellSize;
    if (!(gx >= 0) || !(gz >= 0) || gx > float(f.width - 1) || gz > float(f.depth - 1)) continue;
    // The clamp keeps the far edge in the last cell: with width 5, gx = 4 gives ix = 3 and tx = 1,
    // so column 4 is read and never column 5.
    const int ix = std::min(static_cast<int>(gx), f.width - 2);
    const int iz = std::min(static_cast<int>(gz), f.depth - 2);
    const float tx = gx - float(ix), tz = gz - float(iz);
    auto h = [&](int x, int z) { return f.heights[static_cast<std::size_t>(z) * f.width + x]; };
    const float y0 = h(ix, iz) + (h(ix + 1, iz) - h(ix, iz)) * tx;
    const float y1 = h(ix, iz + 1) + (h(ix + 1, iz + 1) - h(ix, iz + 1)) * tx;
    // The bilinear patch's slope at the hit gives its normal (-dh/dx, 1, -dh/dz).
    const float dhdx = ((h(ix + 1, iz) - h(ix, iz)) * (1.0f - tz) + (h(ix + 1, iz + 1) - h(ix, iz + 1)) * tz) /
                       f.cellSize;
    const float dhdz = ((h(ix, iz + 1) - h(ix, iz)) * (1.0f - tx) + (h(ix + 1, iz + 1) - h(ix + 1, iz)) * tx) /
                       f.cellSize;
    // The length is at least 1, so the division is defined on flat ground too. A rise of 2 over a
    // cell of size 2 along x alone gives dhdx = 1 and a normal of about (-0.71, 0.71, 0).
    const float len = std::sqrt(dhdx * dhdx + 1.0f + dhdz * dhdz);
    offer(y0 + (y1 - y0) * tz, f.layer, Vector3f{-dhdx / len, 1.0f / len, -dhdz / len});
  }
  return best;
}

std::size_t Scene::ObjectCount() const {
  return static_cast<std::size_t>(std::count_if(m_objects.begin(), m_objects.end(),
                                                [](const Object& o) { return o.alive; }));
}

}  // namespace HotFix_Common
