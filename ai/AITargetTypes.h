#pragma once
// The enumerations of the computer players' placement rules and counter
// rows. Values are the tables'; a value without a name is kept as it is and
// falls to each rule's "any other value" case.

namespace HotFix_Common {

// Which of the candidate units a placement rule aims at.
enum class AITargetState : int {
  None = 0,
  HP_Decrease_Max = 1,
  HP_Min = 2,
  HP_Max = 3,
  Energy_Min = 4,
  Energy_Max = 5,
  Hero = 6,
};

// The ring radius around a target.
enum class AITargetDistance : int {
  Center = 0,
  Body_Width = 1,
  Attack_Distance = 2,
  Fixed_Distance1 = 3,
  Fixed_Distance2 = 4,
  Fixed_Distance3 = 5,
};

// How the drop point is chosen among the candidate points.
enum class AITargetPositionType : int {
  None = 0,
  Random = 1,
  Max_Enemy = 2,
  Max_Friend = 3,
  Max_Enemy_Building = 4,
  Max_Friend_Building = 5,
  Max_Enemy_Unit = 6,
  Max_Friend_Unit = 7,
  Min_Enemy = 8,
  Min_Friend = 9,
  Min_Distance_To_Center = 10,
};

}  // namespace HotFix_Common
