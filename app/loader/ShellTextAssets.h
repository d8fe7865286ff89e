#pragma once
// The simulation's text loads (its tables, map scenes and grid bytes) served
// from the client's bundles: installed into HotFix_Common::SimpleLoader by
// the shell's services. The bundles sit where the headless loader reads its
// files, so both read the same bytes.

#include "battle/ports/SimpleLoader.h"

namespace app {

class ShellTextAssets final : public HotFix_Common::TextAssets {
 public:
  std::optional<std::string> LoadText(std::string_view path) override;
  // On the main thread only: the text arrives through the routine host.
  void LoadTextAsync(std::string_view path, TextReady ready) override;
  std::optional<std::string> LoadBytes(std::string_view path) override;
};

}  // namespace app
