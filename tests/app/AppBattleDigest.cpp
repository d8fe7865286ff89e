// The battle runner with the shell's services installed: the same command
// line as ostrelle-battle, but every table, map scene and grid the battle
// reads comes through the shell's loader (the asset bundles), its log through
// the client log and its configuration through the shell's store. The output
// must equal the headless runner's. On standard error it says how many
// assets the shell's loader served, so a test can tell it was used.
//
//   app-battle-digest DATA_FOLDER [ostrelle-battle options...]

#include <atomic>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellServices.h"
#include "app/loader/ShellTextAssets.h"
#include "battle/ports/SimpleLoader.h"
#include "tools/battle_runner/Runner.h"
#include "tools/battle_runner/RunnerOptions.h"

namespace {

// Counts what passes through the shell's route.
class CountingAssets final : public HotFix_Common::TextAssets {
 public:
  std::optional<std::string> LoadText(std::string_view path) override { return count(m_inner.LoadText(path)); }
  void LoadTextAsync(std::string_view path, TextReady ready) override {
    m_inner.LoadTextAsync(path, std::move(ready));
  }
  std::optional<std::string> LoadBytes(std::string_view path) override { return count(m_inner.LoadBytes(path)); }
  int Served() const { return m_served.load(); }

 private:
  std::optional<std::string> count(std::optional<std::string> bytes) {
    if (bytes) ++m_served;
    return bytes;
  }
  app::ShellTextAssets m_inner;
  std::atomic<int> m_served{0};
};

}  // namespace

int main(int argc, char** argv) {
  using namespace HotFix_Common;
  if (argc < 2) {
    std::cerr << "usage: app-battle-digest DATA_FOLDER [ostrelle-battle options...]\n";
    return 2;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  RunnerOptions options;
  try {
    options = ParseRunnerOptions(args);
  } catch (const UsageError& e) {
    std::cerr << "app-battle-digest: " << e.what() << '\n';
    return 2;
  }
  if (options.resources) SimpleLoader::SetResourceRoot(*options.resources);
  app::ShellServices shell(app::ShellOptions{std::filesystem::path(argv[1]), {}, nullptr});
  auto counting = std::make_shared<CountingAssets>();
  SimpleLoader::Install(counting);
  const int status = RunBattle(options, std::cout, std::cerr, false);
  std::cerr << "shell loader served " << counting->Served() << " assets\n";
  return status;
}
