/*
 * Finds the screenshot option on a command line and saves the platform's last frame as a PNG. The
 * two functions share no state; the caller parses first and writes once the wanted frame has been
 * presented.
 */
#include "view/platform/Screenshot.h"

#include <string_view>

#include "battle/ports/LogTools.h"
#include "view/render/ImageCodec.h"

namespace view {

// The first match decides. When the flag is absent `error` is left untouched, which is how a
// caller tells that from a missing name.
std::optional<std::filesystem::path> ScreenshotArgument(std::span<char* const> args, std::string* error) {
  constexpr std::string_view kFlag = "--screenshot";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i] ? std::string_view(args[i]) : std::string_view();
    if (arg == kFlag) {
      if (i + 1 < args.size() && args[i + 1] && *args[i + 1]) return std::filesystem::path(args[i + 1]);
      if (error) *error = "--screenshot needs a file name";
      return std::nullopt;
    }
    // In "--screenshot=a.png" the flag takes 12 characters, '=' sits at index 12 and the name
    // starts at 13. Something like "--screenshots" matches neither form.
    if (arg.starts_with(kFlag) && arg.size() > kFlag.size() && arg[kFlag.size()] == '=') {
      if (arg.size() > kFlag.size() + 1) return std::filesystem::path(std::string(arg.substr(kFlag.size() + 1)));
      if (error) *error = "--screenshot needs a file name";
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool WriteScreenshot(Platform& platform, const std::filesystem::path& file) {
  using HotFix_Common::LogTools;
  std::optional<Image> pixels = platform.ReadPixels();
  if (!pixels) {
    LogTools::LogError("screenshot: this platform cannot read its frame back");
    return false;
  }
  std::string why;
  if (!WritePng(*pixels, file, &why)) {
    LogTools::LogError("screenshot: " + why);
    return false;
  }
  return true;
}

}  // namespace view
