/*
 * Checks a JSON value's type as it is read and turns any mismatch into an error that carries the
 * value's path. Member and Element step down one level and extend the path, the readers without a
 * key check and convert the current value, and the keyed ones combine the two with a default. A
 * JsonAt points into the parsed document, so the document must outlive it.
 */
#include "view/core/JsonFields.h"

#include <cmath>
#include <limits>

namespace view {

void JsonAt::Fail(std::string_view what) const {
  throw JsonShapeError((m_path.empty() ? std::string("(top)") : m_path) + ": " + std::string(what));
}

std::optional<JsonAt> JsonAt::Member(std::string_view key) const {
  const auto& o = Object();
  const auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  // The top has an empty path, so its members get no leading slash: "frames" first, then
  // "frames/2" for an element below it.
  return JsonAt(*it, m_path.empty() ? std::string(key) : m_path + "/" + std::string(key));
}

JsonAt JsonAt::Required(std::string_view key) const {
  auto m = Member(key);
  if (!m) Fail("missing \"" + std::string(key) + "\"");
  return *m;
}

JsonAt JsonAt::Element(std::size_t index) const {
  const auto& a = Array();
  if (index >= a.size()) Fail("no element " + std::to_string(index));
  return JsonAt(a[index], (m_path.empty() ? "" : m_path + "/") + std::to_string(index));
}

// The library gives a plain value such as a number the size 1; here it counts as 0, so a loop over
// the elements does not run.
std::size_t JsonAt::Size() const { return m_value->is_array() || m_value->is_object() ? m_value->size() : 0; }

void JsonAt::OnlyMembers(std::initializer_list<std::string_view> allowed) const {
  for (const auto& [key, value] : Object().items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    // The name comes from the file and may be of any length, so the message takes its first 60
    // characters at most.
    if (!known) Fail("unknown member \"" + key.substr(0, 60) + "\"");
  }
}

const nlohmann::json& JsonAt::Object() const {
  if (!m_value->is_object()) Fail("expected an object");
  return *m_value;
}

const nlohmann::json& JsonAt::Array() const {
  if (!m_value->is_array()) Fail("expected an array");
  return *m_value;
}

float JsonAt::Number() const {
  if (!m_value->is_number()) Fail("expected a number");
  const double v = m_value->get<double>();
  // Checked before the cast, because converting a double beyond float's range is undefined. For
  // example, 1e39 is a valid double and is refused here.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) Fail("number out of range");
  return static_cast<float>(v);
}

int JsonAt::Integer() const {
  // The parser keeps 3.0 as a floating-point value, so it is refused although it is whole; Number
  // takes both 3 and 3.0.
  if (!m_value->is_number_integer()) Fail("expected an integer");
  const auto v = m_value->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("integer out of range");
  return static_cast<int>(v);
}

bool JsonAt::Bool() const {
  if (!m_value->is_boolean()) Fail("expected true or false");
  return m_value->get<bool>();
}

// The reference points into the document; the overload with a fallback returns a copy instead.
const std::string& JsonAt::String() const {
  if (!m_value->is_string()) Fail("expected a string");
  return m_value->get_ref<const std::string&>();
}

Vec2 JsonAt::Vector2() const {
  if (!m_value->is_array() || m_value->size() != 2) Fail("expected [x, y]");
  return {Element(0).Number(), Element(1).Number()};
}

Vec3 JsonAt::Vector3() const {
  if (!m_value->is_array() || m_value->size() != 3) Fail("expected [x, y, z]");
  return {Element(0).Number(), Element(1).Number(), Element(2).Number()};
}

Color JsonAt::Colour() const {
  if (m_value->is_array()) {
    if (m_value->size() != 3 && m_value->size() != 4) Fail("expected [r, g, b] or [r, g, b, a]");
    Color c{Element(0).Number(), Element(1).Number(), Element(2).Number(), 1};
    if (m_value->size() == 4) c.a = Element(3).Number();
    return c;
  }
  const std::string& s = String();
  // Checking the length and every digit first means that std::stoi below cannot meet text it would
  // throw on.
  const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!hex) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  // Reads two hex digits at an offset past the '#'. For "#ff8000" the offsets 1, 3 and 5 give 255,
  // 128 and 0, so 1, about 0.502 and 0, with alpha 1.
  auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
  return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
}

namespace {
// The fallback stands in for a missing member only. A member that is present with the wrong type,
// null included, still fails with its own path.
template <class T, class Read>
T MemberOr(const JsonAt& at, std::string_view key, T fallback, Read read) {
  const auto m = at.Member(key);
  return m ? read(*m) : fallback;
}
}  // namespace

float JsonAt::Number(std::string_view key, float fallback) const {
  return MemberOr(*this, key, fallback, [](const JsonAt& m) { return m.Number(); });
}
int JsonAt::Integer(std::string_view key, int fallback) const {
  return MemberOr(*this, key, fallback, [](const JsonAt& m) { return m.Integer(); });
}
bool JsonAt::Bool(std::string_view key, bool fallback) const {
  return MemberOr(*this, key, fallback, [](const JsonAt& m) { return m.Bool(); });
}
std::string JsonAt::String(std::string_view key, std::string fallback) const {
  return MemberOr(*this, key, std::move(fallback), [](const JsonAt& m) { return m.String(); });
}
Vec2 JsonAt::Vector2(std::string_view key, Vec2 fallback) const {
  return MemberOr(*this, key, fallback, [](const JsonAt& m) { return m.Vector2(); });
}
Vec3 JsonAt::Vector3(std::string_view key, Vec3 fallback) const {
  return MemberOr(*this, key, fallback, [](const JsonAt& m) { return m.Vector3(); });
}
Color JsonAt::Colour(std::string_view key, Color fallback) const {
  return MemberOr(*this, key, fallback, [](const JsonAt& m) { return m.Colour(); });
}

}  // namespace view
