#pragma once
// What a unit's buff views ask of the unit's own view: whether its visual is
// there (the views wait for it), how high its bars stand (the row of views
// goes over them), and what a skin does to it (hides the visual and moves
// the hit point and bars, or hides the whole unit). The unit views answer
// it (view/battle/units/UnitBuffHost.h); a unit without one gets these
// defaults.

namespace HotFix_Common {

class BuffHost {
 public:
  virtual ~BuffHost() = default;
  // Whether the view's animation is there (the views wait for it).
  virtual bool HasAnimation() const { return true; }
  // The height of the unit's bars above its node.
  virtual float GetSliderY() const { return 1.0f; }
  virtual void HideAnimation() {}
  virtual void ShowAnimation() {}
  virtual void SetHitPointY(float /*y*/) {}
  virtual void UpdateSliderPosition(float /*y*/) {}
  virtual void Hide() {}
  virtual void Show() {}
};

}  // namespace HotFix_Common
