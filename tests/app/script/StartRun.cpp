// Runs the start scene headless on the real runtime, as the client does
// without a window:
//   scripthost_start_run --packaged DIR --data-dir DIR --frames N [--bundles DIR] [--verbose]
// The scripts' log goes to standard output, errors to standard error. With
// --bundles the bundle manager reads its manifest from the packaged bundles
// there (or the data folder's updated copy) and the run ends with the line
// "bundle manifest: N groups" (or "bundle manifest: not read"). Exits 0 once
// the start facade runs, 1 when start-up failed, 2 on bad arguments.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/bundles/ABManager.h"
#include "app/routine/RoutineManager.h"
#include "app/script/bind/Registrations.h"
#include "app/script/mono/MonoScriptHost.h"
#include "app/script/start/BundleManifest.h"
#include "app/script/start/StandIns.h"
#include "app/script/start/StartAppUI.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/VersionMgr.h"
#include "battle/ports/LogTools.h"

namespace {

int usage(const std::string& problem) {
  std::fprintf(stderr, "scripthost_start_run: %s (usage: --packaged DIR --data-dir DIR --frames N [--bundles DIR] [--verbose])\n",
               problem.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string packaged;
  std::string dataDir;
  std::string bundles;
  int frames = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--verbose") {
      HotFix_Common::LogTools::SetVerbose(true);
      continue;
    }
    if (i + 1 >= argc) return usage(std::string(arg) + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--packaged") {
      packaged = value;
    } else if (arg == "--data-dir") {
      dataDir = value;
    } else if (arg == "--bundles") {
      bundles = value;
    } else if (arg == "--frames") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || n < 0 || n > 1000000) return usage("--frames takes 0 to 1000000");
      frames = static_cast<int>(n);
    } else {
      return usage("unknown option " + std::string(arg));
    }
  }
  if (packaged.empty() || dataDir.empty() || frames < 0) return usage("--packaged, --data-dir and --frames are needed");

  app::AssetbundleLoader::packagedRoot = packaged;
  app::DownloadConfig::downLoadPath = dataDir;
  int frame = 0;
  app::ConsoleEngineLog log;
  app::HeadlessStartScene scene({1280, 720});
  app::LocalFileRequests files;
  app::FixedQuality quality;
  app::InstantManifest instantManifest;
  app::ABManagerManifest bundleManifest;
  if (!bundles.empty()) {
    app::AssetbundleLoader::bundleRoot = bundles;
    app::AssetbundleLoader::ConfigureBundleLoader();
  }
  app::ManifestLoader& manifest = bundles.empty() ? static_cast<app::ManifestLoader&>(instantManifest) : bundleManifest;
  app::StartAppPorts ports{scene, files, quality, manifest, log,
                           [&]() -> app::ScriptResult<std::shared_ptr<app::IScriptHost>> {
                             auto host = app::MonoScriptHost::Start(
                                 {packaged + "/hotfix", std::make_shared<app::HeadlessScriptServices>(log, frame)});
                             if (!host) return app::ScriptError{host.error()};
                             return std::shared_ptr<app::IScriptHost>(std::move(host).value());
                           },
                           [](app::IScriptHost& host) { (void)app::RegisterScriptHost(host); }};
  app::StartAppUI start(std::move(ports));
  start.Awake();
  for (frame = 1; frame <= frames; ++frame) {
    start.Update();
    scene.Update();
    app::RoutineManager::Step(1.0 / 60);
  }
  start.OnDestroy();
  if (!bundles.empty()) {
    const auto& read = app::ABManager::getInstance()->mainManifest;
    std::printf("bundle manifest: %s\n",
                read ? (std::to_string(read->GetAllAssetBundles().size()) + " groups").c_str() : "not read");
  }
  if (start.loadState() == app::StartAppUI::LoadState::Failed) {
    std::fprintf(stderr, "start-up failed: %s\n", start.failure().c_str());
    return 1;
  }
  return 0;
}
