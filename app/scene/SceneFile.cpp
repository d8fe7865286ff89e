/*
 * Turns scene JSON into checked SceneRoot records, in one pass over the roots in document order.
 * Shape errors travel as exceptions from the JsonAt helpers and end in ParseSceneFile, which turns
 * them into an empty result and a message, so callers see no JsonShapeError and no half-read
 * scene.
 */
#include "app/scene/SceneFile.h"

#include "view/core/JsonFields.h"

namespace app {
namespace {

constexpr std::size_t kMaxRoots = 1000;
constexpr std::size_t kMaxComponents = 64;

SceneRoot ParseRoot(const view::JsonAt& at) {
  at.OnlyMembers({"name", "prefab", "active", "components"});
  SceneRoot root;
  root.where = at.Path();
  root.prefab = at.String("prefab", "");
  root.name = root.prefab.empty() ? at.Required("name").String() : at.String("name", "");
  // Catches a name that is present but empty.
  if (root.prefab.empty() && root.name.empty()) at.Fail("a root without a prefab needs a name");
  root.active = at.Bool("active", true);
  if (const auto list = at.Member("components")) {
    list->Array();
    if (list->Size() > kMaxComponents) list->Fail("too many components");
    for (std::size_t i = 0; i < list->Size(); ++i) {
      const view::JsonAt c = list->Element(i);
      if (c.Value().is_string()) {
        // The nested braces build an object, so a bare string and a written-out component are
        // stored alike.
        root.components.push_back({{"type", c.String()}});
      } else {
        c.Object();
        root.components.push_back(c.Value());
      }
    }
  }
  return root;
}

}  // namespace

std::optional<SceneFile> ParseSceneFile(std::string_view json, std::string* error) {
  // With exceptions off, bad syntax gives a discarded value, which joins the shape errors below.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  try {
    if (doc.is_discarded()) throw view::JsonShapeError("not JSON");
    const view::JsonAt top(doc, "");
    top.OnlyMembers({"scene", "roots"});
    if (top.Required("scene").Integer() != 1) top.Fail("unknown scene version");
    const view::JsonAt roots = top.Required("roots");
    roots.Array();
    if (roots.Size() > kMaxRoots) roots.Fail("too many roots");
    SceneFile file;
    for (std::size_t i = 0; i < roots.Size(); ++i) file.roots.push_back(ParseRoot(roots.Element(i)));
    return file;
  } catch (const view::JsonShapeError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace app
