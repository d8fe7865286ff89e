/*
 * Converts strings, objects and types for the native-call thunks, taking object handles from the
 * table that InstallCallHandles stored, and turns C++ exceptions into log lines before they reach
 * managed frames.
 */
#include "app/script/mono/NativeCallSupport.h"

#include <mono/metadata/appdomain.h>

#include <exception>

#include "app/script/mono/HandleTable.h"
#include "app/script/mono/Marshal.h"
#include "battle/ports/LogTools.h"

namespace app::mono {
namespace {

std::shared_ptr<HandleTable>& callHandles() {
  static std::shared_ptr<HandleTable> handles;
  return handles;
}

}  // namespace

void InstallCallHandles(std::shared_ptr<HandleTable> handles) { callHandles() = std::move(handles); }

ScriptObject FromManaged(MonoObject* object) {
  // Before a table is installed, objects also come through as empty references.
  if (!object || !callHandles()) return {};
  return Hold(object, callHandles());
}

std::optional<ScriptType> FromManaged(MonoReflectionType* type) {
  if (!type) return std::nullopt;
  MonoClass* klass = mono_class_from_mono_type(mono_reflection_type_get_type(type));
  if (!klass) return std::nullopt;
  return ScriptType(klass);
}

MonoObject* ToManaged(const ScriptObject& object) { return Target(object); }

void ReportNativeCallFailure(std::string_view call) noexcept {
  try {
    try {
      // Rethrows the exception being handled to learn its type. Without one in flight this would
      // end the process, hence the need to call it from a catch block.
      throw;
    } catch (const std::exception& e) {
      HotFix_Common::LogTools::LogError(std::string(call) + ": " + e.what());
    } catch (...) {
      HotFix_Common::LogTools::LogError(std::string(call) + ": unknown failure");
    }
  } catch (...) {
    // Logging itself failed; nothing more can be said without unwinding.
  }
}

std::string FromManaged(MonoString* text) {
  if (!text) return {};
  char* utf8 = mono_string_to_utf8(text);
  if (!utf8) return {};
  std::string copy(utf8);
  // The runtime allocated this buffer, so its own mono_free has to release it.
  mono_free(utf8);
  return copy;
}

MonoString* ToManaged(std::string_view text) {
  return mono_string_new_len(mono_domain_get(), text.data(), static_cast<unsigned int>(text.size()));
}

}  // namespace app::mono
