#pragma once
// A script delegate held by host code (a widget's listener, a tween's or a
// flipbook entry's callback, a socket's or a dialog's callback). Invoking
// it calls the script with the host's arguments, on the main thread.
//
// Any script delegate is taken; its signature is checked against the one
// the host calls with when it is first invoked (and remembered): one of
// another signature fails each time with an invalid-cast error. A failure,
// that or a script exception, is logged with the host delegate's name and
// the script's message, and goes no further: nothing unwinds through the
// host code that called it.
//
// The host delegate holds the script delegate's handle while any copy of it
// lives: replacing or dropping the host delegate frees it.

#include <memory>
#include <optional>
#include <string>

#include "app/script/host/IScriptHost.h"

namespace app {

struct DelegateConvertor;

class ScriptDelegate {
 public:
  ScriptDelegate(std::shared_ptr<IScriptHost> host, ScriptObject callable, const DelegateConvertor& convertor)
      : m_host(std::move(host)), m_callable(std::move(callable)), m_convertor(convertor) {}

  ScriptResult<ScriptValue> Invoke(ScriptArgs args);
  ScriptResult<ScriptValue> Invoke(std::initializer_list<ScriptArg> args) {
    return Invoke(ScriptArgs(args.begin(), args.size()));
  }
  IScriptHost& Host() const { return *m_host; }
  const DelegateConvertor& Convertor() const { return m_convertor; }

 private:
  // Why the delegate does not fit; none when it does.
  std::optional<std::string> mismatch() const;

  std::shared_ptr<IScriptHost> m_host;
  ScriptObject m_callable;
  const DelegateConvertor& m_convertor;
  std::optional<std::optional<std::string>> m_checked;
};

}  // namespace app
