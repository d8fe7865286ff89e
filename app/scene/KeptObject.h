#pragma once
// A scene object that survives scene changes and is made on demand: the
// host object of a self-making singleton or of the routine host. It is made
// again once it was destroyed or the scene layer was replaced; without a
// scene layer there is nothing to make and nothing to destroy it.

#include <string_view>

#include "app/scene/ObjectFactory.h"

namespace app {

class KeptObject {
 public:
  // Makes the object when it was never made or is gone; true when it did.
  bool Refresh(std::string_view name) {
    const std::shared_ptr<ObjectFactory> objects = Objects();
    const bool gone = objects ? (m_factory != objects.get() || !objects->Alive(m_object)) : false;
    if (m_made && !gone) return false;
    m_object = objects ? objects->CreateObject(name, true) : ObjectHandle{};
    m_factory = objects.get();
    m_made = true;
    return true;
  }
  ObjectHandle Object() const { return m_object; }

 private:
  ObjectHandle m_object;
  const ObjectFactory* m_factory = nullptr;  // compared only, never called
  bool m_made = false;
};

}  // namespace app
