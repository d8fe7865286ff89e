#include "view/battle/fog/FogGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace view::battle {
namespace {

// Cells and radii beyond these are far off any grid; keeping them here
// keeps every square of an offset inside 64 bits.
constexpr double kFar = 1 << 26;

long long ClampToFar(double v) {
  if (!(v == v)) return 0;
  return static_cast<long long>(std::clamp(v, -kFar, kFar));
}

// The colours' alpha as bytes: 0.7 of 255 is 178.5 in exact arithmetic and
// 178.49999 in float, so the seen cells take 178.
constexpr std::uint8_t kAlpha[3] = {255, 178, 0};

}  // namespace

bool FogGrid::Resize(int x, int y) {
  if (x <= 0 || y <= 0 || x > kMaxSide || y > kMaxSide || static_cast<long long>(x) * y > kMaxCells) return false;
  m_x = x;
  m_y = y;
  m_cells.assign(static_cast<std::size_t>(x) * static_cast<std::size_t>(y), NeverSeen);
  return true;
}

int FogGrid::toCell(float v, int side) const {
  // std::nearbyint rounds halves to even in the default rounding mode.
  const float q = v / m_unitScale;
  return static_cast<int>(ClampToFar(std::nearbyint(static_cast<double>(q)))) + side / 2;
}

void FogGrid::Fade() {
  for (std::uint8_t& c : m_cells)
    if (c == Visible) c = Seen;
}

void FogGrid::Reveal(float x, float z, float vision) {
  if (m_cells.empty()) return;
  const long long c = ClampToFar(std::trunc(static_cast<double>(vision / m_unitScale)));
  if (c <= 0) return;
  const long long cx = CellX(x), cy = CellY(z);
  // The square -c .. c - 1 around the cell, cut to the grid.
  const long long x0 = std::max(cx - c, 0LL), x1 = std::min(cx + c - 1, static_cast<long long>(m_x) - 1);
  const long long y0 = std::max(cy - c, 0LL), y1 = std::min(cy + c - 1, static_cast<long long>(m_y) - 1);
  // sqrt(d) < c is d < c * c for whole numbers.
  const long long limit = c * c;
  for (long long gy = y0; gy <= y1; ++gy) {
    const long long dy = gy - cy;
    std::uint8_t* row = m_cells.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(m_x);
    for (long long gx = x0; gx <= x1; ++gx) {
      const long long dx = gx - cx;
      if (dx * dx + dy * dy < limit) row[gx] = Visible;
    }
  }
}

void FogGrid::Paint(std::vector<std::uint8_t>& out) const {
  out.resize(m_cells.size() * 4);
  std::uint8_t* p = out.data();
  for (std::uint8_t c : m_cells) {
    p[0] = p[1] = p[2] = 0;
    p[3] = kAlpha[c];
    p += 4;
  }
}

}  // namespace view::battle
