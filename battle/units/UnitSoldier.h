#pragma once
// A moving fighter, and the base of buildings and heroes.
//
// Each frame a soldier either steps the skill it casts or decides what to do:
// attack what is in reach, else walk: to the unit it is locked on, along its
// lane, to the enemy its hero fights, to the enemy hero or crystal, or after
// its hero. Its creation, entry, first attack and death each cast the first
// skill of that trigger once.

#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

class UnitHero;

class UnitSoldier : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;

  // The lane point the soldier is walking to; infinity: none.
  FixVector3 m_lockPathPoint = FixVector3::Infinity;

  // A blocked spawn point within 100 of the owner's living hero is walked
  // toward the hero until walkable, at most 20 unit steps, else the hero's
  // own point is taken. Any other point stays.
  FixVector3 RetrievePosition(FixVector3 pos) override;
  // Kind 1: moves and may be attacked.
  void onCreate() override;
  // The base placement, then once the first OnCreate skill of an owned unit.
  void PlaceInBattle() override;
  void OnLogic(Fix64 dt) override;
  void updateAfterRender(Fix64 dt) override;
  // Stops the skill, casts the first OnDie skill and tells the view.
  void onDie() override;
  void doAttackOrMove(Fix64 dt) override;
  // Also drops the locked lane point.
  void ClearPath() override;

  // Stands while near the living hero, else walks after it; with the hero
  // dead or missing the soldier stands.
  void FollowHero();

 protected:
  // The entry casts: once on first sighting an enemy (delayed cool-downs
  // start, the first OnEnter skill), once on first having one in reach (the
  // first OnStartAttack skill).
  void onEnterBattle();
  // The first skill of that trigger, in template order; none when absent.
  SkillData* firstSkillWithTrigger(SkillTriggerType trigger) const;
  // The current skill steps and is dropped once it completes.
  void stepCurrentSkill(Fix64 dt);
  // The owner's hero while it is not killed; none otherwise.
  UnitHero* livingHero() const;
  // Walks a blocked point toward the owner's living hero: at most 20 unit
  // steps with y 0, stopping at the first walkable one. Returns whether a
  // walkable point was reached; pos is the last point stepped to.
  bool walkOutTowardHero(FixVector3& pos, const UnitHero& hero) const;
  // Walks to the enemy crystal of the own troop; with none, after the hero.
  void moveToEnemyCrystalOrFollow();
};

}  // namespace HotFix_Common
