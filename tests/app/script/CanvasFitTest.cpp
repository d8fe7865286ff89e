/*
 * Checks the canvas weight for given screen sizes: 1 from 1776x1000 upwards in width, 0 at
 * 1775x1000 and narrower, and 0 for a height of zero.
 */
#include "app/scene/CanvasFit.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CanvasFit, WideScreensScaleByHeightTheRestByWidth) {
  struct Case {
    int width, height;
    float weight;
  };
  for (const Case c : {Case{2340, 1080, 1.0f}, Case{1920, 1080, 1.0f}, Case{1775, 1000, 0.0f},
                       Case{1024, 768, 0.0f}, Case{1776, 1000, 1.0f}, Case{1080, 2340, 0.0f}, Case{800, 0, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(CanvasMatchWidthOrHeight(c.width, c.height), c.weight);
  }
}

}  // namespace
}  // namespace app
