#pragma once
// Names every file of the simulation uses. The simulation lives in
// HotFix_Common; the fixed-point types come from LockStep.

#include "fixedpoint/Errors.h"
#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixVector2.h"
#include "fixedpoint/FixVector3.h"
#include "fixedpoint/SRandom.h"

namespace HotFix_Common {

using LockStep::Fix64;
using LockStep::FixVector2;
using LockStep::FixVector3;
using LockStep::SRandom;

}  // namespace HotFix_Common
