/*
 * Turns a JSON map file into scene geometry, objects and grid settings in two stages. The first
 * parses the whole document into plain definitions (BoxDef, FieldDef, ObjectDef, TerrainFound) and
 * checks them, along with the grid bytes when these are loaded. The second copies the definitions
 * into the scene. Readers report a problem by throwing Bad with its place in the document, and
 * Load turns that into a MapSceneError naming the file. New checks belong in the first stage, or a
 * failure would leave the scene half filled.
 */
#include "maps/MapScene.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/ports/SimpleLoader.h"
#include "json/StrictJson.h"
#include "maps/MapSceneError.h"
#include "pathfinding/GridError.h"

namespace HotFix_Common {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "ostrelle.mapscene";
constexpr int kVersion = 1;
constexpr int kMaxDepth = 32;
// This is 4194304 samples, so a field of 2048 x 2048 just fits. Width and depth may each reach
// 65536, but not together.
constexpr long long kMaxHeightSamples = 1LL << 22;

// A problem found at a place inside the file ("objects[2].children[0].position").
struct Bad {
  std::string where;
  std::string problem;
};

// Must be called inside the try block of Load that catches Bad, since Bad carries no file name and
// is not a MapSceneError.
[[noreturn]] void fail(const std::string& where, const std::string& problem) { throw Bad{where, problem}; }

// An empty place stands for the document root, so its keys are reported bare: "version", but
// "objects[2].position" further down.
std::string at(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }
std::string at(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

// Expects an object, so callers check the type first. Refusing unknown keys makes a misspelt
// optional key an error instead of a silent default.
void onlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) fail(at(where, it.key()), "unknown key");
  }
}

const json& object(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  return j;
}

float number(const json& j, const std::string& where) {
  if (!j.is_number()) fail(where, "expected a number");
  const double d = j.get<double>();
  // The range is checked while the value is still a double, because converting one beyond the
  // float range is undefined. 1e39 is refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(where, "number out of range");
  return static_cast<float>(d);
}

int integer(const json& j, const std::string& where, long long min, long long max) {
  if (!j.is_number_integer()) fail(where, "expected an integer");
  // A value above the signed range is capped at its maximum instead of wrapping negative, so it
  // still fails the upper bound below.
  const long long v = j.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                   j.get<unsigned long long>(), std::numeric_limits<long long>::max()))
                                             : j.get<long long>();
  if (v < min || v > max) fail(where, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
  // The narrowing loses nothing as long as callers pass bounds that fit an int, which a new caller
  // must keep to.
  return static_cast<int>(v);
}

bool boolean(const json& j, const std::string& where) {
  if (!j.is_boolean()) fail(where, "expected true or false");
  return j.get<bool>();
}

std::string text(const json& j, const std::string& where) {
  if (!j.is_string()) fail(where, "expected a string");
  return j.get<std::string>();
}

Vector3f vector3(const json& j, const std::string& where) {
  // The length must match exactly; a bad element is then reported with its own index, such as
  // "position[1]".
  if (!j.is_array() || j.size() != 3) fail(where, "expected [x, y, z]");
  return {number(j[0], at(where, 0)), number(j[1], at(where, 1)), number(j[2], at(where, 2))};
}

Vector2f vector2(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2) fail(where, "expected [x, y]");
  return {number(j[0], at(where, 0)), number(j[1], at(where, 1))};
}

// Null means the key is absent. A key whose value is JSON null is still found, and then fails the
// type check of its reader. The pointer refers into the document and lasts only as long as it
// does.
const json* find(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
const json& require(const json& j, const char* key, const std::string& where) {
  const json* v = find(j, key);
  if (!v) fail(at(where, key), "missing");
  return *v;
}

// ---- Geometry --------------------------------------------------------------

struct BoxDef {
  int layer;
  Vector3f min, max;
};
struct FieldDef {
  int layer;
  float originX, originZ, cellSize;
  int width, depth;
  std::vector<float> heights;
};

int layerOf(const json& j, const std::string& where) { return integer(require(j, "layer", where), at(where, "layer"), 0, 31); }

// Boxes and height fields go to separate lists, so their relative order in the file is not kept.
void readGeometry(const json& list, const std::string& where, std::vector<BoxDef>& boxes,
                  std::vector<FieldDef>& fields) {
  if (!list.is_array()) fail(where, "expected a list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string w = at(where, i);
    const json& g = object(list[i], w);
    const std::string type = text(require(g, "type", w), at(w, "type"));
    if (type == "box") {
      onlyKeys(g, w, {"type", "layer", "min", "max"});
      boxes.push_back({layerOf(g, w), vector3(require(g, "min", w), at(w, "min")),
                       vector3(require(g, "max", w), at(w, "max"))});
    } else if (type == "heightField") {
      onlyKeys(g, w, {"type", "layer", "origin", "cellSize", "width", "depth", "heights"});
      FieldDef f;
      f.layer = layerOf(g, w);
      const Vector2f origin = vector2(require(g, "origin", w), at(w, "origin"));
      f.originX = origin.x;
      // The origin is a pair on the ground plane: its second number is z, not height.
      f.originZ = origin.y;
      f.cellSize = number(require(g, "cellSize", w), at(w, "cellSize"));
      if (!(f.cellSize > 0)) fail(at(w, "cellSize"), "must be above 0");
      f.width = integer(require(g, "width", w), at(w, "width"), 2, 1 << 16);
      f.depth = integer(require(g, "depth", w), at(w, "depth"), 2, 1 << 16);
      const json& heights = require(g, "heights", w);
      // Widened before multiplying, because 65536 x 65536 would overflow an int.
      const long long samples = static_cast<long long>(f.width) * f.depth;
      if (samples > kMaxHeightSamples) fail(w, "height field too large");
      // The count must match exactly: width 3 and depth 2 need 6 heights.
      if (!heights.is_array() || static_cast<long long>(heights.size()) != samples)
        fail(at(w, "heights"), "expected width x depth = " + std::to_string(samples) + " numbers");
      f.heights.reserve(static_cast<std::size_t>(samples));
      for (std::size_t k = 0; k < heights.size(); ++k) f.heights.push_back(number(heights[k], at(at(w, "heights"), k)));
      fields.push_back(std::move(f));
    } else {
      fail(at(w, "type"), "expected \"box\" or \"heightField\"");
    }
  }
}

// ---- Objects ---------------------------------------------------------------

struct ObjectDef {
  std::string name;
  Vector3f position{};
  Vector3f euler{};
  Vector3f scale{1, 1, 1};
  bool active = true;
  std::optional<Bounds> bounds;
  json components = json::object();
  std::vector<ObjectDef> children;
};

// Only validates; the numbers read are dropped, and the component reaches the scene as its
// original JSON.
void checkMiniMapCameraSize(const json& c, const std::string& where) {
  object(c, where);
  onlyKeys(c, where, {"CameraSize", "FogX", "FogY"});
  number(require(c, "CameraSize", where), at(where, "CameraSize"));
  integer(require(c, "FogX", where), at(where, "FogX"), 0, 1 << 16);
  integer(require(c, "FogY", where), at(where, "FogY"), 0, 1 << 16);
}

TerrainSettings readTerrain(const json& c, const std::string& where) {
  object(c, where);
  onlyKeys(c, where,
           {"nodeRadius", "gridWorldSize", "data", "editable", "displayGridGizmos", "unwalkableMask", "walkableRegions",
            "obstacleProximityPenalty"});
  TerrainSettings t;
  t.nodeRadius = number(require(c, "nodeRadius", where), at(where, "nodeRadius"));
  t.gridWorldSize = vector2(require(c, "gridWorldSize", where), at(where, "gridWorldSize"));
  if (const json* d = find(c, "data")) t.dataAsset = text(*d, at(where, "data"));
  if (const json* v = find(c, "editable")) t.editable = boolean(*v, at(where, "editable"));
  if (const json* v = find(c, "displayGridGizmos")) t.displayGridGizmos = boolean(*v, at(where, "displayGridGizmos"));
  if (const json* v = find(c, "unwalkableMask"))
    t.unwalkableMask = static_cast<std::uint32_t>(integer(*v, at(where, "unwalkableMask"), INT32_MIN, INT32_MAX));
  if (const json* v = find(c, "obstacleProximityPenalty"))
    t.obstacleProximityPenalty = integer(*v, at(where, "obstacleProximityPenalty"), INT32_MIN, INT32_MAX);
  if (const json* regions = find(c, "walkableRegions")) {
    const std::string rw = at(where, "walkableRegions");
    if (!regions->is_array()) fail(rw, "expected a list");
    for (std::size_t i = 0; i < regions->size(); ++i) {
      const std::string w = at(rw, i);
      const json& r = object((*regions)[i], w);
      onlyKeys(r, w, {"terrainMask", "terrainPenalty"});
      TerrainType type;
      type.terrainMask = static_cast<std::uint32_t>(integer(require(r, "terrainMask", w), at(w, "terrainMask"), INT32_MIN, INT32_MAX));
      type.terrainPenalty = integer(require(r, "terrainPenalty", w), at(w, "terrainPenalty"), INT32_MIN, INT32_MAX);
      t.walkableRegions.push_back(type);
    }
  }
  return t;
}

// The single grid object met while reading. Its place serves error messages, and its index path
// finds the object again once the scene has been built.
struct TerrainFound {
  std::string where;
  TerrainSettings settings;
  std::vector<std::size_t> path;  // child indexes from the root list down
};

// Reads an object and its subtree depth first. On entry path already holds this object's own
// indexes, and terrain is shared by the whole walk so that a second grid is noticed wherever it
// sits.
ObjectDef readObject(const json& j, const std::string& where, int depth, std::vector<std::size_t>& path,
                      std::optional<TerrainFound>& terrain) {
  // Roots have depth 0, so depth 32 is accepted and 33 refused. This also bounds the recursion
  // here and in addObject.
  if (depth > kMaxDepth) fail(where, "objects nested deeper than " + std::to_string(kMaxDepth));
  object(j, where);
  onlyKeys(j, where, {"name", "position", "eulerAngles", "scale", "active", "bounds", "components", "children"});
  ObjectDef o;
  o.name = text(require(j, "name", where), at(where, "name"));
  if (const json* v = find(j, "position")) o.position = vector3(*v, at(where, "position"));
  if (const json* v = find(j, "eulerAngles")) o.euler = vector3(*v, at(where, "eulerAngles"));
  if (const json* v = find(j, "scale")) o.scale = vector3(*v, at(where, "scale"));
  if (const json* v = find(j, "active")) o.active = boolean(*v, at(where, "active"));
  if (const json* v = find(j, "bounds")) {
    const std::string w = at(where, "bounds");
    object(*v, w);
    onlyKeys(*v, w, {"center", "extents"});
    o.bounds = Bounds{vector3(require(*v, "center", w), at(w, "center")), vector3(require(*v, "extents", w), at(w, "extents"))};
  }
  if (const json* v = find(j, "components")) {
    const std::string w = at(where, "components");
    // Components are copied whole. Apart from the two kinds checked below, their content is left
    // to whoever reads them from the scene.
    o.components = object(*v, w);
    if (const json* c = find(*v, "MiniMapCameraSize")) checkMiniMapCameraSize(*c, at(w, "MiniMapCameraSize"));
    if (const json* c = find(*v, "Terrain")) {
      if (terrain) fail(at(w, "Terrain"), "a second grid object (the first is " + terrain->where + ")");
      // The path is copied, since the walk goes on changing the shared one.
      terrain = TerrainFound{where, readTerrain(*c, at(w, "Terrain")), path};
      // Relies on the position having been read above; the Terrain component has no position key
      // of its own.
      terrain->settings.position = o.position;
    }
  }
  if (const json* v = find(j, "children")) {
    const std::string w = at(where, "children");
    if (!v->is_array()) fail(w, "expected a list");
    for (std::size_t i = 0; i < v->size(); ++i) {
      // Push and pop must stay paired around the call, so that the next sibling starts from the
      // parent's path.
      path.push_back(i);
      o.children.push_back(readObject((*v)[i], at(w, i), depth + 1, path, terrain));
      path.pop_back();
    }
  }
  return o;
}

// Creates the parent first, because its handle is needed for the children, which follow in file
// order. Load depends on that order to find the grid object.
SceneObjectHandle addObject(Scene& scene, const ObjectDef& o, SceneObjectHandle parent) {
  const SceneObjectHandle h = scene.Create(o.name, parent);
  scene.SetLocalPosition(h, o.position);
  scene.SetLocalEulerAngles(h, o.euler);
  scene.SetLocalScale(h, o.scale);
  scene.SetActive(h, o.active);
  if (o.bounds) scene.SetBounds(h, *o.bounds);
  for (auto it = o.components.begin(); it != o.components.end(); ++it) scene.SetComponent(h, it.key(), it.value());
  for (const ObjectDef& c : o.children) addObject(scene, c, h);
  return h;
}

}  // namespace

std::string MapScene::ScenePath(std::string_view sceneName) { return "Level/" + std::string(sceneName) + ".json"; }

MapSceneInfo MapScene::Load(std::string_view path, Scene& scene, MapSceneOptions options) {
  const std::string file(path);
  // Checked before loading so that a refused path and a missing file give different messages.
  if (!SimpleLoader::Resolve(path)) throw MapSceneError(file, "refused path (it must stay below the resource root)");
  const std::optional<std::string> content = SimpleLoader::LoadText(path);
  if (!content) throw MapSceneError(file, "missing map scene file");

  json doc;
  try {
    doc = strictjson::Parse(*content);
  } catch (const strictjson::Error& e) {
    throw MapSceneError(file, std::string("malformed JSON: ") + e.what());
  }

  MapSceneInfo info;
  info.file = file;
  std::vector<BoxDef> boxes;
  std::vector<FieldDef> fields;
  std::vector<ObjectDef> roots;
  std::optional<TerrainFound> terrain;
  try {
    // The label is used only when the document itself is not an object; keys below it are reported
    // without a prefix.
    object(doc, "(file)");
    onlyKeys(doc, "", {"format", "version", "name", "geometry", "objects"});
    // Format and version come before the content, so a file of another kind or version is refused
    // for that reason rather than for some detail.
    if (text(require(doc, "format", ""), "format") != kFormat) fail("format", std::string("expected \"") + kFormat + "\"");
    if (integer(require(doc, "version", ""), "version", 0, INT32_MAX) != kVersion)
      fail("version", "expected " + std::to_string(kVersion));
    info.name = text(require(doc, "name", ""), "name");
    if (const json* g = find(doc, "geometry")) readGeometry(*g, "geometry", boxes, fields);
    const json& objects = require(doc, "objects", "");
    if (!objects.is_array()) fail("objects", "expected a list");
    std::vector<std::size_t> path;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // Starts each root with a fresh path: root 2 gives {2}, and its first child {2, 0}.
      path.assign(1, i);
      roots.push_back(readObject(objects[i], at("objects", i), 0, path, terrain));
    }
    bool hasLevel = false;
    // Only roots count as the level; a nested object of the same name does not satisfy this.
    for (const ObjectDef& r : roots) hasLevel = hasLevel || r.name == info.name;
    if (!hasLevel) fail("objects", "no root object named \"" + info.name + "\" (the level)");
    if (!terrain) fail("objects", "no object carries the \"Terrain\" component (the grid object)");
    try {
      (void)Terrain::Measure(terrain->settings);
    } catch (const GridError& e) {
      fail(terrain->where + ".components.Terrain", e.what());
    }
  } catch (const Bad& bad) {
    throw MapSceneError(file, bad.where + ": " + bad.problem);
  }

  // Only the settings are moved out; the path in terrain is still needed below.
  info.grid = std::move(terrain->settings);
  // A grid that names no asset is accepted and keeps its data empty.
  if (options.loadGridBytes && !info.grid.dataAsset.empty()) {
    const std::string& asset = info.grid.dataAsset;
    if (!SimpleLoader::Resolve(asset))
      throw MapSceneError(file, "grid asset \"" + asset + "\" refused (it must stay below the resource root)");
    std::optional<std::string> bytes = SimpleLoader::LoadBytes(asset);
    if (!bytes) throw MapSceneError(file, "unknown grid asset \"" + asset + "\"");
    info.grid.data.assign(bytes->begin(), bytes->end());
    try {
      // A temporary grid tries the bytes out, so unsuitable ones are reported under the asset's
      // name before the scene changes.
      Terrain(info.grid, scene).Init();
    } catch (const GridError& e) {
      throw MapSceneError(file, "grid asset \"" + asset + "\": " + e.what());
    }
  }

  // Everything is checked: only now does the scene change.
  for (const BoxDef& b : boxes) scene.AddBox(b.layer, b.min, b.max);
  // Not const, because the heights are moved into the scene and the definitions are left without
  // them.
  for (FieldDef& f : fields)
    scene.AddHeightField(f.layer, f.originX, f.originZ, f.cellSize, f.width, f.depth, std::move(f.heights));
  // Kept parallel to roots: made[i] is the handle of roots[i].
  std::vector<SceneObjectHandle> made;
  for (const ObjectDef& r : roots) made.push_back(addObject(scene, r, {}));
  // Among roots sharing the level's name, the first one wins.
  for (std::size_t i = 0; i < roots.size() && !info.level; ++i)
    if (roots[i].name == info.name) info.level = made[i];
  SceneObjectHandle grid = made[terrain->path[0]];
  // Retraces the recorded indexes: {2, 0, 1} means root 2, its child 0, then that one's child 1.
  // This holds only while Children lists them in the order they were added.
  for (std::size_t k = 1; k < terrain->path.size(); ++k) grid = scene.Children(grid)[terrain->path[k]];
  info.gridObject = grid;
  return info;
}

}  // namespace HotFix_Common
