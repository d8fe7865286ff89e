#include "app/script/mono/NativeCallSupport.h"

#include <mono/metadata/appdomain.h>

namespace app::mono {

std::string FromManaged(MonoString* text) {
  if (!text) return {};
  char* utf8 = mono_string_to_utf8(text);
  if (!utf8) return {};
  std::string copy(utf8);
  mono_free(utf8);
  return copy;
}

MonoString* ToManaged(std::string_view text) {
  return mono_string_new_len(mono_domain_get(), text.data(), static_cast<unsigned int>(text.size()));
}

}  // namespace app::mono
