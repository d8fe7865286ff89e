#pragma once
// Our own small scene layer: what the battle needs of a 3D engine's scene.
//
// Battle objects hold a handle to a scene object that shows them; the maps read
// named objects and markers from it; the ground height and the path grid come
// from downward ray tests against its level geometry. Headless it is a plain
// in-memory record, so ray tests work without a window. A windowed client
// draws from the same records.
//
// Positions are engine floats and world-space: the level is static, so a
// parent only groups and names its children.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fixedpoint/FixVector3.h"

namespace HotFix_Common {

using Vector3f = LockStep::Vector3f;

struct SceneObjectHandle {
  std::uint32_t id = 0;  // 0: no object
  explicit operator bool() const { return id != 0; }
  bool operator==(const SceneObjectHandle&) const = default;
};

struct Bounds {
  Vector3f center{};
  Vector3f extents{};
};

struct RayHit {
  Vector3f point{};
  int layer = 0;
  // Unit surface normal at the hit (straight up on a box top); the grid build
  // rejects ground that is too steep.
  Vector3f normal{0.0f, 1.0f, 0.0f};
};

// Layer numbers the battle uses: ground 9 (mask 512) and obstacles 10.
constexpr int kGroundLayer = 9;
constexpr int kObstacleLayer = 10;
constexpr std::uint32_t LayerMask(int layer) { return 1u << layer; }

class Scene {
 public:
  // The active scene. Cleared when a battle is set up.
  static Scene& Current();
  void Clear();

  SceneObjectHandle Create(std::string name, SceneObjectHandle parent = {});
  // Headless there is nothing to fade out, so the delay of the original only
  // postpones nothing: the object goes at once. A view that shows the object
  // may keep showing it for the delay: the observer hears of it first.
  void Destroy(SceneObjectHandle object, float delaySeconds = 0);
  // Told of each Destroy with a delay, before the object goes (its children
  // still there). Not battle state: it stays across Clear.
  using DelayedDestroyObserver = std::function<void(SceneObjectHandle object, float delaySeconds)>;
  void SetDelayedDestroyObserver(DelayedDestroyObserver observer) { m_onDelayedDestroy = std::move(observer); }
  bool Exists(SceneObjectHandle object) const;

  void SetName(SceneObjectHandle object, std::string name);
  std::string GetName(SceneObjectHandle object) const;
  void SetActive(SceneObjectHandle object, bool active);
  bool IsActive(SceneObjectHandle object) const;
  void SetParent(SceneObjectHandle object, SceneObjectHandle parent);
  SceneObjectHandle GetParent(SceneObjectHandle object) const;
  void SetLocalPosition(SceneObjectHandle object, Vector3f position);
  Vector3f GetLocalPosition(SceneObjectHandle object) const;
  void SetLocalEulerAngles(SceneObjectHandle object, Vector3f angles);
  Vector3f GetLocalEulerAngles(SceneObjectHandle object) const;
  void SetLocalScale(SceneObjectHandle object, Vector3f scale);
  Vector3f GetLocalScale(SceneObjectHandle object) const;
  void SetColor(SceneObjectHandle object, float r, float g, float b, float a = 1.0f);

  // "A/B/C": the first root named A, its first child B, and so on.
  SceneObjectHandle Find(std::string_view path) const;
  SceneObjectHandle FindChild(SceneObjectHandle parent, std::string_view name) const;
  // Children in the order they were made.
  std::vector<SceneObjectHandle> Children(SceneObjectHandle parent) const;

  // A mesh renderer's world bounds on an object (camera rectangles of a map).
  void SetBounds(SceneObjectHandle object, Bounds bounds);
  std::optional<Bounds> GetBounds(SceneObjectHandle object) const;
  // Named component data (e.g. "MiniMapCameraSize"), as JSON.
  void SetComponent(SceneObjectHandle object, std::string key, nlohmann::json value);
  const nlohmann::json* GetComponent(SceneObjectHandle object, std::string_view key) const;

  // Level geometry. Boxes are axis-aligned; a height field is a grid of
  // heights (x fastest) whose cells are interpolated bilinearly.
  void AddBox(int layer, Vector3f min, Vector3f max);
  void AddHeightField(int layer, float originX, float originZ, float cellSize, int width, int depth,
                      std::vector<float> heights);
  // The highest surface hit by a ray cast straight down from origin, at most
  // maxDistance long, on the layers of mask. A ray starting inside a box does
  // not hit that box (as engine ray casts do not).
  std::optional<RayHit> RaycastDown(Vector3f origin, float maxDistance, std::uint32_t layerMask) const;

  std::size_t ObjectCount() const;

  // The level geometry as added, for a view that draws the level.
  struct Box {
    int layer;
    Vector3f min, max;
  };
  struct HeightField {
    int layer;
    float originX, originZ, cellSize;
    int width, depth;
    std::vector<float> heights;  // x fastest
  };
  const std::vector<Box>& Boxes() const { return m_boxes; }
  const std::vector<HeightField>& HeightFields() const { return m_fields; }

 private:
  struct Object {
    bool alive = false;
    std::string name;
    bool active = true;
    std::uint32_t parent = 0;
    std::vector<std::uint32_t> children;
    Vector3f position{};
    Vector3f euler{};
    Vector3f scale{1, 1, 1};
    float color[4] = {1, 1, 1, 1};
    std::optional<Bounds> bounds;
    nlohmann::json components = nlohmann::json::object();
  };

  Object* get(SceneObjectHandle h);
  const Object* get(SceneObjectHandle h) const;

  std::vector<Object> m_objects{Object{}};  // slot 0 is "none"
  std::vector<std::uint32_t> m_roots;
  std::vector<Box> m_boxes;
  std::vector<HeightField> m_fields;
  DelayedDestroyObserver m_onDelayedDestroy;
};

}  // namespace HotFix_Common
