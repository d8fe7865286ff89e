// The window backend's seam of ostrelle-play: input goes into SDL's own
// queue, as the window system delivers it.

#include "tools/ostrelle_play/PlayInput.h"
#include "view/platform/sdl/SdlEventPush.h"

namespace ostrelle_play {

void KeepOnlyPushedPointer() { view::IgnoreWindowMouse(); }

bool PushWindowEvent(const view::InputEvent& event, view::WindowSize window, std::string& error) {
  return view::PushSdlEvent(event, window, &error);
}

void PushWindowClick(int x, int y) { view::PushSdlClick(static_cast<float>(x), static_cast<float>(y)); }

}  // namespace ostrelle_play
