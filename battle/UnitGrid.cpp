#include "battle/UnitGrid.h"

#include <algorithm>

#include "battle/Troop.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {
namespace {

constexpr std::size_t kMaxPlayers = 64;  // the owners' mask of a query is 64 bits

bool inside(std::int64_t v) { return v >= -UnitGrid::kHalfExtent && v < UnitGrid::kHalfExtent; }

// The cell range [lo, hi] along one axis that holds every value within
// reach of c; empty (lo > hi) when none of the grid does.
std::pair<int, int> cellRange(std::int64_t c, std::int64_t reach) {
  // Far centres are clamped: beyond 2^40 no cell is within any reach kept.
  c = std::clamp<std::int64_t>(c, -(std::int64_t{1} << 40), std::int64_t{1} << 40);
  const std::int64_t lo = (c - reach + UnitGrid::kHalfExtent) >> UnitGrid::kCellShift;
  const std::int64_t hi = (c + reach + UnitGrid::kHalfExtent) >> UnitGrid::kCellShift;
  return {static_cast<int>(std::max<std::int64_t>(lo, 0)), static_cast<int>(std::min<std::int64_t>(hi, UnitGrid::kSide - 1))};
}

}  // namespace

int UnitGrid::CellOf(const FixVector3& p) {
  if (!inside(p.x.m_rawValue) || !inside(p.z.m_rawValue) || !inside(p.y.m_rawValue)) return kOutside;
  const auto cx = static_cast<int>((p.x.m_rawValue + kHalfExtent) >> kCellShift);
  const auto cz = static_cast<int>((p.z.m_rawValue + kHalfExtent) >> kCellShift);
  return cz * kSide + cx;
}

void UnitGrid::Rebuild(const std::vector<Troop*>& troops) {
  m_active = false;
  if (++m_generation == 0) ++m_generation;  // 0 marks "never indexed"
  m_cells.resize(kOutside + 1);
  for (auto& cell : m_cells) cell.clear();
  m_players.clear();
  m_count = 0;
  m_widest = Fix64::Zero;
  m_troopOwners.clear();
  for (const Troop* t : troops) {
    std::uint64_t owners = 0;
    for (const Player* p : t->m_listPlayer) {
      if (m_players.size() < kMaxPlayers) owners |= std::uint64_t{1} << m_players.size();
      m_players.push_back({p, t, 0});
    }
    m_troopOwners.emplace_back(t, owners);
  }
  if (m_players.size() > kMaxPlayers) return;
  m_active = true;
  for (std::size_t i = 0; i < m_players.size() && m_active; ++i)
    for (BattleUnitObject* unit : m_players[i].player->m_listUnits) {
      if (unit->m_gridEntry.generation == m_generation) {
        // In two lists (or twice in one): the walk meets it twice, which a
        // cell cannot say.
        m_active = false;
        break;
      }
      insert(unit, (std::uint64_t{i} << kOrdinalShift) | m_players[i].next++);
    }
}

void UnitGrid::noteWidth(const BattleUnitObject& unit) {
  if (unit.m_unitBase) m_widest = Fix64::Max(m_widest, Fix64::Abs(unit.m_unitBase->m_unitWidth));
}

void UnitGrid::insert(BattleUnitObject* unit, std::uint64_t order) {
  // A unit without a definition raises its error in the queries' filters:
  // it is met by every query, as in the walk.
  const int cell = unit->m_unitBase ? CellOf(unit->m_fixv3LogicPosition) : kOutside;
  auto& list = m_cells[static_cast<std::size_t>(cell)];
  unit->m_gridEntry = {m_generation, cell, static_cast<std::uint32_t>(list.size()), order};
  list.push_back({order, unit});
  noteWidth(*unit);
  ++m_count;
}

void UnitGrid::erase(BattleUnitObject* unit) {
  UnitGridEntry& e = unit->m_gridEntry;
  auto& list = m_cells[static_cast<std::size_t>(e.cell)];
  const Item last = list.back();
  list[e.slot] = last;
  last.unit->m_gridEntry.slot = e.slot;
  list.pop_back();
  e.generation = 0;
  --m_count;
}

void UnitGrid::Added(const Player* owner, BattleUnitObject* unit) {
  if (!m_active) return;
  const auto slot = std::find_if(m_players.begin(), m_players.end(), [&](const PlayerSlot& s) { return s.player == owner; });
  if (slot == m_players.end() || unit->m_gridEntry.generation == m_generation) {
    // A list the grid does not know, or a unit now in two lists.
    m_active = false;
    return;
  }
  const auto ordinal = static_cast<std::uint64_t>(slot - m_players.begin());
  insert(unit, (ordinal << kOrdinalShift) | slot->next++);
}

void UnitGrid::Removed(const Player* owner, BattleUnitObject* unit) {
  if (!m_active) return;
  const std::size_t ordinal = unit->m_gridEntry.order >> kOrdinalShift;
  if (unit->m_gridEntry.generation != m_generation || m_players[ordinal].player != owner) {
    m_active = false;
    return;
  }
  erase(unit);
}

void UnitGrid::Moved(BattleUnitObject* unit) {
  if (!m_active || unit->m_gridEntry.generation != m_generation || !unit->m_unitBase) return;
  const int cell = CellOf(unit->m_fixv3LogicPosition);
  if (cell == unit->m_gridEntry.cell) return;
  const std::uint64_t order = unit->m_gridEntry.order;
  erase(unit);
  insert(unit, order);
}

std::uint64_t UnitGrid::ownersOf(const std::vector<Troop*>& troops) const {
  std::uint64_t owners = 0;
  for (const Troop* t : troops)
    for (const auto& [troop, mask] : m_troopOwners)
      if (troop == t) owners |= mask;
  return owners;
}

UnitGrid::Span UnitGrid::cellsWithin(const FixVector3& center, Fix64 reach) {
  // Two units more than asked: a root taken in Fix64 may fall short of an
  // axis distance by a few raw units.
  const std::int64_t r = std::clamp<std::int64_t>(reach.m_rawValue, 0, std::int64_t{1} << 21) + 2 * Fix64::ONE;
  const auto [x0, x1] = cellRange(center.x.m_rawValue, r);
  const auto [z0, z1] = cellRange(center.z.m_rawValue, r);
  return {x0, x1, z0, z1};
}

}  // namespace HotFix_Common
