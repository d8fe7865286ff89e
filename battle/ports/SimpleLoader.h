#pragma once
// Text assets of the client ("Res/" + path), read from a resource root.
// The whole path is matched lower-cased, as the client's bundles are named:
// "Json/basic_cards.json" is the file res/json/basic_cards.json below the root.
//
// Table names come from code and data (map skins, grid file names), so a path
// is checked before it is opened: it must be relative and may not climb out of
// the root. A missing or refused file reads as none.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace HotFix_Common {

class SimpleLoader {
 public:
  // Loads "Res/" + path below the resource root; none when missing or refused.
  static std::optional<std::string> LoadText(std::string_view path);
  // The same, handing the text to the callback (at once: there is no loader thread).
  static void LoadTextAsync(std::string_view path,
                            const std::function<void(std::optional<std::string>)>& callback);
  // Binary assets (map grid bytes) share the root and the checks.
  static std::optional<std::string> LoadBytes(std::string_view path);

  // The folder that holds "res/". Defaults to $OSTRELLE_DATA, else the bundled data/.
  static void SetResourceRoot(std::filesystem::path root);
  static std::filesystem::path ResourceRoot();

  // The full path of "Res/" + path, or none when the path is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view path);
};

}  // namespace HotFix_Common
