#pragma once
// Reading the cells of the computer players' tables.
//
// These tables were written by hand over years and are looser than the
// definition tables: an integer cell may hold a JSON number or the number's
// text, a nested list may be a JSON array or the array's text, and a list
// cell may be left as "" for "none". Every reader still refuses what it
// cannot use, naming the file, row and cell (TableError), so that a battle
// never starts on a half-read table.

#include <string>
#include <string_view>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class AITableCells {
 public:
  // A JSON integer in the 32-bit range, or text holding one ("601", "-1").
  static int Int(const Json& cell, const TableWhere& where);
  static int IntAt(const Json& array, std::size_t i, const TableWhere& where) {
    return Int(JsonCells::At(array, i, where), where.at(i));
  }

  // A number, or text holding one, read as a float and converted to Fix64
  // (the tables' bounds are floats; every client converts them alike).
  static Fix64 FixFromFloat(const Json& cell, const TableWhere& where);
  static Fix64 FixFromFloatAt(const Json& array, std::size_t i, const TableWhere& where) {
    return FixFromFloat(JsonCells::At(array, i, where), where.at(i));
  }

  // A list: the cell itself when it is an array, the empty list for "" (or
  // null), else the cell's text parsed again, which must give an array.
  static Json List(const Json& cell, TableWhere& where);
  static Json ListAt(const Json& array, std::size_t i, const TableWhere& where) {
    TableWhere w = where.at(i);
    return List(JsonCells::At(array, i, where), w);
  }

  // An object key of the nested tables: decimal text of a 32-bit integer.
  static int Key(std::string_view key, const TableWhere& where);
};

}  // namespace HotFix_Common
