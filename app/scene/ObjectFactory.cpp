/*
 * Holds the one shared factory in a function-local static, so it is constructed on first use,
 * whatever the static initialisation order.
 */
#include "app/scene/ObjectFactory.h"

#include <utility>

namespace app {
namespace {

std::shared_ptr<ObjectFactory>& installed() {
  static std::shared_ptr<ObjectFactory> objects;
  return objects;
}

}  // namespace

std::shared_ptr<ObjectFactory> Objects() { return installed(); }
void InstallObjects(std::shared_ptr<ObjectFactory> objects) { installed() = std::move(objects); }

}  // namespace app
