/*
 * Implements small node components that change a sprite's colour, a flipbook's skin or a node's
 * scale, and one that moves a mark and ends it. The setters look up the sibling component at each
 * call and do nothing without it. `RegisterViewParts` makes three of them available to templates;
 * the others are added from code.
 */
#include "view/battle/units/ViewParts.h"

#include <algorithm>

#include "view/anim/Ease.h"
#include "view/anim/Flipbook.h"
#include "view/assets/ObjectTemplate.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {

void ChangeColor::SetColor(Color colour) {
  if (auto* sprite = GetScene().Get<SpriteRenderer>(Node())) sprite->colour = colour;
}

// Any side other than 1 becomes "red".
void ChangeMaterial::SetMaterial(int side) { SetSkin(side == 1 ? "blue" : "red"); }

void ChangeMaterial::SetSkin(const std::string& skin) {
  if (auto* book = GetScene().Get<Flipbook>(Node())) book->SetSkin(skin);
}

void JSCModify::OnStart() {
  if (m_known) return;
  m_base = GetScene().LocalScale(Node());
  m_known = true;
}

void JSCModify::SetSize(float size) {
  // Captures the template's scale even if the size is set before the component has started. Later
  // sizes multiply that same base and do not add up: with a base of 2, sizes 1.5 and then 1 give 3
  // and then 2.
  OnStart();
  GetScene().SetLocalScale(Node(), m_base * size);
}

void FloatMotion::OnUpdate(float seconds) {
  Scene& scene = GetScene();
  m_time += seconds;
  if (m_time >= lifetime) {
    scene.Destroy(Node());
    // The node has just been destroyed, so nothing below may touch it.
    return;
  }
  velocity.y -= gravity * seconds;
  scene.SetWorldPosition(Node(), scene.WorldPosition(Node()) + velocity * seconds);
  // A grow time of 0 gives full size at once and avoids the division.
  const float t = growSeconds > 0 ? std::min(m_time / growSeconds, 1.0f) : 1.0f;
  // Halfway through, the ease-out yields 0.75, so growing from 0.5 to 1 the scale is already
  // 0.875.
  const float s = from + (to - from) * Evaluate(Ease::OutQuad, t);
  scene.SetLocalScale(Node(), {s, s, s});
}

// Each entry works in two stages: reading the template allows no member but "type", and the
// builder it returns adds a fresh component to every node built.
void RegisterViewParts(TemplateComponents& components) {
  const auto plain = [](auto make) {
    return [make](const JsonAt& at, TemplateResources&) -> ComponentBuilder {
      at.OnlyMembers({"type"});
      return [make](TemplateBuild& b, NodeHandle n) { make(b.scene, n); };
    };
  };
  components.Register("ChangeColor", plain([](Scene& s, NodeHandle n) { s.Add<ChangeColor>(n); }));
  components.Register("ChangeMaterial", plain([](Scene& s, NodeHandle n) { s.Add<ChangeMaterial>(n); }));
  components.Register("JSCModify", plain([](Scene& s, NodeHandle n) { s.Add<JSCModify>(n); }));
}

}  // namespace view::battle
