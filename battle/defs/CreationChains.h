#pragma once
// The unit table's check of creation chains.
//
// A soldier, building or hero casts its first on-create skill while it is
// placed, and that skill may make units, which are placed in turn. A unit
// whose creation leads back to making a unit of its own id would create
// without end: nested in one call while its rule acts at once (the stack runs
// out), one more generation per hit otherwise. Such a table is refused when
// it loads, naming the row and the cell that start the chain; a table
// without such a chain loads as before, and no battle rule changes.

#include <map>

#include "battle/defs/TableError.h"
#include "battle/defs/UnitBase.h"

namespace HotFix_Common {

// units: the table by id; rows: the row index of each id in the file.
// Throws TableError at the first chain found, in row order.
void CheckCreationChains(const std::map<int, UnitBasePtr>& units, const std::map<int, int>& rows,
                         const TableWhere& file);

}  // namespace HotFix_Common
