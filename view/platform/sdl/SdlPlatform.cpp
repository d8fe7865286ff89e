// The window platform: SDL2 for the window, input, time and sound, OpenGL
// 3.3 core (through libepoxy) for drawing.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "battle/ports/LogTools.h"
#include "view/platform/Platform.h"
#include "view/platform/sdl/SdlAudio.h"
#include "view/platform/sdl/SdlInput.h"
#include "view/render/gl/GlRenderer.h"

namespace view {
namespace {

using HotFix_Common::LogTools;

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// SDL's video stays up once opened, for the rest of the process: closing it
// closes the X display, at which Mesa unloads its driver, and the driver's
// process-long allocations would then be reported by the sanitizer build's
// leak checker from a module that is gone. A process has one display;
// opening it anew for each window gains nothing. Main thread only.
bool OpenVideo(std::string& error) {
  static bool open = false;
  if (open) return true;
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return false;
  }
  open = true;
  return true;
}

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

class SdlPlatform final : public Platform {
 public:
  ~SdlPlatform() override {
    m_renderer.reset();  // its GL objects go while the context is current
    m_audio.reset();
    m_context.reset();
    m_window.reset();
  }

  // None, with the reason in `error`, when no window can be had.
  static std::unique_ptr<SdlPlatform> Create(const PlatformOptions& options, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // A finger is a pointer of its own, never also the mouse (nor the reverse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL would fall back to its offscreen driver (and the
    // Wayland client library would print to stderr on the way): a windowed
    // program must refuse instead, unless a driver was chosen on purpose.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    if (!driverChosen && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
      error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return nullptr;
    }
    if (!OpenVideo(error)) return nullptr;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
      error = "no display available (SDL found only its " + driver + " driver)";
      return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int width = options.size.width > 0 ? options.size.width : 1280;
    const int height = options.size.height > 0 ? options.size.height : 720;
    p->m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
    if (!p->m_window) {
      error = std::string("no display available: cannot open a window (") + SDL_GetError() + ")";
      return nullptr;
    }
    p->m_context.reset(SDL_GL_CreateContext(p->m_window.get()));
    if (!p->m_context) {
      error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
      return nullptr;
    }
    if (epoxy_gl_version() < 33) {
      error = "no OpenGL 3.3 core context (the driver offers " + std::to_string(epoxy_gl_version()) + ")";
      return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    p->m_renderer = std::make_unique<GlRenderer>();
    if (!p->m_renderer->Init(&error)) return nullptr;
    p->m_audio = std::make_unique<SdlAudio>();
    p->m_start = SDL_GetPerformanceCounter();
    return p;
  }

  bool PollEvent(InputEvent& out) override {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (m_input.Map(event, Size(), out)) return true;
    return false;
  }

  double Now() const override {
    return static_cast<double>(SDL_GetPerformanceCounter() - m_start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  WindowSize Size() const override {
    WindowSize size;
    SDL_GetWindowSize(m_window.get(), &size.width, &size.height);
    return size;
  }

  DrawStats Present(const DrawList& list, TextureRegistry& textures) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window.get(), &w, &h);
    const DrawStats stats = m_renderer->Render(list, textures, w, h);
    SDL_GL_SwapWindow(m_window.get());
    return stats;
  }

  std::optional<Image> ReadPixels() override { return m_renderer->ReadPixels(); }
  Audio& Sound() override { return *m_audio; }

 private:
  SdlPlatform() = default;

  struct DestroyWindow {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct DeleteContext {
    void operator()(void* c) const { SDL_GL_DeleteContext(c); }
  };
  std::unique_ptr<SDL_Window, DestroyWindow> m_window;
  std::unique_ptr<void, DeleteContext> m_context;
  std::unique_ptr<GlRenderer> m_renderer;
  std::unique_ptr<SdlAudio> m_audio;
  SdlInput m_input;
  Uint64 m_start = 0;
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(PlatformOptions options) {
  std::string error;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(options, error);
  if (!platform) {
    LogTools::LogError("ostrelle: " + error);
    return nullptr;
  }
  return platform;
}

}  // namespace view

// The sanitizer build checks for leaks at exit; the GL driver, X and SDL keep
// process-long allocations of their own that are not ours to free. Only the
// leak checker reads these; a matched suppression is not worth a report on
// stderr, which the window programs keep to their own one-line messages.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libGL.so\nleak:libGLdispatch\nleak:libLLVM\nleak:swrast_dri\nleak:libgallium\n"
         "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libSDL2\nleak:libEGL\nleak:libglapi\nleak:libdrm\n";
}
