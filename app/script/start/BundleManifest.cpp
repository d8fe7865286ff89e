/*
 * Starts the bundle manager's manifest read at once and returns a routine whose Step stays true
 * for as long as RoutineManager reports that read's handle as running.
 */
#include "app/script/start/BundleManifest.h"

#include "app/bundles/ABManager.h"
#include "app/routine/RoutineManager.h"

namespace app {
namespace {

class WhileRunning final : public ComponentRoutine {
 public:
  explicit WhileRunning(RoutineHandle handle) : m_handle(handle) {}
  bool Step() override { return RoutineManager::IsRunning(m_handle); }

 private:
  RoutineHandle m_handle;
};

}  // namespace

std::unique_ptr<ComponentRoutine> ABManagerManifest::InitManifest() {
  return std::make_unique<WhileRunning>(ABManager::getInstance()->InitManifest());
}

}  // namespace app
