/*
 * Gives the abstract Font its static entry points: Load opens a TrueTypeFont, or logs the reason
 * and returns null, and DefaultPath names the file to try.
 */
#include <cstdlib>
#include <filesystem>

#include "battle/ports/LogTools.h"
#include "view/text/TextLayout.h"
#include "view/text/TrueTypeFont.h"

namespace view {

std::unique_ptr<Font> Font::Load(const std::string& path, TextureRegistry& textures) {
  std::string why;
  std::unique_ptr<TrueTypeFont> font = TrueTypeFont::Open(path, textures, &why);
  if (!font) {
    HotFix_Common::LogTools::LogError(why + "; text will not be drawn");
    return nullptr;
  }
  return font;
}

std::string Font::DefaultPath() {
  static constexpr const char* kInstalled = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::error_code ec;
  // With an error_code a failed check reads as false instead of throwing, so the environment
  // variable gets its turn.
  if (std::filesystem::is_regular_file(kInstalled, ec)) return kInstalled;
  if (const char* chosen = std::getenv("OSTRELLE_FONT"); chosen && *chosen) return chosen;
  // Loading it then says plainly which font is missing.
  return kInstalled;
}

}  // namespace view
