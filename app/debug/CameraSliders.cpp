/*
 * Ties a slider to one value of the camera or of the map size. The base class runs both
 * directions: OnUpdate fetches the starting value through Read, and the listener from OnStart
 * sends later moves to Write. Once a Read has succeeded, changes made to the value elsewhere no
 * longer reach the slider.
 */
#include "app/debug/CameraSliders.h"

#include "app/debug/DebugFormat.h"
#include "battle/GameData.h"
#include "view/scene/Camera.h"
#include "view/scene/FollowCamera.h"
#include "view/scene/Scene.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"

namespace app {

using HotFix_Common::Fix64;
using HotFix_Common::GameData;

void DebugCameraSlider::OnStart() {
  if (!slider) return;
  // The listener captures this component, so the slider must not call it after the component is
  // gone.
  slider->AddListener([this](float value) {
    Write(value);
    show(value);
  });
}

// Until the value is known the slider waits (the map size comes with the
// level); then it takes the value once, and from then on only writes.
void DebugCameraSlider::OnUpdate(float) {
  if (m_read || !slider) return;
  float value = 0;
  if (!Read(value)) return;
  m_read = true;
  // A set that notified would run the listener and write the value straight back, which for the
  // map size means a simulation value passed through float.
  slider->SetValueWithoutNotify(value);
  show(slider->Value());
}

void DebugCameraSlider::show(float value) {
  // Kept even without a text node, so Label() still answers.
  m_shown = Caption() + debugtext::Number(value);
  if (text) text->SetText(m_shown);
}

bool DebugCameraFieldOfView::Read(float& value) const {
  const auto* c = GetScene().Get<view::Camera>(camera);
  // A false return leaves m_read unset, and the next update tries again.
  if (!c) return false;
  value = c->fieldOfView;
  return true;
}
void DebugCameraFieldOfView::Write(float value) {
  if (auto* c = GetScene().Get<view::Camera>(camera)) c->fieldOfView = value;
}

bool DebugCameraPositionY::Read(float& value) const {
  const auto* f = GetScene().Get<view::FollowCamera>(camera);
  if (!f) return false;
  value = f->offset.y;
  return true;
}
void DebugCameraPositionY::Write(float value) {
  if (auto* f = GetScene().Get<view::FollowCamera>(camera)) f->offset.y = value;
}

bool DebugCameraRotateX::Read(float& value) const {
  if (!GetScene().Alive(camera)) return false;
  value = GetScene().LocalEulerAngles(camera).x;
  return true;
}
void DebugCameraRotateX::Write(float value) {
  view::Scene& scene = GetScene();
  if (!scene.Alive(camera)) return;
  // The other two angles are read back first so that only the pitch changes.
  const view::Vec3 e = scene.LocalEulerAngles(camera);
  scene.SetLocalEulerAngles(camera, {value, e.y, e.z});
}

namespace {
// One non-zero axis is enough: 0 by 30 counts as known, 0 by 0 does not.
bool MapSizeKnown() { return GameData::g_v2MapSize.x != Fix64::Zero || GameData::g_v2MapSize.y != Fix64::Zero; }
}  // namespace

bool DebugCameraViewHeight::Read(float& value) const {
  if (!MapSizeKnown()) return false;
  value = static_cast<float>(GameData::g_v2MapSize.y);
  return true;
}
void DebugCameraViewHeight::Write(float value) { GameData::g_v2MapSize.y = Fix64(value); }

bool DebugCameraViewWidth::Read(float& value) const {
  if (!MapSizeKnown()) return false;
  value = static_cast<float>(GameData::g_v2MapSize.x);
  return true;
}
void DebugCameraViewWidth::Write(float value) { GameData::g_v2MapSize.x = Fix64(value); }

}  // namespace app
