#pragma once
// A counter-card rule of the computer players: their card CardId answers a
// human card, placed at this distance and position, with this place type.

namespace HotFix_Common {

class AITroopChange_AgainstCard {
 public:
  int CardId = 0;
  int distance = 0;
  int position = 0;
  int type = 0;
};

}  // namespace HotFix_Common
