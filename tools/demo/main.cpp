// ostrelle-demo [--frames N] [--step SECONDS] [--assets DIR] [--font FILE] [--screenshot FILE]
//
// The platform layer's demo in a real window: the demo scene (a unit
// sprite, a quad moved by a tween, the button "确定") run frame by frame
// through the stage. Without --frames it runs until the window is closed.
// --step gives every frame the same time step instead of the clock's, so
// the frames are the same on every run; --screenshot writes the last frame
// as a PNG. Missing or broken assets are logged in one line each and shown
// as the magenta placeholder; without a display the program says so in one
// line and exits 1.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "tools/demo/DemoScene.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/FixedStepPlatform.h"
#include "view/platform/Platform.h"
#include "view/platform/Screenshot.h"
#include "view/text/TextLayout.h"

namespace {

struct Options {
  long frames = 0;  // 0: until quit
  double step = 0;  // 0: the clock's
  std::filesystem::path assets = OSTRELLE_DEMO_ASSETS;
  std::string font = view::Font::DefaultPath();
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

int Usage() {
  std::cerr << "usage: ostrelle-demo [--frames N] [--step SECONDS] [--assets DIR] [--font FILE] [--screenshot FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto screenshot = view::ScreenshotArgument({argv, static_cast<std::size_t>(argc)}, &error);
  if (!error.empty()) {
    std::cerr << "ostrelle-demo: " << error << '\n';
    return 2;
  }
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      if (!ParseNumber(argv[++i], options.frames) || options.frames < 1) return Usage();
    } else if (arg == "--step" && hasValue) {
      if (!ParseNumber(argv[++i], options.step) || !(options.step > 0 && options.step <= 1)) return Usage();
    } else if (arg == "--assets" && hasValue) {
      options.assets = argv[++i];
    } else if (arg == "--font" && hasValue) {
      options.font = argv[++i];
    } else if (arg == "--screenshot") {
      ++i;  // read by ScreenshotArgument
    } else if (!arg.starts_with("--screenshot=")) {
      return Usage();
    }
  }

  std::unique_ptr<view::Platform> platform = view::MakeSdlPlatform({"ostrelle-demo", {1280, 720}, options.step == 0});
  if (!platform) return 1;  // the platform has said why, in one line
  if (options.step > 0) platform = std::make_unique<view::FixedStepPlatform>(std::move(platform), options.step);

  view::TextureRegistry textures;
  view::Assets assets(options.assets, textures);
  view::NotificationBus bus;
  const std::unique_ptr<view::Font> font = view::Font::Load(options.font, textures);
  view::Stage stage(*platform, bus, assets, font.get());
  demo::DemoScene scene(stage, assets);

  for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame)
    if (!stage.Frame()) break;
  if (screenshot && !view::WriteScreenshot(*platform, *screenshot)) return 1;
  return 0;
}
