#pragma once
// The fog's cells, without any drawing: X by Y cells of `unitScale` world
// units, index x + y * X, each never seen (0), seen before (1) or visible
// now (2). A refresh turns every visible cell into a seen one, then each
// revealer clears a disc of its vision around its cell.
//
// Guarded where a careless grid goes wrong: the size is bounded, a vision
// radius is cut to the part of its square that lies on the grid (an endless
// vision costs the grid, not an endless loop), and x and y are tested each
// against its own side, so a position past the right edge never lands in
// the next row.

#include <cstdint>
#include <vector>

namespace view::battle {

class FogGrid {
 public:
  enum Cell : std::uint8_t { NeverSeen = 0, Seen = 1, Visible = 2 };
  // At most this many cells a side, and this many in all.
  static constexpr int kMaxSide = 1024;
  static constexpr int kMaxCells = 256 * 1024;

  explicit FogGrid(float unitScale = 0.25f) : m_unitScale(unitScale > 0 ? unitScale : 0.25f) {}

  // False (and nothing changes) for a size that is not positive or too big.
  bool Resize(int x, int y);
  int X() const { return m_x; }
  int Y() const { return m_y; }
  float UnitScale() const { return m_unitScale; }
  bool Empty() const { return m_cells.empty(); }

  // x / unitScale to the nearest integer, halves to the even one, plus X / 2
  // (Y / 2 for z). Out-of-range positions give cells off the grid.
  int CellX(float x) const { return toCell(x, m_x); }
  int CellY(float z) const { return toCell(z, m_y); }
  bool Inside(int x, int y) const { return x >= 0 && x < m_x && y >= 0 && y < m_y; }
  Cell At(int x, int y) const { return Inside(x, y) ? static_cast<Cell>(m_cells[index(x, y)]) : NeverSeen; }
  // Whether the cell of a world point is visible now.
  bool VisibleAt(float x, float z) const { return At(CellX(x), CellY(z)) == Visible; }

  // Step 1 of a refresh: what was visible is now only seen.
  void Fade();
  // Step 2, per revealer: radius c = vision / unitScale cut to an integer;
  // the cells (cx + dx, cy + dy), dx and dy from -c to c - 1, closer to the
  // revealer's cell than c become visible.
  void Reveal(float x, float z, float vision);

  // The texture: one RGBA pixel per cell, rows by y: visible (0, 0, 0, 0),
  // seen (0, 0, 0, 178), never seen (0, 0, 0, 255). `out` is resized.
  void Paint(std::vector<std::uint8_t>& out) const;
  const std::vector<std::uint8_t>& Cells() const { return m_cells; }

 private:
  int toCell(float v, int side) const;
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_x);
  }

  float m_unitScale;
  int m_x = 0, m_y = 0;
  std::vector<std::uint8_t> m_cells;
};

}  // namespace view::battle
