#pragma once
// A unit was asked for whose id the unit catalogue does not know: the tables
// shipped with the client do not match the battle.

#include "fixedpoint/Errors.h"

namespace HotFix_Common {

class UnitFactoryError : public LockStep::SimError {
 public:
  using LockStep::SimError::SimError;
};

}  // namespace HotFix_Common
