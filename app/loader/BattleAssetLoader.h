#pragma once
// The simulation's asset loader port on the shell's loader: templates from
// the asset bundles, instantiated as view nodes and handed to the battle as
// objects of its own scene, tied to the nodes through the battle screen's
// scene link (view::SceneLink).
//
// InstantiateAsync makes a simulation object named like the instance, at
// the top of the simulation's scene. CreateView puts the instance under the
// node of `parent`, makes the object "View" under `parent` and hands that
// on. Either way the node keeps its own transform (its controller places
// it) and dies with its object. Instances arrive on a later frame, through
// SimpleLoader's manager route (read from the bundles until the bundle
// manager takes that route over).
//
// The link belongs to the battle screen; the port holds it weakly. An
// instance that arrives after the link, or CreateView's parent, has gone is
// destroyed and nothing is called. The shell's objects must be nodes of the
// link's view scene (ShellServices installs both so).

#include <memory>
#include <string>

#include "battle/ports/AssetLoader.h"
#include "view/link/SceneLink.h"

namespace app {

class BattleAssetLoader final : public HotFix_Common::AssetLoader {
 public:
  explicit BattleAssetLoader(std::weak_ptr<view::SceneLink> link) : m_link(std::move(link)) {}

  void InstantiateAsync(const std::string& bundlePath, const std::string& name, Ready ready) override;
  // `path` names a template of the battle object bundle ("unit"), or of
  // another bundle as "bundle:asset".
  void CreateView(const std::string& path, HotFix_Common::SceneObjectHandle parent, Ready ready) override;

 private:
  std::weak_ptr<view::SceneLink> m_link;
};

}  // namespace app
