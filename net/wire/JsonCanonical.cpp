#include "net/wire/JsonCanonical.h"

#include <cstddef>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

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

// Re-emits the SAX events of a strict parse as JSON text.
class Rewriter final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Rewriter(const google::protobuf::Descriptor* root) : m_root(root) {}

  std::string out;
  std::string error;  // set when we refuse something the grammar allows
  WireErrorCode errorCode = WireErrorCode::MalformedJson;

  bool null() override { return value("null", Kind::Null); }
  bool boolean(bool v) override { return value(v ? "true" : "false", Kind::Scalar); }
  bool number_integer(number_integer_t v) override { return value(std::to_string(v), Kind::Scalar); }
  bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v), Kind::Scalar); }
  bool number_float(number_float_t, const string_t& token) override {
    auto exact = ExactIntegerText(token);
    if (!exact) return fail(exact.error().message);
    return value(exact.value(), Kind::Scalar);
  }
  bool string(string_t& v) override { return value(Quoted(v), Kind::Scalar); }
  bool binary(binary_t&) override { return fail("binary values are not JSON"); }

  bool start_object(std::size_t) override {
    const google::protobuf::FieldDescriptor* slot = nullptr;
    if (!enter(Kind::Object, slot)) return false;
    const google::protobuf::Descriptor* type = nullptr;
    if (m_open.empty()) {
      type = m_root;
    } else if (slot != nullptr && slot->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE) {
      type = slot->message_type();
    }
    out += '{';
    m_open.push_back(Open{false, true, type, nullptr, {}});
    return true;
  }
  bool key(string_t& k) override {
    Open& top = m_open.back();
    if (!top.keys.insert(k).second) return fail("duplicate key \"" + k + "\"");
    separate();
    out += Quoted(k);
    out += ':';
    m_afterKey = true;
    m_keyField = nullptr;
    if (top.type != nullptr) {
      m_keyField = FieldByJsonKey(*top.type, k);
    }
    return true;
  }
  bool end_object() override { return close('}'); }
  bool start_array(std::size_t) override {
    const google::protobuf::FieldDescriptor* slot = nullptr;
    if (!enter(Kind::Array, slot)) return false;
    out += '[';
    m_open.push_back(Open{true, true, nullptr, slot, {}});
    return true;
  }
  bool end_array() override { return close(']'); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    if (error.empty()) error = "at byte " + std::to_string(position) + ": " + ex.what();
    return false;
  }

 private:
  enum class Kind { Null, Scalar, Object, Array };

  struct Open {
    bool isArray;
    bool first;  // no element yet
    const google::protobuf::Descriptor* type;           // object: its message type, if known
    const google::protobuf::FieldDescriptor* listField;  // array: the list field it fills, if known
    std::set<std::string> keys;
  };

  static std::string Quoted(const std::string& s) {
    // The lexer has checked the UTF-8; dump re-escapes quotes and controls.
    return nlohmann::json(s).dump();
  }

  bool fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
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

  // Starts a value: writes its separator, finds the field it sets and checks
  // that a list field gets a list. `slot` is that field, when known.
  bool enter(Kind kind, const google::protobuf::FieldDescriptor*& slot) {
    if (kind == Kind::Object || kind == Kind::Array) {
      if (static_cast<int>(m_open.size()) >= kMaxJsonDepth) {
        return fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      }
    }
    const bool byKey = m_afterKey;
    separate();
    if (m_open.empty()) return true;
    if (byKey) {
      slot = m_keyField;
      if (slot != nullptr && slot->is_repeated() && kind != Kind::Array && kind != Kind::Null) {
        errorCode = WireErrorCode::JsonShapeMismatch;
        return fail("\"" + slot->json_name() + "\" is a list and takes a JSON array");
      }
    } else {
      slot = m_open.back().listField;  // an element of a list
    }
    return true;
  }

  bool value(const std::string& text, Kind kind) {
    const google::protobuf::FieldDescriptor* slot = nullptr;
    if (!enter(kind, slot)) return false;
    out += text;
    return true;
  }

  bool close(char bracket) {
    m_open.pop_back();
    out += bracket;
    return true;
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
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &rewriter);
  } catch (const std::exception& ex) {  // the SAX parser reports through parse_error; belt and braces
    return Bad(ex.what());
  }
  if (!ok) return MakeError(rewriter.errorCode, rewriter.error.empty() ? "not JSON" : rewriter.error);
  return std::move(rewriter.out);
}

}  // namespace Packet::detail
