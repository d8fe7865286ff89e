#pragma once
// The one JSON reader for every input from outside (set-ups, operation
// scripts, map descriptions, scene files, tables, configurations, the
// configuration inside a replay).
//
// Strict RFC 8259 JSON, and beyond the grammar:
//  - no container nested deeper than a limit (64 by default), refused before
//    it is built: copying, comparing and writing a value recurse;
//  - no key twice in one object (a reader that lets the last one win reads
//    a different document than one that keeps the first);
//  - every integer exactly, as a 64-bit value: an integer token outside both
//    the signed and the unsigned 64-bit range is refused, never read through
//    a double.
// Numbers with a fraction or an exponent stay decimals; what a reader makes
// of them (a float column, an integer written "620.0") is its own rule.
//
// Errors say where: "at /players/0: duplicate key \"playerId\"", or, for
// text that is not JSON at all, "at byte 17: ...".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace strictjson {

inline constexpr int kMaxDepth = 64;

class Error : public std::runtime_error {
 public:
  enum class Kind {
    Syntax,        // not JSON
    TooDeep,       // nesting beyond the limit
    DuplicateKey,  // a key twice in one object
    IntegerRange,  // an integer no 64-bit integer holds
  };
  Error(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
  Kind kind() const noexcept { return m_kind; }

 private:
  Kind m_kind;
};

// What a strict read hands on, in document order, once the checks above have
// passed for it. A handler may throw to stop the read; its exception reaches
// the caller of Read unchanged.
class Handler {
 public:
  virtual ~Handler() = default;
  virtual void Null() = 0;
  virtual void Boolean(bool value) = 0;
  virtual void Integer(std::int64_t value) = 0;
  // Only for integers above the signed 64-bit range.
  virtual void Unsigned(std::uint64_t value) = 0;
  // A number with a fraction or an exponent: the nearest double and the
  // token as written.
  virtual void Decimal(double value, std::string_view token) = 0;
  virtual void String(const std::string& value) = 0;
  virtual void BeginObject() = 0;
  virtual void Key(const std::string& key) = 0;
  virtual void EndObject() = 0;
  virtual void BeginArray() = 0;
  virtual void EndArray() = 0;
};

// Reads `text` into `handler`; throws Error.
void Read(std::string_view text, Handler& handler, int maxDepth = kMaxDepth);

// The document as a value; throws Error.
nlohmann::json Parse(std::string_view text, int maxDepth = kMaxDepth);

// The text of each element of the array `text` holds, as written (for a
// reader that reads each element on its own and must see its numbers as
// written). `text` must have passed Read or Parse; anything but an array
// gives no elements.
std::vector<std::string_view> ArrayElements(std::string_view text);

}  // namespace strictjson
