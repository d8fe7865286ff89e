#pragma once
// Errors of the definition tables, and where in a table they were found.
//
// A table that cannot be read must not start a battle on half of it, and
// whoever fixes the data needs to know which cell is wrong. Every reader
// below is handed a TableWhere and raises TableError with it.

#include <string>
#include <string_view>

#include "fixedpoint/Errors.h"

namespace HotFix_Common {

// A position in a table: the file, the row (its index in the file's array,
// -1 for the file as a whole) and the path of the cell inside that row.
// The path lists indexes and keys from the row down, separated by "/":
// "25/0/12/1/5" is column 25 of the row, its element 0 (a skill row), that
// skill's column 12, its element 1 (a target rule), that rule's cell 5.
struct TableWhere {
  std::string file;
  int row = -1;
  std::string cell;
  // The row's id once its first column has been read (0: not known yet).
  int id = 0;
  // How many times text of this cell was parsed again as JSON; bounded, since
  // a string may hold text that holds a string that holds text ...
  int textDepth = 0;

  // The whole of a file.
  static TableWhere File(std::string_view file) {
    TableWhere w;
    w.file = std::string(file);
    return w;
  }

  TableWhere at(std::size_t index) const;
  TableWhere at(std::string_view key) const;
  TableWhere withId(int rowId) const;

  // "Json/basic_cards.json: row 3 (id 1201), cell 12/0/1"
  std::string ToString() const;
};

class TableError : public LockStep::SimError {
 public:
  TableError(TableWhere where, const std::string& problem);

  const TableWhere& where() const noexcept { return m_where; }
  const std::string& file() const noexcept { return m_where.file; }
  int row() const noexcept { return m_where.row; }
  const std::string& cell() const noexcept { return m_where.cell; }
  const std::string& problem() const noexcept { return m_problem; }

 private:
  TableWhere m_where;
  std::string m_problem;
};

}  // namespace HotFix_Common
