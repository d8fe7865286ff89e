/*
 * Strict JSON reading as a chain of events: nlohmann's SAX parser calls Filter, which applies the
 * extra rules and passes each accepted event to a Handler. Parse uses Builder as that handler and
 * gets a value tree, while Read serves any other handler. Filter keeps one Level for each open
 * container, and both the depth check and the path in error messages come from that stack. Every
 * refusal is thrown as an Error from inside a callback. ArrayElements works apart from this chain
 * and scans the raw text.
 */
#include "json/StrictJson.h"

#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace strictjson {
namespace {

using Json = nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string withoutTag(std::string message) {
  // Text without the tag, or with no closing "] ", is returned as it came.
  if (!message.empty() && message.front() == '[') {
    const auto close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  return message;
}

// Judges by spelling, not by value: "620" is an integer token, "620.0" and "1e3" are not.
bool integerToken(std::string_view token) { return token.find_first_of(".eE") == std::string_view::npos; }

// Checks what the grammar allows but we refuse, keeps the path for messages,
// and hands every event on.
class Filter final : public nlohmann::json_sax<Json> {
 public:
  Filter(Handler& handler, int maxDepth) : m_handler(handler), m_maxDepth(maxDepth) {}

  bool null() override { return scalar([&] { m_handler.Null(); }); }
  bool boolean(bool v) override { return scalar([&] { m_handler.Boolean(v); }); }
  bool number_integer(number_integer_t v) override { return scalar([&] { m_handler.Integer(v); }); }
  bool number_unsigned(number_unsigned_t v) override {
    // The parser reports non-negative integers as unsigned. Those that fit the signed range go on
    // as Integer, so a handler sees 5 and -5 through the same call.
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return scalar([&] { m_handler.Integer(static_cast<std::int64_t>(v)); });
    return scalar([&] { m_handler.Unsigned(v); });
  }
  bool number_float(number_float_t v, const string_t& token) override {
    // The lexer gives an integer token as a double only when no 64-bit
    // integer holds it.
    if (integerToken(token)) fail(Error::Kind::IntegerRange, "integer " + token + " is out of the 64-bit range");
    return scalar([&] { m_handler.Decimal(v, token); });
  }
  bool string(string_t& v) override { return scalar([&] { m_handler.String(v); }); }
  bool binary(binary_t&) override { fail(Error::Kind::Syntax, "binary values are not JSON"); }

  bool start_object(std::size_t) override {
    // The depth check in open comes first, so the handler never hears of a container that is
    // refused.
    open(false);
    m_handler.BeginObject();
    return true;
  }
  bool key(string_t& k) override {
    Level& top = m_levels.back();
    // The test runs before top.key changes, so on a duplicate the path still ends in the previous
    // key. fail cuts that last part off: in {"a":{"b":1,"b":2}} the path "/a/b" becomes "/a".
    if (!top.keys.insert(k).second) fail(Error::Kind::DuplicateKey, "duplicate key \"" + k + "\"");
    top.key = k;
    m_handler.Key(k);
    return true;
  }
  bool end_object() override {
    close();
    m_handler.EndObject();
    return true;
  }
  bool start_array(std::size_t) override {
    open(true);
    m_handler.BeginArray();
    return true;
  }
  bool end_array() override {
    close();
    m_handler.EndArray();
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    throw Error(Error::Kind::Syntax, "at byte " + std::to_string(position) + ": " + withoutTag(ex.what()));
  }

 private:
  struct Level {
    bool isArray = false;
    std::size_t next = 0;  // arrays: index of the next element
    std::string key;       // objects: the key being read
    std::set<std::string> keys;
  };

  template <class F>
  bool scalar(F&& hand) {
    // The index moves on only after the value is handed over, so a path built before that names
    // the current element and not the next one.
    hand();
    advance();
    return true;
  }

  void open(bool isArray) {
    // The levels already open are counted before the new one is added. With a limit of 64, the
    // 64th nested container is accepted and the 65th refused.
    if (static_cast<int>(m_levels.size()) >= m_maxDepth)
      fail(Error::Kind::TooDeep, "nested deeper than " + std::to_string(m_maxDepth) + " levels");
    Level level;
    level.isArray = isArray;
    m_levels.push_back(std::move(level));
  }

  void close() {
    // The pop must come first: advance then counts the finished container as one element of its
    // parent. The other way round, it would count on the level about to be dropped.
    m_levels.pop_back();
    advance();
  }

  // A value of the container on top is complete.
  void advance() {
    // Objects need no count, since key() names each member.
    if (!m_levels.empty() && m_levels.back().isArray) ++m_levels.back().next;
  }

  // "/players/0" for the value being read.
  std::string path() const {
    // One part per open level, outermost first. While the second element of the inner array in
    // [{"a":[1,2]}] is read, this gives "/0/a/1".
    std::string p;
    for (const Level& level : m_levels) {
      p += '/';
      p += level.isArray ? std::to_string(level.next) : level.key;
    }
    return p.empty() ? "/" : p;
  }

  [[noreturn]] void fail(Error::Kind kind, const std::string& problem) const {
    // A duplicate key is reported at its object, not at the key.
    std::string where = path();
    if (kind == Error::Kind::DuplicateKey) {
      const auto slash = where.find_last_of('/');
      where = slash == 0 ? "/" : where.substr(0, slash);
    }
    throw Error(kind, "at " + where + ": " + problem);
  }

  Handler& m_handler;
  int m_maxDepth;
  std::vector<Level> m_levels;
};

// Builds the value. Pointers to open containers stay valid: a container
// grows only while it is on top, and its parent grows again only after it
// is closed.
class Builder final : public Handler {
 public:
  Json root;

  void Null() override { put(Json(nullptr)); }
  void Boolean(bool v) override { put(Json(v)); }
  void Integer(std::int64_t v) override { put(Json(v)); }
  void Unsigned(std::uint64_t v) override { put(Json(v)); }
  void Decimal(double v, std::string_view) override { put(Json(v)); }
  void String(const std::string& v) override { put(Json(v)); }
  void BeginObject() override { m_open.push_back(put(Json::object())); }
  void Key(const std::string& k) override { m_key = k; }
  void EndObject() override { m_open.pop_back(); }
  void BeginArray() override { m_open.push_back(put(Json::array())); }
  void EndArray() override { m_open.pop_back(); }

 private:
  // Stores a finished scalar or an empty new container and returns the address where it now lives.
  // The Begin calls push that address, so later values are written straight into the tree under
  // root.
  Json* put(Json value) {
    if (m_open.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& top = *m_open.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    // One m_key is enough for all depths, because a value is stored under its key before any
    // further key arrives. A nested object is already in its slot when its own keys overwrite
    // m_key.
    Json& slot = top[m_key];
    slot = std::move(value);
    return &slot;
  }

  // Addresses inside root, outermost container first; nothing here owns them.
  std::vector<Json*> m_open;
  std::string m_key;
};

}  // namespace

void Read(std::string_view text, Handler& handler, int maxDepth) {
  Filter filter(handler, maxDepth);
  // Errors are thrown from the callbacks; a false return is never given.
  Json::sax_parse(text.begin(), text.end(), &filter);
}

Json Parse(std::string_view text, int maxDepth) {
  Builder builder;
  Read(text, builder, maxDepth);
  // A member is not moved implicitly on return, so without std::move the whole tree would be
  // copied.
  return std::move(builder.root);
}

// One pass that tracks only bracket depth and whether it is inside a string. The text [1, [2,3],
// "a,b"] gives three elements: 1, [2,3] and "a,b" with its quotes. The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> ArrayElements(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const auto trimmed = [&](std::size_t from, std::size_t to) {
    while (from < to && isSpace(text[from])) ++from;
    while (to > from && isSpace(text[to - 1])) --to;
    return text.substr(from, to - from);
  };
  std::vector<std::string_view> elements;
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i == text.size() || text[i] != '[') return elements;
  std::size_t start = ++i;
  int depth = 1;
  bool inString = false;
  for (; i < text.size() && depth > 0; ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (--depth == 0) {
        // The last element has no comma after it and is taken at the closing bracket. For [] the
        // trimmed text is empty and nothing is added.
        const std::string_view last = trimmed(start, i);
        if (!last.empty()) elements.push_back(last);
      }
    } else if (c == ',' && depth == 1) {
      // Commas deeper down belong to nested containers and do not split.
      elements.push_back(trimmed(start, i));
      start = i + 1;
    }
  }
  return elements;
}

}  // namespace strictjson
