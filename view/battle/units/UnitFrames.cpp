/*
 * Requests a unit's frame at once and finishes in a callback, which ties the arrived node to a new
 * simulation object and then reports that object.
 */
#include "view/battle/units/UnitFrames.h"

#include "view/battle/BattleBundles.h"
#include "view/battle/units/UnitViewContext.h"

namespace view::battle {

void UnitFrames::CreateView(const std::string& path, HotFix_Common::SceneObjectHandle parent, Ready ready) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  const NodeHandle owner = ctx->link.NodeOf(parent);
  if (!owner) return;
  std::weak_ptr<UnitViewContext> weak = ctx;
  ctx->Instantiate(BattleBundles::kPrefabBattle, path, owner, owner,
                   [weak, parent, owner, path, ready = std::move(ready)](NodeHandle frame) {
                     auto ctx = weak.lock();
                     if (!ctx) return;
                     HotFix_Common::Scene& sim = ctx->link.SimScene();
                     // The unit's object may go while the load runs, so this comes before
                     // sim.Create, which needs a living parent.
                     if (!sim.Exists(parent)) {
                       ctx->scene.Destroy(frame);
                       return;
                     }
                     if (!frame) frame = ctx->scene.Create(path, owner);
                     ctx->scene.SetName(frame, "View");
                     const HotFix_Common::SceneObjectHandle view = sim.Create("View", parent);
                     // Linked before ready runs, so the receiver can already get from the handle
                     // to its node.
                     ctx->link.Link(view, frame, false);
                     if (ready) ready(view);
                   });
}

}  // namespace view::battle
