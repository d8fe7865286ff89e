/*
 * Forwards each text or byte request to SimpleLoader's static functions and keeps no state, so a
 * pending asynchronous load does not depend on this object.
 */
#include "app/loader/ShellTextAssets.h"

#include <utility>

#include "app/loader/SimpleLoader.h"

namespace app {

std::optional<std::string> ShellTextAssets::LoadText(std::string_view path) { return SimpleLoader::LoadText(path); }

void ShellTextAssets::LoadTextAsync(std::string_view path, TextReady ready) {
  SimpleLoader::LoadTextAsync(path, std::move(ready));
}

std::optional<std::string> ShellTextAssets::LoadBytes(std::string_view path) { return SimpleLoader::Load(path); }

}  // namespace app
