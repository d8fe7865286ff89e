// The host functions the scripts call (declared by the generated
// NativeCalls.g.h from managed/native_calls.json). They run on the main
// thread, inside managed calls, and reach the client through the installed
// ScriptServices.

#include "NativeCalls.g.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/script/host/ScriptServices.h"
#include "app/script/mono/NativeCallSupport.h"
#include "app/script/mono/NativeServices.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

// Until the client installs its services: the log to standard output and
// the error log, no screens and no scenes.
class UnwiredServices final : public ScriptServices {
 public:
  void Log(std::string_view message) override {
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  void LogError(std::string_view message) override { HotFix_Common::LogTools::LogError(message); }
  void SendNotification(std::string_view, std::string_view) override {}
  bool LoadScene(std::string_view, bool) override { return false; }
  int FrameCount() const override { return 0; }
};

std::shared_ptr<ScriptServices>& installed() {
  static std::shared_ptr<ScriptServices> services = std::make_shared<UnwiredServices>();
  return services;
}

}  // namespace

namespace mono {

void InstallNativeServices(std::shared_ptr<ScriptServices> services) {
  installed() = services ? std::move(services) : std::make_shared<UnwiredServices>();
}

void ReportNativeCallFailure(std::string_view call) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      HotFix_Common::LogTools::LogError("Native." + std::string(call) + ": " + e.what());
    } catch (...) {
      HotFix_Common::LogTools::LogError("Native." + std::string(call) + ": unknown failure");
    }
  } catch (...) {
    // Logging itself failed; nothing more can be said without unwinding.
  }
}

}  // namespace mono

namespace native {

void Log(const std::string& message) { installed()->Log(message); }
void LogError(const std::string& message) { installed()->LogError(message); }
void SendNotification(const std::string& name, const std::string& body) { installed()->SendNotification(name, body); }
bool LoadScene(const std::string& sceneName, bool additive) { return installed()->LoadScene(sceneName, additive); }
std::int32_t FrameCount() { return installed()->FrameCount(); }

}  // namespace native
}  // namespace app
