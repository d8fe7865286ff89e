#pragma once
// The platform port: window, input, time, drawing and sound. Two backends:
// SDL2 + OpenGL 3.3 for the real window, Null for tests (fixed clock,
// scripted input, no window; it keeps the last draw list so tests can read it).

#include <memory>
#include <optional>
#include <string>

#include "view/platform/InputEvent.h"
#include "view/render/DrawList.h"
#include "view/render/Textures.h"

namespace view {

struct WindowSize {
  int width = 1280, height = 720;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Channels: 0 music (looped), 1 effect, 2 voice. A file that fails to load
  // logs one line and plays nothing.
  virtual void Play(int channel, const std::string& file, bool loop = false) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Next pending event; false when none is left for this frame.
  virtual bool PollEvent(InputEvent& out) = 0;
  // Seconds since the platform started (the Null clock moves only when told).
  virtual double Now() const = 0;
  virtual WindowSize Size() const = 0;
  // Draws a frame: uploads dirty pages of the registry, then the list.
  virtual DrawStats Present(const DrawList& list, TextureRegistry& textures) = 0;
  // The last presented frame as pixels (rows top to bottom); none when the
  // backend cannot read back.
  virtual std::optional<Image> ReadPixels() = 0;
  virtual Audio& Sound() = 0;
};

struct PlatformOptions {
  std::string title = "ostrelle";
  WindowSize size{};
  bool vsync = false;
};

// Null backend: fixed step clock, scripted events.
std::unique_ptr<Platform> MakeNullPlatform(PlatformOptions options = {});
// SDL2 + OpenGL: none (with one logged line) when no display is available.
std::unique_ptr<Platform> MakeSdlPlatform(PlatformOptions options = {});

}  // namespace view
