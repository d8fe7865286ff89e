#pragma once
// Units a computer hero failed to reach, left alone for a while so that the
// hero does not walk into the same wall every frame.
//
// One list serves every computer player. The battle's set-up empties it
// (ResetForBattle): an entry of an earlier battle points at a unit of that
// battle, and a unit of the new battle made at the same address would be
// excluded on a client that played before but not on a fresh one.

#include <cstdint>
#include <vector>

namespace HotFix_Common {

class BattleUnitObject;

struct AIExcludeUnit {
  AIExcludeUnit(BattleUnitObject* unit, std::int64_t frame) : Unit(unit), Frame(frame) {}
  BattleUnitObject* Unit = nullptr;
  std::int64_t Frame = 0;  // the logic frame until which the unit is excluded
};

class AIExcludeUnitsManager {
 public:
  AIExcludeUnitsManager() = delete;

  // The unit's entry (the first one) now runs until `frame`; a new entry is
  // appended when it has none.
  static void AddUnit(BattleUnitObject* target, int frame);
  // True while currentFrame is below the entry's frame; from that frame on
  // the entry is dropped and the answer is false. No entry: false.
  static bool CheckExistUnit(BattleUnitObject* target, int currentFrame);

  static const std::vector<AIExcludeUnit>& List() { return m_listExclude; }
  // Battle set-up: no entry survives into the next battle.
  static void ResetForBattle() { m_listExclude.clear(); }

 private:
  static std::vector<AIExcludeUnit> m_listExclude;
};

}  // namespace HotFix_Common
