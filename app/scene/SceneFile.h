#pragma once
// A scene of the shell as its bundle describes it: the asset of bundle
// "scenes/<name>.json" (lower-cased), naming the objects at its top.
//
//   {
//     "scene": 1,
//     "roots": [
//       {"prefab": "Prefab/MainCanvas", "components": ["MainUI"]},
//       {"name": "Main Camera", "active": true,
//        "components": [{"type": "Canvas", "mode": "screen"}]}
//     ]
//   }
//
// A root is an instance of the object template "prefab" (a resource path as
// LoadPrefab takes it: "Res/" + path + ".json"), named "name" when given,
// else after the template; or, without "prefab", an empty object "name".
// "active" defaults to true. "components" are attached to the root after the
// template's own, in order, by registered type name: "MainUI" stands for
// {"type": "MainUI"}; an object is a component as templates write it (the
// same registry, view::TemplateComponents, so screens register their types
// once for both). Unknown members are refused, like in templates.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct SceneRoot {
  std::string name;    // empty with a prefab: the template's own
  std::string prefab;  // empty: an empty object
  bool active = true;
  nlohmann::json components = nlohmann::json::array();  // objects, strings expanded
  std::string where;   // "roots/2", for error lines
};

struct SceneFile {
  std::vector<SceneRoot> roots;
};

// None, with the one-line reason in `error`, for a document of the wrong shape.
std::optional<SceneFile> ParseSceneFile(std::string_view json, std::string* error = nullptr);

}  // namespace app
