#pragma once
// The battle HUD pieces the players talk to: the replay status panels, the
// local status panel, the card slots, the place zone on the hero, the
// joystick and the team panel. The simulation never reads them back (the
// joystick reaches the battle only through the operations the frame exchange
// sends). Headless the factory makes none of them, and every caller tests
// for none, so a missing panel never fails a logic frame.

#include <functional>
#include <memory>

#include "battle/Common.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class CardData;
class Player;
class PlayerLocal;
class Troop;

// A player status panel ("LeftPlayerInfo", "RightPlayerInfo").
class PlayerStatusView {
 public:
  virtual ~PlayerStatusView() = default;
  virtual void SetLeft(bool /*left*/) {}
  virtual void Init() {}
  // Replay mode: the panel follows this player.
  virtual void SetPlayer(Player* player) { m_player = player; }
  Player* player() const { return m_player; }
  // Replay mode with a player: the placed card on the panel.
  virtual void ShowCardPlace(CardData* /*card*/) {}
  // Sets the card's fly-in start to the panel's draw-card marker.
  virtual void ShowDrawCard(CardData* /*card*/) {}

 protected:
  Player* m_player = nullptr;
};

// The local status panel (energy, cards left, the change and draw buttons).
class BattlePlayerStatus {
 public:
  virtual ~BattlePlayerStatus() = default;
  Player* m_player = nullptr;
  virtual void ShowDrawCard(CardData* /*card*/) {}
};

// One slot of the card bar.
class BattleCardUI {
 public:
  virtual ~BattleCardUI() = default;
  PlayerLocal* playerLocal = nullptr;
  CardData* m_cardData = nullptr;  // the shown card
  bool CanDrag = false;
  bool Selected = false;
  // None empties the slot.
  virtual void SetCardData(PlayerLocal* /*player*/, CardData* card) { m_cardData = card; }
  virtual void CancelPlace() {}
};

// The place-zone marker on the hero.
class BattlePlayerPlaceZone {
 public:
  virtual ~BattlePlayerPlaceZone() = default;
  bool m_bShow = false;
  virtual void ChangeSize(Fix64 /*radius*/) {}
  virtual void ChangePlaceZoneInRange(bool /*inRange*/) {}
};

// The on-screen joystick.
class JoystickView {
 public:
  virtual ~JoystickView() = default;
  // The stick shows where the finger lands.
  virtual void SetDynamic() {}
  // Called with the stick's vector on every change.
  std::function<void(float x, float y)> onValueChanged;
};

// The team panel of the three-against-three and two-against-two rooms.
class TroopInfoView {
 public:
  virtual ~TroopInfoView() = default;
  virtual void SetLocalTroop(Troop* /*troop*/) {}
  virtual void SetEnemyTroop(Troop* /*troop*/) {}
};

// The development panel's choice of the player whose computer-player trace
// is logged (0: none).
struct PlayerGizmos {
  static inline int DebugPlayer = 0;
};

// Adds the pieces to scene objects; headless it makes none.
class PlayerViewFactory {
 public:
  virtual ~PlayerViewFactory() = default;
  virtual std::unique_ptr<PlayerStatusView> AddPlayerStatusView(SceneObjectHandle /*object*/) { return nullptr; }
  virtual std::unique_ptr<BattlePlayerStatus> AddBattlePlayerStatus(SceneObjectHandle /*object*/) {
    return nullptr;
  }
  virtual std::unique_ptr<BattleCardUI> AddBattleCardUI(SceneObjectHandle /*object*/) { return nullptr; }
  virtual std::unique_ptr<BattlePlayerPlaceZone> AddPlaceZone(SceneObjectHandle /*heroObject*/) { return nullptr; }
  virtual std::unique_ptr<JoystickView> BindJoystick(SceneObjectHandle /*object*/) { return nullptr; }
  // The team panel "pnlTroopInfo", when the screen has one.
  virtual TroopInfoView* TroopInfo() { return nullptr; }
};

}  // namespace HotFix_Common
