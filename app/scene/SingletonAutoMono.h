#pragma once
// A self-making singleton of the shell: the first getInstance makes a
// persistent scene object named after T's full type name, with T on it.
// When that object has been destroyed, the next call makes a new one (and a
// new T); a caller still holding the old T keeps a valid, orphaned object.
//
//   class ABManager : public app::SingletonAutoMono<ABManager> { ... };
//   ABManager::getInstance()->...
//
// Main thread only, like the scene it lives in. Without a scene layer
// installed there is nothing to destroy the object, so the first T stays.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/scene/KeptObject.h"

namespace app {

// "app::ABManager" for app::ABManager.
template <class T>
std::string FullTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

template <class T>
class SingletonAutoMono {
 public:
  static std::shared_ptr<T> getInstance() {
    State& s = state();
    if (s.host.Refresh(FullTypeName<T>()) || !s.instance) s.instance = std::make_shared<T>();
    return s.instance;
  }

  // The scene object that carries the instance (empty without a scene layer).
  static ObjectHandle getObject() { return state().host.Object(); }

 protected:
  SingletonAutoMono() = default;

 private:
  struct State {
    std::shared_ptr<T> instance;
    KeptObject host;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace app
