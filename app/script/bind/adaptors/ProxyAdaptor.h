#pragma once
// A script proxy (derived from Ostrelle.Host.Proxy) as the host keeps it:
// the script answers "OnRegister" and "OnRemove". The host's proxies by
// name (ProxyRegistry) hold these.

#include <map>
#include <memory>
#include <string>

#include "app/script/bind/ScriptInstance.h"

namespace app {

class ProxyAdaptor final : public ScriptInstance {
 public:
  static constexpr std::string_view kBase = "Ostrelle.Host.Proxy";

  // The name is the script's ProxyName, asked now.
  static ScriptResult<std::shared_ptr<ProxyAdaptor>> Create(std::shared_ptr<IScriptHost> host, ScriptObject proxy);

  ProxyAdaptor(std::string name, std::shared_ptr<IScriptHost> host, ScriptObject instance)
      : ScriptInstance(std::move(host), std::move(instance)), m_name(std::move(name)) {}

  const std::string& ProxyName() const { return m_name; }
  void OnRegister() { Call(m_onRegister); }
  void OnRemove() { Call(m_onRemove); }

 private:
  std::string m_name;
  LazyMethod m_onRegister{"OnRegister", 0};
  LazyMethod m_onRemove{"OnRemove", 0};
};

// Proxies by name. One registered under a taken name replaces the old,
// which is told it is removed first.
class ProxyRegistry {
 public:
  void Register(std::shared_ptr<ProxyAdaptor> proxy);
  std::shared_ptr<ProxyAdaptor> Retrieve(const std::string& name) const;
  // The removed proxy (told already), or null.
  std::shared_ptr<ProxyAdaptor> Remove(const std::string& name);

 private:
  std::map<std::string, std::shared_ptr<ProxyAdaptor>, std::less<>> m_proxies;
};

}  // namespace app
