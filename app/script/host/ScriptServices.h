#pragma once
// The host services behind the scripts' log, scene loads and frame count
// (Ostrelle.Host.Native, app/script/managed/native_calls.json; the other
// host calls reach the client through app/script/bind/ScriptBindings.h).
// The client installs its own; tests record the calls.

#include <string_view>

namespace app {

class ScriptServices {
 public:
  virtual ~ScriptServices() = default;
  virtual void Log(std::string_view message) = 0;
  virtual void LogError(std::string_view message) = 0;
  // What the scripts sent, after the notification bus has delivered it to
  // every mediator (the host's screens among them): for the client's log,
  // never to be delivered again. The body as text ("" for none).
  virtual void SendNotification(std::string_view name, std::string_view body) = 0;
  // False when the host has no scene of that name. The scene changes after
  // the frame, never inside the call: the caller is a script running in a
  // component that the change may destroy.
  virtual bool LoadScene(std::string_view sceneName, bool additive) = 0;
  virtual int FrameCount() const = 0;
};

}  // namespace app
