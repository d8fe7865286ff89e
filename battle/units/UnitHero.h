#pragma once
// The leader hero of a player.
//
// A human player's hero walks in the direction of the joystick that the frame
// operations carry, one step per frame that carries a deflection; a computer
// player's hero is moved by the computer player. Strength drains while the
// hero walks and recovers while it stands; at 0 the hero walks slower.
// Treasures within 1 are opened for the player. Soldiers of the player read
// the hero's nearest enemy in vision, cached for the frame.
//
// The local player's hero also keeps a predicted position for drawing: each
// frame it replays, from the logic position, the local operations already
// sent but not yet applied, so the hero answers the joystick before the
// server's frames come back. The prediction is this client's alone: it reads
// the frame exchange's list of local operations and writes only the render
// fields below, never anything the simulation reads.

#include <span>
#include <vector>

#include "battle/units/UnitSoldier.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class UnitTreasure;

class UnitHero : public UnitSoldier {
 public:
  // Strength full, both strength clocks at 0, no treasure near, the first
  // treasure openable at 1 s, the prediction standing.
  UnitHero(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr cardLevelEffect);

  static constexpr int kMaxStrength = 120;
  // Joystick components travel as hundredths; honest clients send at most
  // 100 either way.
  static constexpr int kJoystickLimit = 100;

  int m_strength = kMaxStrength;
  Fix64 m_strengthNextRecovery;  // seconds stood since the last recovery
  Fix64 m_strngthNextDec;        // seconds walked since the last drain
  std::vector<UnitTreasure*> m_listNearbyTreasure;  // in the order they came near
  TargetObject m_targetInVision;                    // cleared every frame
  Fix64 m_fixNextOpenTreasure = Fix64::One;         // logic time
  FixVector3 m_v3RenderPosition;
  FixVector3 m_v3LastRenderPosition;
  Fix64 m_fixRenderMoveSpeed;  // 1 while the prediction walks
  FixVector3 m_v3RenderFaceDirection;

  // Ground for the drawn position of the local hero.
  static constexpr std::uint32_t kGroundLayerMask = 512;

  int stregth() const { return m_strength; }
  Fix64 RenderMoveSpeed() const { return m_fixRenderMoveSpeed; }
  // Setting 1 on the local player's hero first makes the camera follow it.
  void setRenderMoveSpeed(Fix64 speed);
  FixVector3 RenderFaceDirection() const { return m_v3RenderFaceDirection; }
  void setRenderFaceDirection(FixVector3 direction) { m_v3RenderFaceDirection = direction; }
  FixVector3 RenderPosition() const { return m_v3RenderPosition; }

  // A joystick component as it enters the simulation: clamped to ±100.
  static int ClampJoystick(int value);
  // The facing of a joystick operation: (x / 100, 0, y / 100) divided in
  // single precision, from the clamped components.
  static FixVector3 JoystickFacing(int x, int y);

  // The player's operation of the frame, or none. A computer player's hero
  // ignores it. A deflection faces the hero that way at its move speed and
  // stops its skill; no operation, or none deflected, stands it still.
  void SetLogicLastDirection(const Packet::GameOpToClient* op);

  // The nearest enemy in vision, searched at most once a frame.
  TargetObject GetNearestUnitInVision();
  bool CheckTreasureInList(const UnitTreasure* treasure) const;
  // The first id of unitIds (in order) of a living enemy unit, treasure side
  // left out, that has locked this hero as its attack target and whose
  // counter entry is pinned to the front: a computer hero so held does
  // nothing new. 0 when none; a given target whose unit id comes first in
  // the list ends the search with 0.
  int CheckLockedByUnit(std::span<const int> unitIds, const BattleUnitObject* target = nullptr) const;
  void AddTreasure(UnitTreasure* treasure);
  void RemoveTreasure(UnitTreasure* treasure);
  void ResetRenderPosition() { m_v3RenderPosition = m_fixv3LogicPosition; }
  // Asks for the enemy troops and keeps nothing.
  void checkNearbyUnit();
  bool checkTargetRace() const { return true; }

  // ---- overrides, in slot order ----
  // The local hero is drawn at its predicted position.
  void updateRenderPosition(float interpolation) override;
  // Its view goes 3 s after it.
  void destroySceneObject() override;
  void recordLastPos() override;
  // Kind 4, in battle from the start; the prediction starts on the hero.
  void onCreate() override;
  void OnLogic(Fix64 dt) override;
  void updateAfterRender(Fix64 dt) override;
  // Strength, its two clocks and the next treasure opening (the drawn
  // prediction is each client's own and stays out).
  void VisitKindState(StateVisitor& visitor) const override;
  // The soldier's death, then the player and the map decide what follows.
  void onDie() override;
  void loadProperties() override;
  // At strength 0 (with strength on) 0.6 of the speed.
  Fix64 getMoveSpeed() override;
  // A hero never walks by itself.
  void doAttackOrMove(Fix64 dt) override;

 private:
  bool isLocal() const;
  void updateNearbyTreasures();
  void openNearbyTreasures();
  void predictRenderPosition();
  void updateStrength(Fix64 dt);
  void showTip(const char* tip) const;
};

}  // namespace HotFix_Common
