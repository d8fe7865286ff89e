#pragma once
// Floating texts, image tips and floating animations over the battle: fire
// and forget. Headless they show nothing.

#include <string>

#include "battle/scene/Scene.h"

namespace HotFix_Common {

class FloatTextUtils {
 public:
  virtual ~FloatTextUtils() = default;
  // Drops every floating text (GameData::Clear).
  virtual void Clear() {}
  // Floats the image tip "Tips_" + path, one tip at a time.
  virtual void ShowImageTips(const std::string& /*path*/) {}
  // Flies a number from a pooled instance of the text template `style` (a
  // unit view's hit-point text: "FloatText1" healing, "FloatTextDamage" loss).
  virtual void Show(const std::string& /*style*/, int /*value*/, Vector3f /*position*/) {}
  // Flies a free text once, in a colour (r, g, b, a in 0..1).
  virtual void ShowText(const std::string& /*text*/, Vector3f /*position*/, float /*r*/, float /*g*/, float /*b*/,
                        float /*a*/) {}
};

class FloatAnimationUtils {
 public:
  virtual ~FloatAnimationUtils() = default;
  virtual void Clear() {}
  virtual void Show(const std::string& /*name*/, SceneObjectHandle /*transform*/) {}
  virtual void Show(const std::string& /*name*/, const std::string& /*skin*/, SceneObjectHandle /*transform*/) {}
};

}  // namespace HotFix_Common
