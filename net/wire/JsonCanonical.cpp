#include "net/wire/JsonCanonical.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/StrictJson.h"

namespace Packet::detail {
namespace {

// Enough digits for any 64-bit integer; a longer one fits no field.
constexpr std::size_t kMaxIntegerDigits = 20;

WireError Bad(std::string message) {
  return MakeError(WireErrorCode::MalformedJson, std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The field a JSON key names: by JSON name or by schema name, as the reader
// accepts both.
const google::protobuf::FieldDescriptor* FieldByJsonKey(const google::protobuf::Descriptor& type,
                                                        const std::string& key) {
  for (int i = 0; i < type.field_count(); ++i) {
    if (type.field(i)->json_name() == key) return type.field(i);
  }
  return type.FindFieldByName(key);
}

// A refusal of the rewrite, with the code the caller reports.
struct Refusal {
  WireErrorCode code;
  std::string message;
};

// The range of the integer field `field`, or false when it is no integer
// field (a number there is left for the message reader to refuse).
bool FieldRange(const google::protobuf::FieldDescriptor& field, std::int64_t& low, std::uint64_t& high) {
  using F = google::protobuf::FieldDescriptor;
  switch (field.cpp_type()) {
    case F::CPPTYPE_INT32:
    case F::CPPTYPE_ENUM:
      low = std::numeric_limits<std::int32_t>::min();
      high = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
      return true;
    case F::CPPTYPE_INT64:
      low = std::numeric_limits<std::int64_t>::min();
      high = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return true;
    case F::CPPTYPE_UINT32:
      low = 0;
      high = std::numeric_limits<std::uint32_t>::max();
      return true;
    case F::CPPTYPE_UINT64:
      low = 0;
      high = std::numeric_limits<std::uint64_t>::max();
      return true;
    default:
      return false;
  }
}

// Whether the exact decimal integer `text` lies in [low, high].
bool InRange(const std::string& text, std::int64_t low, std::uint64_t high) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && text.front() == '-') {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    return ec == std::errc() && end == last && v >= low;
  }
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  return ec == std::errc() && end == last && v <= high;
}

// Re-emits what the strict reader hands on as JSON text, checking it against
// the message type as it goes.
class Rewriter final : public strictjson::Handler {
 public:
  explicit Rewriter(const google::protobuf::Descriptor* root) : m_root(root) {}

  std::string out;

  void Null() override { value("null", Kind::Null); }
  void Boolean(bool v) override { value(v ? "true" : "false", Kind::Scalar); }
  void Integer(std::int64_t v) override { number(std::to_string(v)); }
  void Unsigned(std::uint64_t v) override { number(std::to_string(v)); }
  void Decimal(double, std::string_view token) override {
    auto exact = ExactIntegerText(token);
    if (!exact) throw Refusal{WireErrorCode::MalformedJson, exact.error().message};
    number(exact.value());
  }
  void String(const std::string& v) override { value(Quoted(v), Kind::Scalar); }

  void BeginObject() override {
    const google::protobuf::FieldDescriptor* slot = enter(Kind::Object);
    const google::protobuf::Descriptor* type = nullptr;
    if (m_open.empty()) {
      type = m_root;
    } else if (slot != nullptr && slot->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE) {
      type = slot->message_type();
    }
    out += '{';
    m_open.push_back(Open{false, true, type, nullptr});
  }
  void Key(const std::string& k) override {
    separate();
    out += Quoted(k);
    out += ':';
    m_afterKey = true;
    m_keyField = nullptr;
    if (const google::protobuf::Descriptor* type = m_open.back().type) m_keyField = FieldByJsonKey(*type, k);
  }
  void EndObject() override { close('}'); }
  void BeginArray() override {
    const google::protobuf::FieldDescriptor* slot = enter(Kind::Array);
    out += '[';
    m_open.push_back(Open{true, true, nullptr, slot});
  }
  void EndArray() override { close(']'); }

 private:
  enum class Kind { Null, Scalar, Object, Array };

  struct Open {
    bool isArray;
    bool first;  // no element yet
    const google::protobuf::Descriptor* type;           // object: its message type, if known
    const google::protobuf::FieldDescriptor* listField;  // array: the list field it fills, if known
  };

  static std::string Quoted(const std::string& s) {
    // The lexer has checked the UTF-8; dump re-escapes quotes and controls.
    return nlohmann::json(s).dump();
  }

  [[noreturn]] static void shape(std::string message) {
    throw Refusal{WireErrorCode::JsonShapeMismatch, std::move(message)};
  }

  // A comma before every element but the first of its container.
  void separate() {
    if (m_afterKey) {
      m_afterKey = false;
      return;
    }
    if (!m_open.empty()) {
      if (!m_open.back().first) out += ',';
      m_open.back().first = false;
    }
  }

  // Starts a value: writes its separator and returns the field it sets, when
  // known, after checking that a list field gets one list of single values.
  const google::protobuf::FieldDescriptor* enter(Kind kind) {
    const bool byKey = m_afterKey;
    separate();
    if (m_open.empty()) return nullptr;
    if (byKey) {
      const google::protobuf::FieldDescriptor* slot = m_keyField;
      if (slot != nullptr && slot->is_repeated() && kind != Kind::Array && kind != Kind::Null)
        shape("\"" + slot->json_name() + "\" is a list and takes a JSON array");
      return slot;
    }
    // An element of a list: a list inside it would be read as if its
    // elements stood in the outer list.
    const google::protobuf::FieldDescriptor* list = m_open.back().listField;
    if (list != nullptr && kind == Kind::Array)
      shape("\"" + list->json_name() + "\" takes a list of values, not a list of lists");
    return list;
  }

  void number(const std::string& text) {
    const google::protobuf::FieldDescriptor* slot = enter(Kind::Scalar);
    std::int64_t low = std::numeric_limits<std::int64_t>::min();
    std::uint64_t high = std::numeric_limits<std::uint64_t>::max();
    if (slot != nullptr && FieldRange(*slot, low, high)) {
      if (!InRange(text, low, high))
        shape("number " + text + " is out of the range of \"" + slot->json_name() + "\"");
    } else if (!InRange(text, low, high)) {
      throw Refusal{WireErrorCode::MalformedJson, "number " + text + " is out of the 64-bit range"};
    }
    out += text;
  }

  void value(const std::string& text, Kind kind) {
    enter(kind);
    out += text;
  }

  void close(char bracket) {
    m_open.pop_back();
    out += bracket;
  }

  const google::protobuf::Descriptor* m_root;
  std::vector<Open> m_open;
  const google::protobuf::FieldDescriptor* m_keyField = nullptr;
  bool m_afterKey = false;
};

}  // namespace

Result<std::string> ExactIntegerText(std::string_view token) {
  // Grammar (already checked by the lexer, checked again here because this is
  // also called on its own): -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  std::size_t i = 0;
  const bool negative = i < token.size() && token[i] == '-';
  if (negative) ++i;
  std::string digits;  // integer and fraction digits together
  long long scale = 0;  // value = digits * 10^scale
  const std::size_t intStart = i;
  while (i < token.size() && IsDigit(token[i])) digits += token[i++];
  if (i == intStart) return Bad("not a number: " + std::string(token));
  if (i < token.size() && token[i] == '.') {
    ++i;
    const std::size_t fracStart = i;
    while (i < token.size() && IsDigit(token[i])) {
      digits += token[i++];
      --scale;
    }
    if (i == fracStart) return Bad("not a number: " + std::string(token));
  }
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) expNegative = token[i++] == '-';
    const std::size_t expStart = i;
    long long exponent = 0;
    while (i < token.size() && IsDigit(token[i])) {
      // Saturate: any exponent this large already decides the outcome.
      if (exponent < 1'000'000) exponent = exponent * 10 + (token[i] - '0');
      ++i;
    }
    if (i == expStart) return Bad("not a number: " + std::string(token));
    scale += expNegative ? -exponent : exponent;
  }
  if (i != token.size()) return Bad("not a number: " + std::string(token));

  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return std::string("0");
  digits.erase(0, firstNonZero);
  while (digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  if (scale < 0) {
    return Bad("number " + std::string(token) + " is not an integer; every number field here is an integer");
  }
  if (digits.size() + static_cast<std::size_t>(scale) > kMaxIntegerDigits) {
    return Bad("number " + std::string(token) + " is out of the 64-bit range");
  }
  std::string text = negative ? "-" : "";
  text += digits;
  text.append(static_cast<std::size_t>(scale), '0');
  return text;
}

Result<std::string> CanonicalJson(std::string_view text, const google::protobuf::Descriptor* root) {
  Rewriter rewriter(root);
  rewriter.out.reserve(text.size());
  try {
    strictjson::Read(text, rewriter, kMaxJsonDepth);
  } catch (const strictjson::Error& e) {
    return Bad(e.what());
  } catch (const Refusal& r) {
    return MakeError(r.code, r.message);
  }
  return std::move(rewriter.out);
}

}  // namespace Packet::detail
