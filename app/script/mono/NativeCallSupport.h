#pragma once
// Conversions between the runtime's types and plain C++ ones, for the
// generated internal-call thunks (NativeCalls.g.cpp) and the host.

#include <mono/metadata/object.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace app::mono {

// UTF-8 text of a managed string; a null string gives "".
std::string FromManaged(MonoString* text);
inline bool FromManaged(MonoBoolean value) { return value != 0; }
inline std::int32_t FromManaged(std::int32_t value) { return value; }
inline std::int64_t FromManaged(std::int64_t value) { return value; }
inline float FromManaged(float value) { return value; }
inline double FromManaged(double value) { return value; }

MonoString* ToManaged(std::string_view text);
inline MonoBoolean ToManaged(bool value) { return value ? 1 : 0; }
inline std::int32_t ToManaged(std::int32_t value) { return value; }
inline std::int64_t ToManaged(std::int64_t value) { return value; }
inline float ToManaged(float value) { return value; }
inline double ToManaged(double value) { return value; }

// Called inside a catch block of a thunk: logs the C++ failure, which must
// not unwind into managed frames.
void ReportNativeCallFailure(std::string_view call) noexcept;

}  // namespace app::mono
