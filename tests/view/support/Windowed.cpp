/*
 * Treats an empty DISPLAY or WAYLAND_DISPLAY as no display; setenv's final 0 keeps an audio driver
 * already set.
 */
#include "tests/view/support/Windowed.h"

#include <cstdlib>

namespace view::testing {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void QuietAudio() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

}  // namespace view::testing
