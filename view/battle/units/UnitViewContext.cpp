/*
 * Holds the state shared by the views of one battle and answers questions about its art. `Has`
 * remembers misses and `IsTemplate` remembers its verdicts, both under a "bundle:asset" key.
 * `Instantiate` picks the asset or its fallback through `Has`, then hands the work to `loads`, so
 * the caller's callback comes later in either case.
 */
#include "view/battle/units/UnitViewContext.h"

#include "battle/ports/LogTools.h"

namespace view::battle {

UnitViewContext::UnitViewContext(Scene& s, Assets& b, SceneLink& l, NodeHandle r)
    : scene(s), bundles(b), loads(b, s), link(l), root(r) {
  effects = scene.Create("UnitEffects", root);
}

bool UnitViewContext::Has(std::string_view bundle, std::string_view asset) {
  std::string key = std::string(bundle) + ":" + std::string(asset);
  // Only misses are remembered, and for the life of the context: an asset added after a failed
  // lookup stays missing.
  if (m_missing.count(key)) return false;
  const Bundle* opened = bundles.OpenBundle(bundle);
  if (opened && opened->Find(asset)) return true;
  // Logged only when the bundle itself opened; a bundle that does not open is remembered as a miss
  // here without this message.
  if (opened) HotFix_Common::LogTools::LogError("battle views: " + key + " is missing");
  m_missing.insert(std::move(key));
  return false;
}

bool UnitViewContext::IsTemplate(std::string_view bundle, std::string_view asset) {
  std::string key = std::string(bundle) + ":" + std::string(asset);
  if (const auto it = m_templates.find(key); it != m_templates.end()) return it->second;
  // A template's text starts with its "template" member (the generator's and
  // the screens' own); a flipbook's with "flipbook".
  const std::optional<std::string> text = bundles.Read(bundle, asset);
  // `find` gives npos, the largest value, for an absent word. A text with only "template" passes,
  // one with neither compares npos with npos and fails, and an unreadable asset counts as no
  // template.
  const bool isTemplate = text && text->find("\"template\"") < text->find("\"flipbook\"");
  m_templates.emplace(std::move(key), isTemplate);
  return isTemplate;
}

void UnitViewContext::Instantiate(const std::string& bundle, const std::string& asset, NodeHandle parent,
                                  NodeHandle owner, std::function<void(NodeHandle)> ready,
                                  const std::string& fallback) {
  const bool own = Has(bundle, asset);
  // The fallback is looked up only once the asset itself is missing, so an absent fallback is not
  // logged needlessly.
  if (!own && (fallback.empty() || !Has(bundle, fallback))) {
    // Still later, as every load: the caller's state is the same either way.
    loads.Later(owner, [ready = std::move(ready)] {
      if (ready) ready({});
    });
    return;
  }
  loads.InstantiateAsync(bundle, own ? asset : fallback, parent, std::move(ready), owner);
}

}  // namespace view::battle
