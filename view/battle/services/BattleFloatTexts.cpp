/*
 * Shows hit-point numbers from a pool: Show reuses a free instance of the style or asks for a new
 * one, fly launches it, and Step moves it until its flight ends and it is free again. All three do
 * nothing once the unit view context has gone.
 */
#include "view/battle/services/BattleFloatTexts.h"

#include <algorithm>

#include "view/anim/Ease.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/ui/Text.h"

namespace view::battle {

namespace {
// The push on a unit mass over one physics step, and the fall.
constexpr float kPush = 4.0f, kGravity = 9.81f;
}  // namespace

void BattleFloatTexts::Show(const std::string& style, int value, HotFix_Common::Vector3f position) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  // Counted at the request, so a number whose instance never arrives counts too.
  ++m_shown;
  const Vec3 at{position.x, position.y, position.z};
  for (Number& n : m_pool)
    if (n.style == style && n.free && ctx->scene.Alive(n.node)) {
      fly(n, value, at);
      return;
    }
  // None free: one more, when it arrives.
  std::weak_ptr<UnitViewContext> weak = ctx;
  // The callback holds a bare this, so it checks this token before touching the pool; if the
  // service has gone, the new node is destroyed instead.
  std::weak_ptr<int> alive = m_alive;
  ctx->Instantiate(BattleBundles::kPrefabBattle, style, ctx->effects, {},
                   [this, alive, weak, style, value, at](NodeHandle node) {
    auto ctx = weak.lock();
    if (!ctx || !node) return;
    if (alive.expired()) {
      ctx->scene.Destroy(node);
      return;
    }
    m_pool.push_back(Number{style, node, true, 0, {}});
    fly(m_pool.back(), value, at);
  });
}

void BattleFloatTexts::fly(Number& number, int value, Vec3 position) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  number.free = false;
  number.time = 0;
  ViewRandom& r = ctx->random;
  // The upward speed comes out between 4.0 and 4.4 units a second, with a small sideways drift.
  number.velocity = Vec3{r.Range(-0.3f, 0.3f), r.Range(1.0f, 1.1f), r.Range(-0.1f, 0.4f)} * kPush;
  scene.SetWorldPosition(number.node, position);
  scene.SetLocalScale(number.node, {0.5f, 0.5f, 0.5f});
  // Turned to the camera at launch only; Step leaves the rotation alone.
  if (const NodeHandle canvas = scene.Find(number.node, "Canvas"))
    scene.SetWorldRotation(canvas, scene.WorldRotation(ctx->camera));
  if (auto* text = scene.Get<Text>(scene.Find(number.node, "Canvas/Text"))) text->SetText(std::to_string(value));
  scene.SetActive(number.node, true);
}

void BattleFloatTexts::Step(float seconds) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  for (Number& n : m_pool) {
    if (n.free || !scene.Alive(n.node)) continue;
    n.time += seconds;
    if (n.time >= kFlight) {
      n.free = true;
      scene.SetWorldPosition(n.node, kInvalidPosition);
      scene.SetActive(n.node, false);
      continue;
    }
    // Speed changes before position: a number launched at 4.0 is falling at about 3.8 after 0.8 s.
    n.velocity.y -= kGravity * seconds;
    scene.SetWorldPosition(n.node, scene.WorldPosition(n.node) + n.velocity * seconds);
    // Growth is fast at first: halfway through the flight the ease gives 0.75, so the scale is
    // already 0.875.
    const float s = 0.5f + 0.5f * Evaluate(Ease::OutQuad, n.time / kFlight);
    scene.SetLocalScale(n.node, {s, s, s});
  }
}

}  // namespace view::battle
