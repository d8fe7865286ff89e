/*
 * Flies one pooled number: Fly places it, starts its scale tween and pushes its body, and the
 * tween's end calls FlyEnd, which parks it and marks it free for the next Fly.
 */
#include "view/battle/float/FloatText.h"

#include <string>

#include "view/battle/float/FloatBody.h"
#include "view/scene/Scene.h"
#include "view/ui/Text.h"

namespace HotFix_Common {

// With mass 1 a ry of 1 gives a force of 200, which FloatBody::AddForce turns into 200 * 0.02 = 4
// units per second upwards.
view::Vec3 FloatPush(view::battle::ViewRandom& random) {
  const float rx = random.Range(-0.3f, 0.3f);
  const float ry = random.Range(1.0f, 1.1f);
  const float rz = random.Range(-0.1f, 0.4f);
  return {200 * rx, 200 * ry, 200 * rz};
}

void FloatText::Fly(int value, float x, float y, float z) {
  m_bFree = false;
  view::Scene& scene = GetScene();
  const view::NodeHandle node = Node();
  // A number taken again mid-flight starts over, without the old end.
  m_tweens->CompleteAll(node, false);
  scene.SetWorldPosition(node, {x, y, z});
  scene.SetLocalScale(node, {0.5f, 0.5f, 0.5f});
  if (auto* text = scene.Get<view::Text>(scene.Find(node, "Canvas/Text"))) text->SetText(std::to_string(value));
  const view::Vec3 push = FloatPush(*m_random);
  scene.SetLocalScale(node, {0.5f, 0.5f, 0.5f});
  // The sequence is tied to this node: when it goes, no end runs.
  m_tweens->Sequence()
      .Append(m_tweens->Scale(node, {1, 1, 1}, kFlySeconds).SetEase(view::Ease::OutQuad))
      .AppendCallback([this] { FlyEnd(); })
      .SetLink(node);
  if (auto* body = scene.Get<view::battle::FloatBody>(node)) {
    body->isKinematic = false;
    // Cleared before the push, because AddForce adds to the velocity and a restarted number would
    // keep its old speed.
    body->velocity = {};
    body->AddForce(push);
  }
}

void FloatText::FlyEnd() {
  view::Scene& scene = GetScene();
  scene.SetWorldPosition(Node(), kInvalidPosition);
  m_bFree = true;
  if (auto* body = scene.Get<view::battle::FloatBody>(Node())) {
    // Stops gravity, which would otherwise pull the parked number away.
    body->isKinematic = true;
    body->velocity = {};
  }
}

}  // namespace HotFix_Common
