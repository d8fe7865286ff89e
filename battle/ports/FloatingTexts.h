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
};

class FloatAnimationUtils {
 public:
  virtual ~FloatAnimationUtils() = default;
  virtual void Clear() {}
  virtual void Show(const std::string& /*name*/, SceneObjectHandle /*transform*/) {}
  virtual void Show(const std::string& /*name*/, const std::string& /*skin*/, SceneObjectHandle /*transform*/) {}
};

}  // namespace HotFix_Common
