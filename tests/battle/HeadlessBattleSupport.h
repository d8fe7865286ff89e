#pragma once
// The start and the end that every small battle fixture shares: a fresh
// headless single-room battle on a plain map, and the reset after it, so no
// fixture leaves state or installed ports behind for the next test; and the
// sides and players such a fixture makes by hand.

#include <utility>

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "fixedpoint/Errors.h"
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

// A fixture's hands on the battle objects, in the battle's arena.
struct BattleObjects {
  // A side, added to the troop manager.
  static Troop* addTroop(int id) {
    Troop* troop = GameData::Arena().make<Troop>(id);
    LockStep::deref(GameData::g_troopManager).addTroop(troop);
    return troop;
  }
  // A player of class P, made with the player id and the rest of P's
  // constructor arguments (the seat index first; without any, the troop's
  // next seat), joined to the troop.
  template <class P = Player, class... Args>
  static P* addPlayer(Troop* troop, int playerId, Args&&... rest) {
    P* player = nullptr;
    if constexpr (sizeof...(Args) == 0)
      player = GameData::Arena().make<P>(playerId, static_cast<int>(troop->m_listPlayer.size()));
    else
      player = GameData::Arena().make<P>(playerId, std::forward<Args>(rest)...);
    troop->addPlayer(player);
    return player;
  }
};

}  // namespace HotFix_Common::testsupport
