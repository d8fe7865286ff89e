/*
 * Opens the battle scene and ties the facade's life to a component: frames reach the facade until
 * Remove, which runs once whether the scene is left or the node is destroyed.
 */
#include "view/battle/screen/BattleScreenHost.h"

#include "battle/ports/LogTools.h"
#include "view/battle/BattleBundles.h"

namespace HotFix_View {

void BattleScreenHost::OnUpdate(float) {
  if (!m_removed) facade->OnUpdate();
}

void BattleScreenHost::Remove() {
  if (m_removed) return;
  // Set before the facade is told, so a call to Remove from within OnRemove, or the later
  // OnDestroy, returns at once.
  m_removed = true;
  HotFix_Common::LogTools::setTimeScale(1.0f);
  facade->OnRemove();
}

BattleScreenHost* OpenBattleScreen(BattleScreenContext context) {
  view::Scene& scene = *context.scene;
  const view::NodeHandle root = scene.Create("BattleScene");
  const view::NodeHandle canvas = context.assets->Instantiate(scene, view::battle::BattleBundles::kUi,
                                                              view::battle::BattleBundles::kCanvas);
  // Without a canvas the root is taken down again, so a failed opening leaves no empty scene
  // behind.
  if (!canvas) {
    HotFix_Common::LogTools::LogError("battle screen: the battle canvas did not load");
    scene.Destroy(root);
    return nullptr;
  }
  const view::NodeHandle host = scene.Create("BattleUI", root);
  return scene.Add<BattleScreenHost>(host, std::move(context), canvas);
}

}  // namespace HotFix_View
