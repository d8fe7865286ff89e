#pragma once
// Object templates: JSON descriptions of node trees with components, which
// the asset layer instantiates into the scene (a unit's frame, a floating
// number, a dialogue). The format:
//
//   {
//     "template": 1,
//     "root": {
//       "name": "unit",                 required
//       "active": true,                 optional, true
//       "layer": 15,                    optional, the parent's layer
//       "position": [0, 0, 0],          optional; below a canvas the anchored position
//       "rotation": [0, 0, 0],          optional, Euler degrees
//       "scale": [1, 1, 1],             optional
//       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [0, 0]},
//                                       optional: a UI rectangle (each member optional)
//       "components": [{"type": "Image", ...}, ...],   optional
//       "children": [{...}, ...]        optional, nodes of the same form
//     }
//   }
//
// Component types (their members, all optional unless marked):
//   Canvas        "mode": "screen" | "world", "sortingOrder"
//   CanvasScaler  "reference": [w, h], "match" (0 width .. 1 height)
//   Image         "sprite", "colour", "raycastTarget", "material": "textured" | "grey" | "additive",
//                 "nativeSize", "fill": {"method": "horizontal" | "vertical" | "radial",
//                 "origin", "amount", "clockwise"}
//   Text          "text", "size", "align" ("UpperLeft" .. "LowerRight"), "colour", "lineSpacing",
//                 "wrap", "raycastTarget"
//   Button        "interactable"
//   Slider        "fill", "handle" (paths below the slider), "min", "max", "value", "interactable",
//                 "wholeNumbers"
//   Joystick      "radius", "dynamic", "background", "knob" (paths below the joystick)
//   Sprite        "sprite", "colour", "facing": "billboard" | "ground" | "plane", "size": [w, h],
//                 "sortingOrder", "material"
//   Flipbook      "flipbook" (marked), "animation", "loop", "skin", "timeScale" (adds a Sprite
//                 renderer when the node has none)
// A sprite or flipbook is named "bundle/path:asset" or, in the template's
// own bundle, "asset". Other component types are registered by the code
// that owns them (TemplateComponents::Register).
//
// A template of the wrong shape is refused whole, with one line that says
// where; nothing is instantiated from it. A sprite that fails to load shows
// the magenta placeholder and logs one line; the template still loads.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/core/JsonFields.h"
#include "view/render/Textures.h"
#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"

namespace view {

struct FlipbookData;

// What a template's parts look up while the template is parsed.
class TemplateResources {
 public:
  virtual ~TemplateResources() = default;
  // A sprite by "bundle:asset" or "asset" (in the template's bundle); the
  // placeholder (with one logged line) when it cannot be loaded.
  virtual SpriteFrame Sprite(std::string_view reference) = 0;
  // A flipbook and its sheet; none (with one logged line) when it cannot be loaded.
  virtual std::shared_ptr<const FlipbookData> Flipbook(std::string_view reference, TextureId& sheet) = 0;
  virtual SpriteFrame Placeholder() = 0;
};

// While a tree is instantiated: steps that need the whole tree (paths to
// other nodes) run after every node and component exists.
struct TemplateBuild {
  Scene& scene;
  std::vector<std::function<void()>> afterTree;
};

using ComponentBuilder = std::function<void(TemplateBuild&, NodeHandle)>;

// The component types a template may name: each parses its JSON (throwing
// JsonShapeError) into a builder.
class TemplateComponents {
 public:
  using Parse = std::function<ComponentBuilder(const JsonAt& json, TemplateResources& resources)>;
  TemplateComponents();  // with the built-in types
  void Register(std::string type, Parse parse);
  const Parse* Find(std::string_view type) const;

 private:
  std::map<std::string, Parse, std::less<>> m_types;
};

struct TemplateNode {
  std::string name;
  bool active = true;
  std::optional<int> layer;
  Vec3 position, rotation, scale{1, 1, 1};
  std::optional<RectSpec> rect;
  std::vector<ComponentBuilder> components;
  std::vector<TemplateNode> children;
};

struct ObjectTemplate {
  std::string name;
  TemplateNode root;
};

// A "components" list ([{"type": ..., ...}, ...]); throws JsonShapeError.
std::vector<ComponentBuilder> ParseComponents(const JsonAt& list, const TemplateComponents& components,
                                              TemplateResources& resources);

// None, with the one-line reason in `error`, for a document of the wrong shape.
std::shared_ptr<const ObjectTemplate> ParseTemplate(std::string_view json, std::string name,
                                                    const TemplateComponents& components,
                                                    TemplateResources& resources, std::string* error = nullptr);

// The new tree's root, below `parent` (none: a root of the scene); none
// when the parent is gone.
NodeHandle Instantiate(Scene& scene, const ObjectTemplate& t, NodeHandle parent = {});

}  // namespace view
