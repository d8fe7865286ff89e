/*
 * Builds script proxies under the name each script gives and keeps them in a map, telling a proxy
 * when it enters and when it leaves.
 */
#include "app/script/bind/adaptors/ProxyAdaptor.h"

namespace app {

ScriptResult<std::shared_ptr<ProxyAdaptor>> ProxyAdaptor::Create(std::shared_ptr<IScriptHost> host,
                                                                 ScriptObject proxy) {
  auto name = AskName(*host, proxy, kBase, "ProxyName");
  if (!name) return ScriptError{name.error()};
  // AskName needs both the host and the proxy, so they are moved only once it has succeeded.
  return std::make_shared<ProxyAdaptor>(std::move(name).value(), std::move(host), std::move(proxy));
}

void ProxyRegistry::Register(std::shared_ptr<ProxyAdaptor> proxy) {
  if (!proxy) return;
  Remove(proxy->ProxyName());
  const std::string name = proxy->ProxyName();
  m_proxies[name] = proxy;
  // The entry is already stored, so a script that retrieves its own name from OnRegister finds
  // itself.
  proxy->OnRegister();
}

std::shared_ptr<ProxyAdaptor> ProxyRegistry::Retrieve(const std::string& name) const {
  auto it = m_proxies.find(name);
  return it == m_proxies.end() ? nullptr : it->second;
}

std::shared_ptr<ProxyAdaptor> ProxyRegistry::Remove(const std::string& name) {
  auto it = m_proxies.find(name);
  if (it == m_proxies.end()) return nullptr;
  std::shared_ptr<ProxyAdaptor> proxy = std::move(it->second);
  m_proxies.erase(it);
  // The entry is erased first, so a look-up of this name made from OnRemove finds nothing; the
  // local pointer keeps the proxy alive through the call.
  proxy->OnRemove();
  return proxy;
}

}  // namespace app
