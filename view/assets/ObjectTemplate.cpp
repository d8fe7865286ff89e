/*
 * Turns a JSON object template into a tree of nodes and, as often as asked, builds that tree in a
 * scene. Parsing does all the checking and resource lookup and leaves each component as a stored
 * function, so building reads no JSON. ParseTemplate goes down through ParseNode and
 * ParseComponents; Instantiate goes down through Build, then runs the steps the component
 * functions queued for when the tree is whole.
 */
#include "view/assets/ObjectTemplate.h"

namespace view {

namespace {

constexpr int kMaxDepth = 64;
constexpr int kMaxNodes = 20000;

TemplateNode ParseNode(const JsonAt& at, const TemplateComponents& components, TemplateResources& resources, int depth,
                       int& count) {
  if (depth > kMaxDepth) at.Fail("nodes nested too deep");
  // The count is one reference shared by the whole recursion, so it limits the tree and not a
  // single branch: node 20000 passes, node 20001 fails.
  if (++count > kMaxNodes) at.Fail("too many nodes");
  at.OnlyMembers({"name", "active", "layer", "position", "rotation", "scale", "rect", "components", "children"});
  TemplateNode node;
  node.name = at.Required("name").String();
  node.active = at.Bool("active", true);
  if (const auto layer = at.Member("layer")) {
    node.layer = layer->Integer();
    if (*node.layer < 0 || *node.layer > 31) layer->Fail("layer outside 0..31");
  }
  node.position = at.Vector3("position", {});
  node.rotation = at.Vector3("rotation", {});
  node.scale = at.Vector3("scale", {1, 1, 1});
  if (const auto rect = at.Member("rect")) {
    rect->OnlyMembers({"anchorMin", "anchorMax", "pivot", "size"});
    // Members left out keep RectSpec's own defaults, as each read passes the current value as its
    // fallback.
    RectSpec r;
    r.anchorMin = rect->Vector2("anchorMin", r.anchorMin);
    r.anchorMax = rect->Vector2("anchorMax", r.anchorMax);
    r.pivot = rect->Vector2("pivot", r.pivot);
    r.sizeDelta = rect->Vector2("size", r.sizeDelta);
    node.rect = r;
  }
  if (const auto list = at.Member("components")) node.components = ParseComponents(*list, components, resources);
  if (const auto list = at.Member("children")) {
    list->Array();
    for (std::size_t i = 0; i < list->Size(); ++i)
      node.children.push_back(ParseNode(list->Element(i), components, resources, depth + 1, count));
  }
  return node;
}

NodeHandle Build(TemplateBuild& build, const TemplateNode& t, NodeHandle parent) {
  Scene& scene = build.scene;
  const NodeHandle n = scene.Create(t.name, parent);
  if (t.layer) scene.SetLayer(n, *t.layer);
  scene.SetLocalPosition(n, t.position);
  scene.SetLocalEulerAngles(n, t.rotation);
  scene.SetLocalScale(n, t.scale);
  // Only the RectSpec part of the new component is overwritten. It comes before the component
  // builders, so they run on a node that already has its rectangle.
  if (t.rect) static_cast<RectSpec&>(*scene.Add<RectTransform>(n)) = *t.rect;
  // Builders run in the order of the JSON list, which matters where one looks for another's
  // component, as Flipbook does for a sprite renderer.
  for (const ComponentBuilder& c : t.components) c(build, n);
  for (const TemplateNode& child : t.children) Build(build, child, n);
  scene.SetActive(n, t.active);
  return n;
}

}  // namespace

std::vector<ComponentBuilder> ParseComponents(const JsonAt& list, const TemplateComponents& components,
                                              TemplateResources& resources) {
  list.Array();
  std::vector<ComponentBuilder> builders;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const JsonAt c = list.Element(i);
    const std::string& type = c.Required("type").String();
    const auto* parse = components.Find(type);
    if (!parse) c.Fail("unknown component type \"" + type.substr(0, 60) + "\"");
    builders.push_back((*parse)(c, resources));
  }
  return builders;
}

std::shared_ptr<const ObjectTemplate> ParseTemplate(std::string_view json, std::string name,
                                                    const TemplateComponents& components,
                                                    TemplateResources& resources, std::string* error) {
  // With exceptions off, bad syntax gives a discarded value, which is then thrown as a shape error
  // to share the one exit below.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  try {
    if (doc.is_discarded()) throw JsonShapeError("not JSON");
    const JsonAt root(doc, "");
    root.OnlyMembers({"template", "root"});
    if (root.Required("template").Integer() != 1) root.Fail("unknown template version");
    auto t = std::make_shared<ObjectTemplate>();
    t->name = std::move(name);
    int count = 0;
    t->root = ParseNode(root.Required("root"), components, resources, 0, count);
    return t;
  } catch (const JsonShapeError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

NodeHandle Instantiate(Scene& scene, const ObjectTemplate& t, NodeHandle parent) {
  // An empty parent means a scene root; one that was set but has died stops here, before any node
  // is created.
  if (parent && !scene.Alive(parent)) return {};
  TemplateBuild build{scene, {}};
  const NodeHandle root = Build(build, t.root, parent);
  // Steps must not queue further steps: growing the vector would invalidate this loop.
  for (auto& step : build.afterTree) step();
  return root;
}

}  // namespace view
