/*
 * Reads typed values from JSON cells and reports a mismatch as a TableError at the cell's place.
 * Lists and objects may also arrive as text holding JSON, which is parsed again up to a fixed
 * number of layers. Numbers are range checked before they are narrowed, so none is clamped or
 * wrapped.
 */
#include "battle/defs/JsonCells.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "json/StrictJson.h"

namespace HotFix_Common {
namespace {

// Parses a cell's text as JSON one layer down. The caller's where is changed on purpose: the
// raised depth stays in it for the cells read below.
Json parseAgain(const Json& cell, TableWhere& where) {
  if (!cell.is_string()) throw TableError(where, "expected a nested list, found " + JsonCells::KindName(cell));
  if (cell.get_ref<const std::string&>().empty()) throw TableError(where, "empty, where a nested list is needed");
  // Raised before the comparison, so exactly kMaxTextDepth layers pass and the next one throws.
  if (++where.textDepth > JsonCells::kMaxTextDepth)
    throw TableError(where, "JSON text nested in strings more than " + std::to_string(JsonCells::kMaxTextDepth) +
                                " times");
  return JsonCells::Parse(cell.get_ref<const std::string&>(), where);
}

}  // namespace

Json JsonCells::Parse(std::string_view text, const TableWhere& where) {
  try {
    // Parser errors are translated here, so callers have one exception type to handle, with the
    // place included.
    return strictjson::Parse(text, kMaxJsonDepth);
  } catch (const strictjson::Error& e) {
    if (e.kind() == strictjson::Error::Kind::TooDeep)
      throw TableError(where, "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    throw TableError(where, std::string("not valid JSON (") + e.what() + ")");
  }
}

std::string JsonCells::KindName(const Json& cell) {
  switch (cell.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a decimal";
    default: return "a binary value";
  }
}

// A string comes back without quotes, anything else as its JSON text: "a" gives a, and null gives
// the word null.
std::string JsonCells::ElementText(const Json& cell) {
  if (cell.is_string()) return cell.get<std::string>();
  return cell.dump();
}

// Only null and the empty string count; an empty array or a 0 does not.
bool JsonCells::IsEmpty(const Json& cell) {
  return cell.is_null() || (cell.is_string() && cell.get_ref<const std::string&>().empty());
}

Json JsonCells::NestedArray(const Json& cell, TableWhere& where) {
  // A real array is returned as a copy and leaves the text depth alone.
  if (cell.is_array()) return cell;
  Json parsed = parseAgain(cell, where);
  // One call unwraps one layer: text that parses to another string is refused here, not parsed
  // further.
  if (!parsed.is_array()) throw TableError(where, "nested text is " + KindName(parsed) + ", not an array");
  return parsed;
}

Json JsonCells::NestedObject(const Json& cell, TableWhere& where) {
  if (cell.is_object()) return cell;
  Json parsed = parseAgain(cell, where);
  if (!parsed.is_object()) throw TableError(where, "nested text is " + KindName(parsed) + ", not an object");
  return parsed;
}

const Json& JsonCells::Array(const Json& cell, const TableWhere& where) {
  if (!cell.is_array()) throw TableError(where, "expected an array, found " + KindName(cell));
  return cell;
}

// Returns a reference into the given array, so the array must outlive its use.
const Json& JsonCells::At(const Json& array, std::size_t index, const TableWhere& where) {
  Array(array, where);
  if (index >= array.size())
    throw TableError(where.at(index), "missing: the list has " + std::to_string(array.size()) + " cells");
  return array[index];
}

int JsonCells::Int(const Json& cell, const TableWhere& where) {
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // int64 range would wrap in the signed branch. 3000000000 is above 2147483647 and throws.
  if (cell.is_number_unsigned()) {
    const auto v = cell.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      throw TableError(where, "integer out of range");
    return static_cast<int>(v);
  }
  if (cell.is_number_integer()) {
    const auto v = cell.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      throw TableError(where, "integer out of range");
    return static_cast<int>(v);
  }
  if (cell.is_number_float()) {
    // The reader's integer conversion of a decimal: whole values only.
    const double d = cell.get<double>();
    // A whole decimal is accepted: 3.0 gives 3, while 3.5 throws. Infinity and NaN skip this test
    // and get the range error below.
    if (std::isfinite(d) && d != std::trunc(d))
      throw TableError(where, "expected an integer, found the decimal " + cell.dump() + ", which has a fraction");
    if (!std::isfinite(d) || d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
      throw TableError(where, "integer out of range");
    // The range test has to come first, since casting a double that does not fit an int is
    // undefined behaviour.
    return static_cast<int>(d);
  }
  throw TableError(where, "expected an integer, found " + KindName(cell));
}

float JsonCells::Float(const Json& cell, const TableWhere& where) {
  if (!cell.is_number()) throw TableError(where, "expected a number, found " + KindName(cell));
  const double d = cell.get<double>();
  // Compared as a double, before narrowing: 1e39 is a valid double but exceeds FLT_MAX and throws.
  // Values in range may still lose precision in the cast.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) throw TableError(where, "number out of range");
  return static_cast<float>(d);
}

std::string JsonCells::Text(const Json& cell, const TableWhere& where) {
  if (cell.is_string()) return cell.get<std::string>();
  // Numbers and booleans are accepted as their JSON text, so 12 gives "12"; null, arrays and
  // objects throw.
  if (cell.is_number() || cell.is_boolean()) return cell.dump();
  throw TableError(where, "expected text, found " + KindName(cell));
}

bool JsonCells::Bool(const Json& cell, const TableWhere& where) {
  // No conversion from other kinds: 1 and "true" are both refused.
  if (!cell.is_boolean()) throw TableError(where, "expected true or false, found " + KindName(cell));
  return cell.get<bool>();
}

float JsonCells::FloatFromText(const Json& cell, const TableWhere& where) {
  if (cell.is_number()) return Float(cell, where);
  if (cell.is_string()) {
    // Through double, as every decimal of the tables.
    const std::string& s = cell.get_ref<const std::string&>();
    // from_chars: independent of the C locale, and correctly rounded.
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "1.5x" yields 1.5 but is refused. It also accepts "inf" and "nan", which the isfinite test
    // rejects.
    if (!s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(d) &&
        std::fabs(d) <= static_cast<double>(FLT_MAX))
      return static_cast<float>(d);
    throw TableError(where, "\"" + s + "\" is not a number");
  }
  throw TableError(where, "expected a number, found " + KindName(cell));
}

int JsonCells::IntFromText(const Json& cell, const TableWhere& where) {
  // Numbers follow Int's rules and text is stricter: the number 3.0 gives 3, but the text "3.0"
  // fails below because parsing stops at the dot.
  if (cell.is_number()) return Int(cell, where);
  if (cell.is_string()) {
    const std::string& s = cell.get_ref<const std::string&>();
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Text beyond the 32-bit range, such as "2147483648", sets ec and ends in the same error as
    // text that is no number.
    if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return v;
    throw TableError(where, "\"" + s + "\" is not an integer");
  }
  throw TableError(where, "expected an integer, found " + KindName(cell));
}

}  // namespace HotFix_Common
