/*
 * Walks kCrossBindingAdaptors in table order and looks up each base that is not empty, throwing at
 * the first one missing, so a returned list names the whole table.
 */
#include "app/script/bind/CrossBindingAdaptors.h"

#include <string>

namespace app {

std::vector<std::string_view> RegisterCrossBindingAdaptors(const IScriptHost& host) {
  std::vector<std::string_view> registered;
  for (const CrossBindingAdaptor& adaptor : kCrossBindingAdaptors) {
    for (std::string_view base : adaptor.bases)
      if (!base.empty() && !host.FindType(base))
        throw ScriptFailure("the " + std::string(adaptor.name) + " adaptor: no type " + std::string(base) +
                            " in the host assembly or the class library");
    registered.push_back(adaptor.name);
  }
  return registered;
}

}  // namespace app
