#include "tools/ostrelle_play/PlayClicks.h"

#include "view/platform/NullPlatform.h"

namespace ostrelle_play {

// A window's click goes through SDL (SdlPush.cpp), or nowhere in a
// build without the window backend (NoWindow.cpp).
void PushWindowClick(int x, int y);

void PushClick(view::Platform& platform, bool nullPlatform, float x, float y) {
  if (!nullPlatform) {
    PushWindowClick(static_cast<int>(x), static_cast<int>(y));
    return;
  }
  auto& null = static_cast<view::NullPlatform&>(platform);
  view::InputEvent e;
  e.pointerId = 0;
  e.x = x;
  e.y = y;
  e.kind = view::InputKind::PointerDown;
  null.Push(e);
  e.kind = view::InputKind::PointerUp;
  null.Push(e);
}

}  // namespace ostrelle_play
