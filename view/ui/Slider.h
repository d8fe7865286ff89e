#pragma once
// A horizontal slider (left to right). Its fill node's rectangle spans from
// the left to the value (its anchorMax.x is the normalised value), its
// handle node sits at the value. Dragging or pressing sets the value while
// interactable; bars are sliders that code alone moves.

#include <functional>
#include <vector>

#include "view/scene/Component.h"
#include "view/ui/PointerEvents.h"

namespace view {

class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  NodeHandle fill;    // a child rectangle, stretched vertically
  NodeHandle handle;  // optional

  float Value() const { return m_value; }
  float NormalizedValue() const;
  // Clamps, updates the fill and handle, and tells the listeners of a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void AddListener(std::function<void(float)> listener) { m_listeners.push_back(std::move(listener)); }

  void OnPointerDown(const PointerEvent& e) override { fromPointer(e); }
  void OnDrag(const PointerEvent& e) override { fromPointer(e); }
  bool UseDragThreshold() const override { return false; }

 protected:
  void OnStart() override { SetValueWithoutNotify(m_value); }

 private:
  void fromPointer(const PointerEvent& e);
  void apply(float value, bool notify);

  float m_value = 1;
  std::vector<std::function<void(float)>> m_listeners;
};

}  // namespace view
