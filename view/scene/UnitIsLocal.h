#pragma once
// A component that says whether the object it sits on stands for this
// device's player (the battle presentation asks a unit's object).

namespace view {

class IUnitIsLocal {
 public:
  virtual ~IUnitIsLocal() = default;
  virtual bool IsLocal() const = 0;
};

}  // namespace view
