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

// The sanitizer build checks for leaks at exit; the GL driver, X and SDL keep
// process-long allocations of their own that are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libGL.so\nleak:libGLdispatch\nleak:libLLVM\nleak:swrast_dri\nleak:libgallium\n"
         "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libSDL2\nleak:libEGL\nleak:libglapi\nleak:libdrm\n";
}
