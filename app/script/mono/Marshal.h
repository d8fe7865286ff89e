#pragma once
// Moving values between host and runtime for one call: arguments checked
// against the method's parameter types and laid out as the runtime wants
// them, results read by the method's return type, exceptions turned into
// text. Nothing here stores a managed pointer beyond the call.

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/script/host/IScriptHost.h"
#include "app/script/mono/HandleTable.h"

namespace app::mono {

inline constexpr std::size_t kMaxArguments = 16;

// "Namespace.Name" of a class.
std::string ClassName(MonoClass* klass);
// "Namespace.Name: message" of a managed exception.
std::string ExceptionText(MonoObject* exception);

// The laid-out arguments of one call. It must live on the stack for the
// call: the collector finds the strings and boxes it makes there (it scans
// native stacks, never the C++ heap).
struct CallFrame {
  union Slot {
    std::int64_t i64;
    std::int32_t i32;
    std::int16_t i16;
    std::int8_t i8;
    MonoBoolean boolean;
    float f32;
    double f64;
  };
  std::array<Slot, kMaxArguments> slots{};
  std::array<void*, kMaxArguments> params{};
};

// Lays the arguments out for the method's signature; the reason on a
// mismatch ("argument 2: ...").
std::optional<std::string> LayOut(MonoMethodSignature* signature, ScriptArgs args, MonoDomain* domain,
                                  CallFrame& frame);
// True when LayOut would accept the arguments (picks a constructor among
// overloads without making anything).
bool Accepts(MonoMethodSignature* signature, ScriptArgs args);

// The managed object behind a host reference, or null.
MonoObject* Target(const ScriptObject& object);

// The call's result as a host value; objects get a handle from `handles`.
ScriptValue ReadResult(MonoMethodSignature* signature, MonoObject* result, const std::shared_ptr<HandleTable>& handles);
// A string or boxed plain value as that value, any other object held.
ScriptValue ReadObject(MonoObject* object, const std::shared_ptr<HandleTable>& handles);
ScriptObject Hold(MonoObject* object, const std::shared_ptr<HandleTable>& handles);
// "System.Int32" of a type as the runtime names it.
std::string TypeText(MonoType* type);

}  // namespace app::mono
