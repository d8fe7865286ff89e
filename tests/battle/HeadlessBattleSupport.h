#pragma once
// The start and the end that every small battle fixture shares: a fresh
// headless single-room battle on a plain map, and the reset after it, so no
// fixture leaves state or installed ports behind for the next test.

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "maps/MapObject.h"

namespace HotFix_Common::testsupport {

inline void StartHeadlessBattle() {
  GameData::ResetForBattle();
  BattleServices::Install(BattleServices::Headless());
  FrameExchange::Install(nullptr);
  GameData::g_GameType = RoomSingle;
  GameData::g_map = GameData::Arena().make<MapObject>();
}

inline void EndHeadlessBattle() {
  GameData::ResetForBattle();
  FrameExchange::Install(nullptr);
}

}  // namespace HotFix_Common::testsupport
