/*
 * Builds cell positions and the error text made from them. Each step down returns an extended
 * copy, so one parent position can serve all its sibling cells.
 */
#include "battle/defs/TableError.h"

#include <utility>

namespace HotFix_Common {

TableWhere TableWhere::at(std::size_t index) const {
  TableWhere w = *this;
  // No separator before the first part: from an empty path, 25 and then 0 give "25/0".
  if (!w.cell.empty()) w.cell += '/';
  w.cell += std::to_string(index);
  return w;
}

TableWhere TableWhere::at(std::string_view key) const {
  TableWhere w = *this;
  if (!w.cell.empty()) w.cell += '/';
  w.cell += '"';
  w.cell += key;
  w.cell += '"';
  return w;
}

TableWhere TableWhere::withId(int rowId) const {
  TableWhere w = *this;
  w.id = rowId;
  return w;
}

std::string TableWhere::ToString() const {
  std::string s = file.empty() ? std::string("<text>") : file;
  if (row >= 0) {
    s += ": row " + std::to_string(row);
    if (id != 0) s += " (id " + std::to_string(id) + ")";
  }
  if (!cell.empty()) s += (row >= 0 ? ", cell " : ": cell ") + cell;
  return s;
}

// The base class is initialised first, so the message is built before where is moved into the
// member.
TableError::TableError(TableWhere where, const std::string& problem)
    : LockStep::SimError(where.ToString() + ": " + problem), m_where(std::move(where)), m_problem(problem) {}

}  // namespace HotFix_Common
