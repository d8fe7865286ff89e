#pragma once
// A test marker: the component that says its object is the local player's,
// always.

#include "view/scene/Component.h"
#include "view/scene/UnitIsLocal.h"

namespace app {

class TestUnitIsLocal final : public view::Component, public view::IUnitIsLocal {
 public:
  bool IsLocal() const override { return true; }
};

}  // namespace app
