/*
 * Owns the context and the packed bundles of a battle's views and drives them once a frame.
 * `Install` puts factories that share the context into the simulation's services, and the views
 * they make are stepped from the context's lists. `Arrive` delivers due loads and `Step` then
 * moves units, refreshes their visibility and moves bullets. The camera has to be in its place for
 * the frame before `Step`, which takes the view-projection once at its start.
 */
#include "view/battle/units/UnitViews.h"

#include <algorithm>

#include "view/battle/BattleBundles.h"
#include "view/battle/bullets/BulletController.h"
#include "view/battle/bullets/ProjectileMover.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/units/UnitControllerFactory.h"
#include "view/battle/units/UnitFrames.h"
#include "view/battle/units/ViewParts.h"
#include "view/battle/units/VisibleTrigger.h"
#include "view/scene/Camera.h"

namespace view::battle {

// The context keeps a reference to `*m_bundles`, so the bundles are built first and, being
// declared first, destroyed last. The components are registered before anything can load a
// template that names them.
UnitViews::UnitViews(Scene& view, NodeHandle parent, SceneLink& link, Assets& assets)
    : m_bundles(std::make_unique<Assets>(assets.Root() / BattleBundles::kPacked, assets.Textures())) {
  RegisterViewParts(m_bundles->Components());
  RegisterProjectileMover(m_bundles->Components());
  m_context = std::make_shared<UnitViewContext>(view, *m_bundles, link, view.Create("UnitViews", parent));
}

// The context goes first: views left with the simulation see it gone.
UnitViews::~UnitViews() { m_context.reset(); }

void UnitViews::SetWindow(std::function<WindowSize()> window) {
  // An empty function is ignored, because `Step` calls the window without a test; the 1280 by 720
  // default then stays.
  if (window) m_context->window = std::move(window);
}

void UnitViews::Install(HotFix_Common::BattleServices& services) {
  services.unitControllers = std::make_shared<UnitControllerFactory>(m_context);
  services.bulletViews = std::make_shared<BulletViewFactory>(m_context);
  // The loader already in `services` is passed on before the assignment replaces it, so it lives
  // on inside the new one. Without one, a headless loader takes its place.
  services.assets = std::make_shared<UnitFrames>(
      m_context, services.assets ? services.assets : std::make_shared<HotFix_Common::HeadlessAssetLoader>());
}

void UnitViews::Arrive() { m_context->loads.Update(); }

void UnitViews::Step(float seconds) {
  UnitViewContext& ctx = *m_context;
  // Set before the first view steps, since the views read the frame's time from the context.
  ctx.deltaTime = seconds;
  Scene& scene = ctx.scene;
  const auto* camera = scene.Get<Camera>(ctx.camera);
  // Without a camera this matrix decides nothing: the refresh below is then told the node is
  // inactive, and every unit counts as out of sight.
  const Mat4 vp = camera ? camera->ViewProjection(ctx.window()) : Mat4{};
  // By index: a view's step makes and ends nothing of the others.
  for (std::size_t i = 0; i < ctx.units.size(); ++i) {
    UnitController* unit = ctx.units[i];
    unit->Step();
    // Refreshed after the unit's own step, so visibility is judged by where the node stands in
    // this frame. The trigger is asked for each time and may be null.
    if (VisibleTrigger* vt = unit->Trigger()) vt->Refresh(vp, camera && scene.ActiveInHierarchy(vt->Node()));
  }
  // Views whose frames have gone have nothing more to do.
  std::erase_if(ctx.units, [](const UnitController* unit) { return unit->Finished(); });
  // Bullets go last, when the visibility of all units is already that of this frame.
  for (std::size_t i = 0; i < ctx.bullets.size(); ++i) ctx.bullets[i]->Step();
}

void UnitViews::Clear() {
  m_context->units.clear();
  m_context->bullets.clear();
}

}  // namespace view::battle
