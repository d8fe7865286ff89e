#pragma once
// The host of the separately loaded script assembly: looks a script type's
// static method up by name and parameter count and invokes it. The battle
// uses it once, to hand the result to "HotFix_Common.BattleResultUpload"
// "Save". Headless no script assembly is loaded, so no method is found.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace HotFix_Common {

using ScriptArg = std::variant<std::int32_t, std::int64_t, bool, std::string>;

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual bool HasMethod(const std::string& typeName, const std::string& method, int parameterCount) const = 0;
  virtual void InvokeStatic(const std::string& typeName, const std::string& method,
                            const std::vector<ScriptArg>& args) = 0;
};

class HeadlessScriptHost final : public ScriptHost {
 public:
  bool HasMethod(const std::string&, const std::string&, int) const override { return false; }
  void InvokeStatic(const std::string&, const std::string&, const std::vector<ScriptArg>&) override {}
};

}  // namespace HotFix_Common
