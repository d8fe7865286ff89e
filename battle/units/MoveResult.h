#pragma once
// Results of a unit's walking steps and of its path searches.

namespace HotFix_Common {

enum class MoveResult : int { FAILURE = 0, SUCCESS = 1, ARRIVED = 2 };

enum class FindPathResult : int { FAILURE = 0, SUCCESS = 1, ARRIVED = 2 };

}  // namespace HotFix_Common
