#pragma once
// Which units stand near a point, without walking every unit: a uniform grid
// over the ground plane (x and z) whose answers come in the order the walk
// over troops, players and units meets them, because that order breaks the
// queries' ties.
//
// It is a cache, never battle state: the troop manager rebuilds it from the
// players' lists when a frame's update starts and stops it when the update
// ends; in between the players' AddUnit and RemoveUnit and the units'
// SetLogicPosition keep it in step. While it is stopped (between frames,
// where tests and tools may set positions directly) the queries walk the
// lists. Nothing of it enters the digest.
//
// The walk order: every player has an ordinal (troop by troop, in list
// order) and numbers its units in the order they join its list; a removal
// keeps the others' order, as erasing from the list does. A query that
// keeps the first of equal answers takes the smallest (answer, order), so it
// may visit the cells in any order.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;
class Troop;

// A unit's place in the grid; only the grid reads or writes it.
struct UnitGridEntry {
  std::uint32_t generation = 0;  // the rebuild it belongs to (0: none)
  std::int32_t cell = -1;
  std::uint32_t slot = 0;       // index in the cell's list
  std::uint64_t order = 0;      // player ordinal << 40 | number in the list
};

class UnitGrid {
 public:
  // 8 world units a cell, 16 by 16 cells about the origin: every bundled map
  // lies within 64 units of it. Units beyond (or far above or below the
  // ground) sit in one list that every query returns, so their distances are
  // still computed, with whatever error they raise, as the walk would.
  static constexpr int kCellShift = 15;
  static constexpr std::int64_t kHalfExtent = std::int64_t{1} << 18;
  static constexpr int kSide = static_cast<int>((2 * kHalfExtent) >> kCellShift);
  static constexpr int kOutside = kSide * kSide;
  // Below this many units the walk is as quick as the grid.
  static constexpr std::size_t kMinUnits = 16;

  // Indexes every unit of every player of `troops` and starts the grid.
  void Rebuild(const std::vector<Troop*>& troops);
  // Stops it (the queries walk again) until the next Rebuild.
  void Stop() { m_active = false; }
  // True while the grid answers and there are enough units to make it pay.
  bool Useful() const { return m_active && m_count >= kMinUnits; }

  void Added(const Player* owner, BattleUnitObject* unit);
  void Removed(const Player* owner, BattleUnitObject* unit);
  void Moved(BattleUnitObject* unit);

  // Calls visit(unit, order) for every unit of the players of `troops`
  // whose ground position may lie within `reach` of `center` along x and
  // along z, cell by cell in no particular order, then for every unit of
  // theirs outside the grid, in walk order (only those can raise an error,
  // and the walk raises the first one's). visit must not change the grid.
  template <class Visit>
  void VisitNear(const FixVector3& center, Fix64 reach, const std::vector<Troop*>& troops, Visit visit);
  // The widest unit indexed since the last Rebuild (0 when none is wider):
  // a query by edge distance widens its reach by it.
  Fix64 WidestUnit() const { return m_widest; }

  // The cell of a position: kOutside beyond the grid.
  static int CellOf(const FixVector3& position);

 private:
  struct Item {
    std::uint64_t order;
    BattleUnitObject* unit;
  };
  struct Span {
    int x0, x1, z0, z1;
  };
  std::uint64_t ownersOf(const std::vector<Troop*>& troops) const;
  static Span cellsWithin(const FixVector3& center, Fix64 reach);
  static bool owned(std::uint64_t owners, std::uint64_t order) { return (owners >> (order >> kOrdinalShift)) & 1; }
  static constexpr int kOrdinalShift = 40;

  struct PlayerSlot {
    const Player* player;
    const Troop* troop;
    std::uint64_t next;  // the number the next unit to join gets
  };
  void insert(BattleUnitObject* unit, std::uint64_t order);
  void erase(BattleUnitObject* unit);
  void noteWidth(const BattleUnitObject& unit);

  bool m_active = false;
  std::uint32_t m_generation = 0;
  std::size_t m_count = 0;
  Fix64 m_widest;
  std::vector<PlayerSlot> m_players;
  // Each troop's players as a mask of ordinals, in the troops' order.
  std::vector<std::pair<const Troop*, std::uint64_t>> m_troopOwners;
  // kSide * kSide cells, then the outside list.
  std::vector<std::vector<Item>> m_cells;
  std::vector<Item> m_outside;
};

template <class Visit>
void UnitGrid::VisitNear(const FixVector3& center, Fix64 reach, const std::vector<Troop*>& troops, Visit visit) {
  const std::uint64_t owners = ownersOf(troops);
  const Span s = cellsWithin(center, reach);
  for (int z = s.z0; z <= s.z1; ++z)
    for (int x = s.x0; x <= s.x1; ++x)
      for (const Item& item : m_cells[static_cast<std::size_t>(z * kSide + x)])
        if (owned(owners, item.order)) visit(item.unit, item.order);
  const auto& outside = m_cells[kOutside];
  if (outside.empty()) return;
  m_outside.assign(outside.begin(), outside.end());
  std::sort(m_outside.begin(), m_outside.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  for (const Item& item : m_outside)
    if (owned(owners, item.order)) visit(item.unit, item.order);
}

}  // namespace HotFix_Common
