/*
 * Weighs the screen's shape against one threshold: 1920 by 1080 gives 1.7778, hence 1.
 */
#include "app/scene/CanvasFit.h"

namespace app {

float CanvasMatchWidthOrHeight(int width, int height) {
  if (height <= 0) return 0.0f;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  return ratio > 1.775f ? 1.0f : 0.0f;
}

}  // namespace app
