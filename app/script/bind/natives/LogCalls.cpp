// The scripts' log, scene loads and frame count, through the installed
// ScriptServices.

#include "NativeCalls.g.h"
#include "app/script/bind/natives/NativeSupport.h"

namespace app::native {

void Log(const std::string& message) { Bindings().Services().Log(message); }
void LogError(const std::string& message) { Bindings().Services().LogError(message); }
bool LoadScene(const std::string& sceneName, bool additive) { return Bindings().Services().LoadScene(sceneName, additive); }
std::int32_t FrameCount() { return Bindings().Services().FrameCount(); }

}  // namespace app::native
