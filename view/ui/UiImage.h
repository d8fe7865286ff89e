#pragma once
// A UI image (view::Image is the pixel store): a sprite stretched over the node's rectangle, or filled in part
// (a bar filled from one side, a clock sweep around the centre).

#include <cstdint>

#include "view/render/Textures.h"
#include "view/ui/Graphic.h"

namespace view {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the
// bottom, 1 from the top. Radial: the sweep starts at 0 bottom, 1 right,
// 2 top, 3 left.
using FillOrigin = int;

class UiImage : public Graphic {
 public:
  SpriteFrame sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;

  // The node's rectangle takes the sprite's size in pixels.
  void SetNativeSize();

  void Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const override;

 private:
  void emitRadial(const DrawContext& context, const DrawEntity& entity, float amount, std::vector<DrawItem>& out) const;
};

}  // namespace view
