#pragma once
// The start component's manifest step on the real bundle manager: it starts
// ABManager.InitManifest (a routine of the shell's RoutineManager, which the
// client steps every frame) and stays while that runs.

#include <memory>

#include "app/script/start/StartAppPorts.h"

namespace app {

class ABManagerManifest final : public ManifestLoader {
 public:
  std::unique_ptr<ComponentRoutine> InitManifest() override;
};

}  // namespace app
