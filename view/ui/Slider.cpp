/*
 * Keeps a value within its limits and shows it through the anchors of the fill and handle. Setters
 * and pointer input all end in apply(), which notifies listeners only of a real change.
 */
#include "view/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"
#include "view/ui/UiRaycast.h"

namespace view {

float Slider::NormalizedValue() const {
  return maxValue > minValue ? (m_value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float value) { apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { apply(value, false); }

void Slider::apply(float value, bool notify) {
  // std::clamp needs its bounds in order, hence the min and max of the two limits.
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != m_value;
  m_value = v;
  // The visuals are refreshed even when the value is unchanged, so setting it again picks up new
  // limits.
  const float t = NormalizedValue();
  Scene& scene = GetScene();
  if (auto* rt = scene.Get<RectTransform>(fill)) {
    rt->anchorMin.x = 0;
    rt->anchorMax.x = t;
  }
  if (auto* rt = scene.Get<RectTransform>(handle)) rt->anchorMin.x = rt->anchorMax.x = t;
  if (notify && changed)
    for (std::size_t i = 0, n = m_listeners.size(); i < n && i < m_listeners.size(); ++i) {
      const auto listener = m_listeners[i];  // one may add listeners and move the list
      listener(m_value);
    }
}

void Slider::fromPointer(const PointerEvent& e) {
  if (!interactable) return;
  const UiRect* rect = GetScene().GetUiRect(Node());
  const auto local = ScreenToLocal(GetScene(), Node(), e.position, e.window);
  if (!rect || !local || rect->size.x <= 0) return;
  // Adding the pivot offset measures from the left edge: width 200, pivot 0.5 and local x 50 give
  // 150 / 200 = 0.75, or 7.5 on a 0 to 10 slider.
  const float t = std::clamp((local->x + rect->pivot.x * rect->size.x) / rect->size.x, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace view
