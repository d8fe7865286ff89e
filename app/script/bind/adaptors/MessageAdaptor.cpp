/*
 * Reads a script message in two ways: compared with another object, or as the bytes its enumerator
 * yields. Bytes wraps the object from GetEnumerator in an EnumeratorAdaptor and collects elements
 * until MoveNext gives false. The first error ends the read and the bytes gathered so far are
 * dropped.
 */
#include "app/script/bind/adaptors/MessageAdaptor.h"

#include "app/script/bind/adaptors/EnumeratorAdaptor.h"

namespace app {

ScriptResult<int> MessageAdaptor::CompareTo(const ScriptObject& other) {
  auto result = TryCall(m_compare, {std::cref(other)});
  if (!result) return ScriptError{TypeName() + " has no CompareTo"};
  if (!*result) return ScriptError{result->error()};
  const auto* order = std::get_if<std::int32_t>(&result->value());
  if (!order) return ScriptError{TypeName() + ".CompareTo gives no int"};
  return *order;
}

ScriptResult<std::vector<std::byte>> MessageAdaptor::Bytes() {
  auto made = TryCall(m_enumerate);
  if (!made) return ScriptError{TypeName() + " has no GetEnumerator"};
  if (!*made) return ScriptError{made->error()};
  auto* object = std::get_if<ScriptObject>(&made->value());
  if (!object) return ScriptError{TypeName() + ".GetEnumerator gives no enumerator"};
  auto enumerator = EnumeratorAdaptor::Create(SharedHost(), std::move(*object));
  if (!enumerator) return ScriptError{enumerator.error()};
  std::vector<std::byte> bytes;
  // MoveNext must come before the first Current, since a .NET enumerator starts ahead of its first
  // element. An empty message ends at once and gives an empty vector.
  while (true) {
    auto more = enumerator.value().MoveNext();
    if (!more) return ScriptError{more.error()};
    if (!more.value()) break;
    auto current = enumerator.value().Current();
    if (!current) return ScriptError{current.error()};
    const auto* value = std::get_if<std::int32_t>(&current.value());
    // Elements must arrive as 32-bit integers: 0 and 255 are accepted, -1 and 256 are refused, so
    // the cast below loses nothing.
    if (!value || *value < 0 || *value > 255) return ScriptError{TypeName() + ": an element that is no byte"};
    bytes.push_back(static_cast<std::byte>(*value));
  }
  enumerator.value().Dispose();
  return bytes;
}

}  // namespace app
