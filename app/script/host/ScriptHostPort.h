#pragma once
// The simulation's script host port served by the script runtime: the
// frame exchange finds "HotFix_Common.BattleResultUpload" "Save" and hands
// it the battle's result. A failing call is logged and the battle goes on.

#include <memory>

#include "app/script/host/IScriptHost.h"
#include "battle/ports/ScriptHost.h"

namespace app {

class ScriptHostPort final : public HotFix_Common::ScriptHost {
 public:
  explicit ScriptHostPort(std::shared_ptr<IScriptHost> host) : m_host(std::move(host)) {}

  bool HasMethod(const std::string& typeName, const std::string& method, int parameterCount) const override;
  void InvokeStatic(const std::string& typeName, const std::string& method,
                    const std::vector<HotFix_Common::ScriptArg>& args) override;

 private:
  std::optional<ScriptMethod> find(const std::string& typeName, const std::string& method, int parameterCount) const;

  std::shared_ptr<IScriptHost> m_host;
};

}  // namespace app
