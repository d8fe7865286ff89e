#include "view/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"

namespace view {

void UiImage::SetNativeSize() {
  if (auto* rt = GetScene().Get<RectTransform>(Node())) {
    rt->sizeDelta = {sprite.width, sprite.height};
    rt->anchorMax = rt->anchorMin;
  }
}

namespace {

// A point of the rectangle in unit coordinates (0..1 each way, y up) as a
// local position and a texture coordinate.
struct Unit {
  Vec2 min, size;
  UvRect uv;
  Vec3 Position(Vec2 p) const { return {min.x + p.x * size.x, min.y + p.y * size.y, 0}; }
  Vec2 Uv(Vec2 p) const { return {Lerp(uv.u0, uv.u1, p.x), Lerp(uv.v1, uv.v0, p.y)}; }
};

void SetCorners(DrawItem& item, const Mat4& world, const Unit& unit, const Vec2 (&p)[4]) {
  for (int i = 0; i < 4; ++i) {
    item.quad.corner[i] = TransformPoint(world, unit.Position(p[i]));
    item.quad.uv[i] = unit.Uv(p[i]);
  }
}

// Where the ray from the centre at `degrees` leaves the unit square.
Vec2 OnSquare(float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

}  // namespace

void UiImage::Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const {
  if (!entity.rect) return;
  const float amount = type == ImageType::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0) return;
  if (type == ImageType::Filled && fillMethod == FillMethod::Radial360 && amount < 1) {
    emitRadial(context, entity, amount, out);
    return;
  }
  // Simple, or a side fill: the filled part of the unit square.
  Vec2 lo{0, 0}, hi{1, 1};
  if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == 1) lo.x = 1 - amount; else hi.x = amount;
  } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 1) lo.y = 1 - amount; else hi.y = amount;
  }
  const Unit unit{RectMin(*entity.rect), entity.rect->size, sprite.uv};
  DrawItem& item = NewItem(context, entity, out);
  item.texture = sprite.page;
  item.colour = colour;
  SetCorners(item, entity.world, unit, {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
}

// A clock sweep: per quarter turn one quad from the centre (centre, start
// edge point, the quarter's corner, end edge point), or a triangle (the
// last corner repeated) where the sweep ends before the corner.
void UiImage::emitRadial(const DrawContext& context, const DrawEntity& entity, float amount,
                       std::vector<DrawItem>& out) const {
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float sign = fillClockwise ? -1.0f : 1.0f;
  const Unit unit{RectMin(*entity.rect), entity.rect->size, sprite.uv};
  const float sweep = amount * 360.0f;
  for (int q = 0; q < 4; ++q) {
    const float from = q * 90.0f;
    if (sweep <= from) break;
    const float to = std::min(sweep, from + 90.0f);
    const Vec2 centre{0.5f, 0.5f};
    const Vec2 a = OnSquare(start + sign * from);
    const Vec2 b = OnSquare(start + sign * to);
    const Vec2 corner = to - from > 45.0f ? OnSquare(start + sign * (from + 45.0f)) : b;
    DrawItem& item = NewItem(context, entity, out);
    item.texture = sprite.page;
    item.colour = colour;
    SetCorners(item, entity.world, unit, {centre, a, corner, b});
  }
}

}  // namespace view
