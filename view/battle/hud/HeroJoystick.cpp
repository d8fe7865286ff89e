/*
 * Merges the on-screen stick and the keyboard into one direction. OnKey keeps the set of steering
 * keys now down, and Update, once a frame, picks the stick or the keys and passes on only what
 * differs from the last direction sent.
 */
#include "view/battle/hud/HeroJoystick.h"

#include "view/ui/Joystick.h"

namespace view::battle {
namespace {

bool Held(const std::set<std::string>& keys, const char* a, const char* b) { return keys.count(a) || keys.count(b); }

}  // namespace

void HeroJoystick::SetDynamic() {
  if (auto* stick = m_scene->Alive(m_stick) ? m_scene->Get<Joystick>(m_stick) : nullptr) stick->dynamic = true;
}

void HeroJoystick::OnKey(const InputEvent& event) {
  if (event.kind != InputKind::KeyDown && event.kind != InputKind::KeyUp) return;
  const std::string key = event.key;
  static const std::set<std::string> kSteering = {"W", "A", "S", "D", "Up", "Down", "Left", "Right"};
  if (!kSteering.count(key)) return;
  if (event.kind == InputKind::KeyDown)
    m_keys.insert(key);
  else
    m_keys.erase(key);
}

// Opposite keys cancel: A with D gives x 0. W with D gives (1, 1), which is not scaled to unit
// length here.
Vec2 HeroJoystick::KeyDirection() const {
  const float x = (Held(m_keys, "D", "Right") ? 1.0f : 0.0f) - (Held(m_keys, "A", "Left") ? 1.0f : 0.0f);
  const float y = (Held(m_keys, "W", "Up") ? 1.0f : 0.0f) - (Held(m_keys, "S", "Down") ? 1.0f : 0.0f);
  return {x, y};
}

bool HeroJoystick::DraggedWithOneTouch() const {
  const auto* stick = m_scene->Alive(m_stick) ? m_scene->Get<Joystick>(m_stick) : nullptr;
  return stick && stick->Dragging();
}

void HeroJoystick::Update() {
  const auto* stick = m_scene->Alive(m_stick) ? m_scene->Get<Joystick>(m_stick) : nullptr;
  // The stick while it is held, else the keys.
  const Vec2 direction = stick && stick->Dragging() ? stick->Direction() : KeyDirection();
  // Letting go is a change too, so a single (0, 0) goes out and stops the hero.
  if (direction.x == m_sent.x && direction.y == m_sent.y) return;
  m_sent = direction;
  if (onValueChanged) onValueChanged(direction.x, direction.y);
}

}  // namespace view::battle
