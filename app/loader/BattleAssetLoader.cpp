/*
 * Asks SimpleLoader for an instance and, in the callback, pairs the arrived view node with a new
 * simulation object. Both routes pass through receive, which checks that the battle's link is
 * still there and that the node belongs to its scene. The caller's ready runs last, so it finds
 * object and node already linked.
 */
#include "app/loader/BattleAssetLoader.h"

#include <utility>

#include "app/loader/SimpleLoader.h"
#include "app/scene/ViewObjects.h"
#include "battle/ports/LogTools.h"
#include "view/assets/Assets.h"
#include "view/scene/Scene.h"

namespace app {
namespace {

using HotFix_Common::SceneObjectHandle;

// The link when the arrived node can be handed on: the link lives and the
// node is one of its view scene's. Otherwise the node is released.
std::shared_ptr<view::SceneLink> receive(const std::weak_ptr<view::SceneLink>& weak, ObjectHandle node) {
  auto link = weak.lock();
  const auto objects = Objects();
  const auto* nodes = dynamic_cast<const ViewObjects*>(objects.get());
  // A node handle means something only in its own scene, so the two scenes are compared by
  // address.
  if (link && nodes && &nodes->Scene() == &link->ViewScene()) return link;
  if (link) HotFix_Common::LogTools::LogError("BattleAssetLoader: the shell's objects are not the battle's view nodes");
  // Released through the shell's objects, not the link's scene, because the link may be gone or
  // belong to a different scene.
  if (objects) objects->Destroy(node);
  return nullptr;
}

}  // namespace

void BattleAssetLoader::InstantiateAsync(const std::string& bundlePath, const std::string& name, Ready ready) {
  SimpleLoader::InstantiateGameObjectAsync(
      bundlePath, name, [weak = m_link, ready = std::move(ready)](ObjectHandle node) {
        const auto link = receive(weak, node);
        if (!link) return;
        HotFix_Common::Scene& sim = link->SimScene();
        const SceneObjectHandle object = sim.Create(link->ViewScene().Name(node));
        link->Link(object, node, false);
        if (ready) ready(object);
      });
}

void BattleAssetLoader::CreateView(const std::string& path, SceneObjectHandle parent, Ready ready) {
  const std::string battleObjects = BundleName(HotFix_Common::AssetBundle::BattleObject);
  const auto [bundle, asset] = view::SplitAssetReference(path, battleObjects);
  SimpleLoader::InstantiateGameObjectAsync(
      std::string(bundle), std::string(asset),
      [weak = m_link, parent, ready = std::move(ready)](ObjectHandle node) {
        const auto link = receive(weak, node);
        if (!link) return;
        view::Scene& viewScene = link->ViewScene();
        HotFix_Common::Scene& sim = link->SimScene();
        // The parent may have been destroyed while the template loaded. This is tested before
        // anything is attached, so only the node needs removing.
        if (!sim.Exists(parent)) {
          viewScene.Destroy(node);
          return;
        }
        // The view tree mirrors the simulation's: the node goes below the parent's node, and the
        // object below the parent itself.
        viewScene.SetParent(node, link->NodeOf(parent));
        viewScene.SetName(node, "View");
        const SceneObjectHandle view = sim.Create("View", parent);
        link->Link(view, node, false);
        if (ready) ready(view);
      });
}

}  // namespace app
