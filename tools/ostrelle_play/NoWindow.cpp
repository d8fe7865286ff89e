// A build without the window backend: asking for a window says so.

#include "battle/ports/LogTools.h"
#include "tools/ostrelle_play/PlayInput.h"
#include "view/platform/Platform.h"

namespace view {

std::unique_ptr<Platform> MakeSdlPlatform(PlatformOptions) {
  HotFix_Common::LogTools::LogError("no display: this build has no window backend (use --null-platform)");
  return nullptr;
}

}  // namespace view

namespace ostrelle_play {

void PushWindowClick(int, int) {}
bool PushWindowEvent(const view::InputEvent&, view::WindowSize, std::string& error) {
  error = "the window takes no pushed events";
  return false;
}
void KeepOnlyPushedPointer() {}

}  // namespace ostrelle_play
