// ostrelle: the client. It opens its window (or, with --null-platform, runs
// without one), opens the start scene, whose start component loads the
// script assembly and steps its start facade every frame, and runs the main
// loop until the window is closed or --frames have passed. `ostrelle --help`
// lists the options. With --input-script a file's timed pointer and key
// events stand in for a person: they are handed to the platform before the
// frame they name (in a window as SDL events, so they take the window's own
// input path, and the real mouse is ignored). With --digest each battle's
// state digests go to standard output as the battle runner prints them.
// With --autoplay the client clicks its own way through the flow
// (Autopilot.h), dragging the 3v3 battle's cards with pointer events (or,
// with --computer-seat, with a computer in the local seat), prints each battle's
// result table and ends back on the main screen.
//
// Exit status: 0 when start-up went well (the start facade was made) and an
// autoplay went to its end; 1 when start-up failed (the start-up's own line
// is in the log, and a closing line says why), when no window can be had,
// when the screenshot cannot be written, when the input script cannot be
// read, or when the autoplay stopped short; 2 for bad options. Every
// failure is one line on standard error.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "app/client/Autopilot.h"
#include "app/client/Client.h"
#include "app/client/ClientOptions.h"
#include "app/client/InputScript.h"
#include "app/services/SeatChoice.h"
#include "battle/ports/LogTools.h"
#include "view/platform/FixedStepPlatform.h"
#include "view/platform/NullPlatform.h"
#include "view/platform/Platform.h"
#include "view/platform/Screenshot.h"
#ifdef OSTRELLE_HAS_WINDOW
#include "view/platform/sdl/SdlEventPush.h"
#endif

namespace {

using HotFix_Common::LogTools;

// Hands the script's events of a frame to the platform: the Null platform's
// script, or the window's event queue.
void Feed(view::Platform& platform, bool null, std::span<const view::InputEvent> events) {
  for (const view::InputEvent& event : events) {
    if (null) {
      static_cast<view::NullPlatform&>(static_cast<view::FixedStepPlatform&>(platform).Inner()).Push(event);
      continue;
    }
#ifdef OSTRELLE_HAS_WINDOW
    std::string error;
    if (!view::PushSdlEvent(event, platform.Size(), &error))
      std::fprintf(stderr, "ostrelle: input script: %s\n", error.c_str());
#endif
  }
}

std::unique_ptr<view::Platform> MakePlatform(const app::ClientOptions& options) {
  const view::PlatformOptions window{"ostrelle", options.size, !options.frames};
  if (!options.nullPlatform) {
#ifdef OSTRELLE_HAS_WINDOW
    return view::MakeSdlPlatform(window);  // none: it has said why
#else
    LogTools::LogError("ostrelle: this build has no window backend (SDL2 was not found); run with --null-platform");
    return nullptr;
#endif
  }
  // The Null clock moves only when told: one frame at 60 a second each.
  return std::make_unique<view::FixedStepPlatform>(std::make_unique<view::NullPlatform>(window),
                                                   view::NullPlatform::kDefaultStep);
}

}  // namespace

int main(int argc, char** argv) {
  app::ClientOptions options;
  options.resources = OSTRELLE_PACKAGED_DEFAULT;
  std::string error;
  if (!app::ParseClientOptions(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), options,
                               error)) {
    std::fprintf(stderr, "ostrelle: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::ClientHelp().c_str(), stdout);
    return 0;
  }
  LogTools::SetVerbose(options.verbose);
  std::optional<app::InputScript> input;
  if (options.inputScript) {
    try {
      input = app::InputScript::Read(*options.inputScript);
    } catch (const app::InputScriptError& e) {
      std::fprintf(stderr, "ostrelle: input script %s\n", e.what());
      return 1;
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.resources, ec)) {
    std::fprintf(stderr, "ostrelle: no packaged folder at %s (--resources)\n", options.resources.c_str());
    return 1;
  }

  const std::unique_ptr<view::Platform> platform = MakePlatform(options);
  if (!platform) return 1;
#ifdef OSTRELLE_HAS_WINDOW
  if ((input || options.autoplay) && !options.nullPlatform) view::IgnoreWindowMouse();
#endif
  app::SeatChoice::SetComputer(options.computerSeat);
  std::optional<app::Autopilot> autopilot;
  std::ofstream resultFile;
  if (options.autoplay) {
    std::error_code made;
    std::filesystem::create_directories(options.autoplayOut, made);
    resultFile.open(options.autoplayOut / "result.txt");
    if (!resultFile) {
      std::fprintf(stderr, "ostrelle: cannot write %s\n", (options.autoplayOut / "result.txt").c_str());
      return 1;
    }
    autopilot.emplace(options.autoplayOut, !options.nullPlatform, options.computerSeat);
  }

  int status = 0;
  {
    app::ClientSetup setup;
    setup.dataFolder = options.dataDir;
    setup.resources = options.resources;
    if (options.digest) {
      setup.battleReport.line = [](const std::string& line) { std::cout << line << std::endl; };
      setup.battleReport.digestEvery = options.digestEvery;
    }
    setup.battleReport.record = options.record;
    if (autopilot)
      setup.battleReport.table = [&resultFile](const std::string& line) {
        std::cout << line << std::endl;
        resultFile << line << '\n';
      };
    app::Client client(*platform, std::move(setup));
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
      if (input) Feed(*platform, options.nullPlatform, input->At(client.FrameCount() + 1));
      if (autopilot) {
        Feed(*platform, options.nullPlatform, autopilot->Before(client.Stage().GetScene(), platform->Size()));
        if (autopilot->Done() || autopilot->Failure()) break;
      }
      if (!client.Frame()) break;
      if (autopilot) autopilot->After(*platform);
    }
    if (autopilot) {
      resultFile.flush();
      if (const auto& why = autopilot->Failure()) {
        LogTools::LogError("ostrelle: " + *why);
        status = 1;
      } else if (!autopilot->Done()) {
        LogTools::LogError("ostrelle: the autoplay had not ended when the frames ran out");
        status = 1;
      } else {
        std::cout << "autoplay: " << autopilot->CardsDragged() << " cards dragged, " << autopilot->Shots().size()
                  << " screenshots and the result table in "
                  << options.autoplayOut.string() << std::endl;
      }
    }
    if (options.screenshot && !view::WriteScreenshot(*platform, *options.screenshot)) status = 1;
    if (const auto why = client.StartFailure()) {
      LogTools::LogError("ostrelle: start-up failed: " + *why);
      status = 1;
    }
  }
  return status;
}
