#pragma once
// Conversions between the runtime's types and plain C++ ones, for the
// generated internal-call thunks (NativeCalls.g.cpp) and the host.

#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/script/host/IScriptHost.h"

namespace app::mono {

// UTF-8 text of a managed string; a null string gives "".
std::string FromManaged(MonoString* text);
inline bool FromManaged(MonoBoolean value) { return value != 0; }
inline std::int32_t FromManaged(std::int32_t value) { return value; }
inline std::int64_t FromManaged(std::int64_t value) { return value; }
inline float FromManaged(float value) { return value; }
inline double FromManaged(double value) { return value; }

// Objects passed to the host are held for as long as the host keeps them;
// a null gives an empty reference.
ScriptObject FromManaged(MonoObject* object);
// A System.Type as the type it names; none for null.
std::optional<ScriptType> FromManaged(MonoReflectionType* type);

MonoString* ToManaged(std::string_view text);
// The object behind a reference (null for an empty one), handed back to a
// managed caller, which holds it from then on.
MonoObject* ToManaged(const ScriptObject& object);
inline MonoBoolean ToManaged(bool value) { return value ? 1 : 0; }
inline std::int32_t ToManaged(std::int32_t value) { return value; }
inline std::int64_t ToManaged(std::int64_t value) { return value; }
inline float ToManaged(float value) { return value; }
inline double ToManaged(double value) { return value; }

class HandleTable;
// Where FromManaged takes its handles from: the running host's table.
void InstallCallHandles(std::shared_ptr<HandleTable> handles);

// Called inside a catch block of a thunk: logs the C++ failure, which must
// not unwind into managed frames.
void ReportNativeCallFailure(std::string_view call) noexcept;

}  // namespace app::mono
