#pragma once
// Text assets of the client ("Res/" + path), read from a resource root.
// The whole path is matched lower-cased, as the client's bundles are named:
// "Json/basic_cards.json" is the file res/json/basic_cards.json below the root.
//
// Table names come from code and data (map skins, grid file names), so a path
// is checked before it is opened: it must be relative and may not climb out of
// the root. A missing or refused file reads as none.
//
// A windowed client installs its own route behind these calls (it reads the
// same files through its asset bundles); headless, and whenever nothing is
// installed, the files are read directly.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace HotFix_Common {

// What a client installs behind the loader. The simulation may call it from
// any thread it runs on, so an installed route must allow that.
class TextAssets {
 public:
  using TextReady = std::function<void(std::optional<std::string>)>;
  virtual ~TextAssets() = default;
  virtual std::optional<std::string> LoadText(std::string_view path) = 0;
  // Hands the text (none when missing) to `ready`, now or on a later frame.
  virtual void LoadTextAsync(std::string_view path, TextReady ready) = 0;
  virtual std::optional<std::string> LoadBytes(std::string_view path) = 0;
};

class SimpleLoader {
 public:
  // Loads "Res/" + path below the resource root; none when missing or refused.
  static std::optional<std::string> LoadText(std::string_view path);
  // The same, handing the text to the callback (headless at once: there is no loader thread).
  static void LoadTextAsync(std::string_view path,
                            const std::function<void(std::optional<std::string>)>& callback);
  // Binary assets (map grid bytes) share the root and the checks.
  static std::optional<std::string> LoadBytes(std::string_view path);

  // Routes the three loads above through `assets`; none restores the files
  // below the resource root.
  static void Install(std::shared_ptr<TextAssets> assets);
  static std::shared_ptr<TextAssets> Installed();

  // The folder that holds "res/". Defaults to $OSTRELLE_DATA, else the bundled data/.
  static void SetResourceRoot(std::filesystem::path root);
  static std::filesystem::path ResourceRoot();

  // The full path of "Res/" + path, or none when the path is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view path);
};

}  // namespace HotFix_Common
