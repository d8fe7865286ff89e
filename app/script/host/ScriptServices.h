#pragma once
// The host services the scripts call (the C++ side of Ostrelle.Host.Native,
// app/script/managed/native_calls.json). The client installs its own; tests
// record the calls.

#include <string_view>

namespace app {

class ScriptServices {
 public:
  virtual ~ScriptServices() = default;
  virtual void Log(std::string_view message) = 0;
  virtual void LogError(std::string_view message) = 0;
  virtual void SendNotification(std::string_view name, std::string_view body) = 0;
  // False when the host has no scene of that name.
  virtual bool LoadScene(std::string_view sceneName, bool additive) = 0;
  virtual int FrameCount() const = 0;
};

}  // namespace app
