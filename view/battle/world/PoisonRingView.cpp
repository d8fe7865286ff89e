#include "view/battle/world/PoisonRingView.h"

#include <cmath>
#include <numbers>

#include "view/battle/world/BattleColours.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/QuadBatch.h"

namespace view::battle {
namespace {

constexpr float kWidth = 0.35f;
constexpr float kHeight = 0.04f;

}  // namespace

PoisonRingView::PoisonRingView(Scene& scene, NodeHandle parent) : m_scene(&scene) {
  m_root = scene.Create("PoisonRing", parent);
  scene.SetLayer(m_root, kMapLayer);
  scene.SetActive(m_root, false);
  scene.Add<QuadBatch>(m_root);
}

void PoisonRingView::Update(bool enabled, float radius) {
  const bool shown = enabled && radius > 0 && std::isfinite(radius);
  m_scene->SetActive(m_root, shown);
  if (!shown || radius == m_radius) return;
  m_radius = radius;
  const float step = 2 * std::numbers::pi_v<float> / kSegments;
  // Each segment is the chord between two points of the circle, a little
  // longer so that neighbours meet.
  const float chord = 2 * radius * std::sin(step / 2) * 1.05f;
  QuadBatch& batch = *m_scene->Get<QuadBatch>(m_root);
  batch.Clear();
  for (int i = 0; i < kSegments; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) * step;
    // Along the tangent: the chord runs at right angles to the radius.
    batch.AddGround({radius * std::sin(a), kHeight, radius * std::cos(a)}, {kWidth, chord},
                    a * 180.0f / std::numbers::pi_v<float> + 90.0f, kPoisonRing, kRingOrder);
  }
}

}  // namespace view::battle
