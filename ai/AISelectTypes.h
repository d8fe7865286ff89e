#pragma once
// The enumerations of the computer players' card-selection rules. Values are
// the table's; a cell may hold a value without a name, which the rules then
// treat as "none of these" (and whose text form is the number).

#include <string>

namespace HotFix_Common {

// Which units or cards a condition counts, by their counter-card binding.
enum class AIIncludeType : int { All = 0, OnlyInTarget = 1, OnlyNotInTarget = 2 };

// Whose units or cards.
enum class AISelectSide : int { Friend = 1, Enemy = 2, All = 3 };

// What is counted; None makes the condition always true.
enum class AISelectRange : int { None = 0, Unit = 1, InVision = 2, InPlaceCardSize = 3, InCards = 4, InDecks = 5 };

// The test of a count or a cost sum against its bound.
enum class AISelectSign : int { None = 0, Equal = 1, GreaterEqual = 2, LessEqual = 3 };

// Whether a counted unit must have or lack an effect.
enum class AIEffectSign : int { NotExists = 0, Exists = 1 };

// "Unit", "InVision" ...; a value without a name as its number.
std::string EnumName(AIIncludeType value);
std::string EnumName(AISelectSide value);
std::string EnumName(AISelectRange value);
std::string EnumName(AISelectSign value);
std::string EnumName(AIEffectSign value);

}  // namespace HotFix_Common
