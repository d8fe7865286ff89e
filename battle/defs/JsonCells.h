#pragma once
// Reading the cells of the definition tables.
//
// The tables are JSON arrays read by position. A nested column holds a list
// either as a JSON array or as a string with the array's JSON text; both are
// accepted wherever a nested list is read. Every reader names the cell it
// failed on (TableError).
//
// Numbers: an integer column holds a JSON integer in the 32-bit range, or a
// decimal without a fraction ("620.0"), as the reader's integer conversion
// takes it; a decimal with a fraction is refused. A decimal column takes a JSON number as the nearest double, narrowed to float:
// all clients must read the same float from the same text, and parsing the
// text straight to float differs from that for some cells (the text
// "0.9999999701976776" is 1.0 this way, 0.99999994 the other way).

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/defs/TableError.h"

namespace HotFix_Common {

using Json = nlohmann::json;

class JsonCells {
 public:
  // Brackets deeper than this in one text are refused before parsing.
  static constexpr int kMaxJsonDepth = 64;
  // Text parsed again out of a string, again and again, at most this often.
  static constexpr int kMaxTextDepth = 8;

  // Parses any JSON value out of text (depth-limited).
  static Json Parse(std::string_view text, const TableWhere& where);

  // The element's text as the tables take it: a string's content, any other
  // value's JSON text.
  static std::string ElementText(const Json& cell);
  // True for a missing value: null or the empty string.
  static bool IsEmpty(const Json& cell);

  // A nested list: the cell itself when it is an array, else the cell's text
  // parsed again, which must give an array. Re-parsing counts in where.
  static Json NestedArray(const Json& cell, TableWhere& where);
  // A nested object (skins, view settings): the cell itself when it is an
  // object, else its text parsed again, which must give an object.
  static Json NestedObject(const Json& cell, TableWhere& where);

  // Element index of an array; TableError when the array is too short.
  static const Json& At(const Json& array, std::size_t index, const TableWhere& where);
  // An array (a row, a record); TableError for anything else.
  static const Json& Array(const Json& cell, const TableWhere& where);

  static int Int(const Json& cell, const TableWhere& where);
  static float Float(const Json& cell, const TableWhere& where);
  // Text column: a string's content, a number's or flag's JSON text.
  static std::string Text(const Json& cell, const TableWhere& where);
  // A JSON boolean.
  static bool Bool(const Json& cell, const TableWhere& where);

  // Shorthands on element i of an array.
  static int IntAt(const Json& array, std::size_t i, const TableWhere& where) {
    return Int(At(array, i, where), where.at(i));
  }
  static float FloatAt(const Json& array, std::size_t i, const TableWhere& where) {
    return Float(At(array, i, where), where.at(i));
  }
  static std::string TextAt(const Json& array, std::size_t i, const TableWhere& where) {
    return Text(At(array, i, where), where.at(i));
  }

  // A number's text as a float (values of skin and view-setting objects are
  // "parsed from the value's text"): a number, or a string holding one.
  static float FloatFromText(const Json& cell, const TableWhere& where);
  static int IntFromText(const Json& cell, const TableWhere& where);

  // "a string", "an array" ...: for messages.
  static std::string KindName(const Json& cell);
};

}  // namespace HotFix_Common
