/*
 * Converts values between host and script. The Make functions share MakeManaged, which finds a
 * managed type by name and constructs it from the given arguments. Notification bodies travel as
 * std::any: BodyFromScript wraps what a script sent, and BodyToScript opens it again or turns a
 * wire message into JSON. BodyText goes through BodyToScript too, so the log shows a body in the
 * form a script would receive it.
 */
#include "app/script/bind/ScriptValues.h"

#include <google/protobuf/message.h>

#include <variant>

#include "net/wire/Json.h"
#include "net/wire/NetPacket.pb.h"

namespace app {

ScriptResult<ScriptObject> MakeManaged(IScriptHost& host, std::string_view typeName, ScriptArgs args) {
  auto type = host.FindType(typeName);
  if (!type) return ScriptError{std::string(typeName) + ": no such type"};
  return host.Construct(*type, args);
}

ScriptResult<ScriptObject> MakeManaged(IScriptHost& host, std::string_view typeName,
                                       std::initializer_list<ScriptArg> args) {
  return MakeManaged(host, typeName, ScriptArgs(args.begin(), args.size()));
}

ScriptResult<ScriptObject> MakeVector2(IScriptHost& host, view::Vec2 v) {
  return MakeManaged(host, managed::kVector2, {v.x, v.y});
}

ScriptResult<ScriptObject> MakePointerEventData(IScriptHost& host, const view::PointerEvent& e) {
  // The constructor is picked by these arguments, so their number, order and types must match the
  // managed one. The braces around the integer make a narrowing conversion a compile error.
  return MakeManaged(host, managed::kPointerEventData,
                     {std::int32_t{e.pointerId}, e.position.x, e.position.y, e.delta.x, e.delta.y, e.pressPosition.x,
                      e.pressPosition.y, e.dragging});
}

ScriptResult<ScriptObject> MakeTrackEntry(IScriptHost& host, const view::TrackEntry& entry) {
  return MakeManaged(host, managed::kTrackEntry, {entry.animation, entry.loop, entry.trackTime});
}

ScriptResult<ScriptObject> MakeFlipbookEvent(IScriptHost& host, const view::FlipbookEvent& e) {
  return MakeManaged(host, managed::kFlipbookEvent,
                     {e.name, std::int32_t{e.frame}, e.time, std::int32_t{e.intValue}, e.floatValue});
}

ScriptResult<ScriptObject> MakeStream(IScriptHost& host, std::span<const std::byte> bytes) {
  // MemoryStream(byte[] buffer, bool writable)
  return MakeManaged(host, managed::kMemoryStream, {ScriptBytes{bytes}, false});
}

std::any BodyFromScript(IScriptHost& host, ScriptObject body) {
  // A null reference becomes an empty any, the same as a value that unwraps to nothing below.
  if (!body) return {};
  ScriptValue value = host.ValueOf(body);
  // The visitor sorts by what the object holds: a string or number is stored under its own C++
  // type, and what is still an object is moved into a shared holder.
  return std::visit(
      [&](auto& v) -> std::any {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return {};
        else if constexpr (std::is_same_v<T, ScriptObject>)
          return ScriptBody{std::make_shared<const ScriptObject>(std::move(v))};
        else
          return v;
      },
      value);
}

namespace {

// Tries the types in order and stops at the first exact match. For an int body of 5, string and
// bool miss, std::int32_t matches, out becomes 5 and the rest are not tried. The match allows no
// conversions, so a short or unsigned body is not recognised.
template <class... T>
bool plain(const std::any& body, ScriptArg& out) {
  return ((body.type() == typeid(T) ? (out = std::any_cast<T>(body), true) : false) || ...);
}

// The pointer returned belongs to the body and is valid only while the body lives. A shared
// pointer must be stored as one to const Message; one to a derived message type is a different
// type to any_cast and is missed.
const google::protobuf::Message* message(const std::any& body) {
  if (auto* p = std::any_cast<std::shared_ptr<const google::protobuf::Message>>(&body)) return p->get();
  if (auto* p = std::any_cast<Packet::PlayerInitProgressPacket>(&body)) return p;
  return nullptr;
}

}  // namespace

ScriptArg BodyToScript(const std::any& body, std::string& text) {
  ScriptArg arg = nullptr;
  if (!body.has_value()) return arg;
  if (plain<std::string, bool, std::int32_t, std::int64_t, float, double>(body, arg)) return arg;
  // A string literal stored in an any has this type rather than std::string, so it needs its own
  // case. A null pointer becomes an empty text, not a null argument.
  if (auto* s = std::any_cast<const char*>(&body)) return std::string(*s ? *s : "");
  if (auto* object = std::any_cast<ScriptBody>(&body)) {
    // The argument refers to the object inside the body instead of holding its own, so the body
    // must outlive the argument. A holder without an object gives null.
    if (object->object) return std::cref(*object->object);
    return arg;
  }
  if (const auto* m = message(body)) {
    text = Packet::ToJson(*m);
    return text;
  }
  return arg;
}

std::string BodyText(IScriptHost& host, const std::any& body) {
  std::string made;
  const ScriptArg arg = BodyToScript(body, made);
  // A bool reads "True" or "False" as .NET prints it, and an integer 7 reads "7". A null argument
  // falls through to the last branch and gives an empty text.
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
          return v;
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<T, std::reference_wrapper<const ScriptObject>>) {
          // ToString is looked up on the object's actual type, so an override is used. A missing
          // type or method, a failed call or a result that is not text ends as an empty text, with
          // nothing logged.
          auto type = host.TypeOf(v.get());
          auto toString = type ? host.FindMethod(*type, "ToString", 0) : std::nullopt;
          auto text = toString ? host.Invoke(*toString, &v.get()) : ScriptResult<ScriptValue>(ScriptError{""});
          return text && std::holds_alternative<std::string>(text.value()) ? std::get<std::string>(text.value())
                                                                            : std::string();
        } else
          return {};
      },
      arg);
}

}  // namespace app
