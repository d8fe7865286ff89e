/*
 * Words several small panels about the computer player: its current behaviour, its locked counter
 * card, a value of its hero, and the times that bear on placing cards and picking boxes. The
 * Compose methods use the computer from m_lookup untested, so they must run only while there is
 * one.
 */
#include "app/debug/ComputerPanels.h"

#include <algorithm>

#include "ai/AIAgainstCard.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "app/debug/DebugFormat.h"
#include "battle/GameData.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"

namespace app {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::Fix64;
using HotFix_Common::GameData;
using namespace debugtext;

void DebugAIStateManager::Compose(std::vector<PanelLine>& out) {
  // The watch is asked by player id and may have no state for it; the fallback text is shown then.
  const std::string* state = m_watch->Current(m_lookup.Computer()->m_nPlayerId);
  out.push_back({state ? *state : std::string("当前AI行为空")});
}

void DebugAgainstCardDetail::Compose(std::vector<PanelLine>& out) {
  // Card and unit are tested apart, so one can show "-" while the other has a name.
  const HotFix_Common::AIAgainstCard* locked = m_lookup.Computer()->m_lockedAgainstCard;
  out.push_back({"card: " + (locked && locked->m_cardData ? CardName(locked->m_cardData) : std::string("-"))});
  out.push_back({"unit: " + (locked && locked->Unit() ? UnitCardName(locked->Unit()) : std::string("-"))});
}

void DebugHeroStatus::Compose(std::vector<PanelLine>& out) {
  // The purify value as the map computes it for the purify bot walk.
  constexpr int kPurifyEffect = 8;
  // Without a hero the value stays zero and the row is still written.
  const BattleUnitObject* hero = m_lookup.Computer()->heroUnit();
  Fix64 value = Fix64::Zero;
  if (hero) {
    const Fix64 effect = hero->getEffect(kPurifyEffect);
    // The effect is a factor turned into a percentage: 1.25 gives 25, and a buff value of 10 makes
    // it 35. Negative infinity is taken as no effect and must be caught before the arithmetic.
    value = (effect == Fix64::NegativeInfinity ? Fix64::Zero : (effect - Fix64::One) * Fix64(100)) +
            hero->GetBuffEffectValue(kPurifyEffect);
  }
  out.push_back({"伤害加深: " + value.ToString() + "(" + GameData::g_nPickPurifyBotThreshold.ToString() + ")"});
}

void DebugPlaceCardSpace::Compose(std::vector<PanelLine>& out) {
  // Measured in game logic time, not by the clock.
  out.push_back({Fixed2(GameData::g_fixGameLogicTime - m_lookup.Computer()->LastPlaceCardStamp) + "s"});
}

void DebugForcePickTreasureTimes::Compose(std::vector<PanelLine>& out) {
  const HotFix_Common::PlayerAI& computer = *m_lookup.Computer();
  const HotFix_Common::AIStateManager* machine = computer.m_aiSateManager;
  const Fix64 now = GameData::g_fixGameLogicTime;
  // This time is added to each of the three limits below; without a state machine they show their
  // plain settings.
  const Fix64 forced = machine ? machine->ForceToPickTreasureTime() : Fix64::Zero;
  // The human's units that keep the computer from its box.
  Fix64 againstLongest = Fix64::Zero, boxLongest = Fix64::Zero;
  if (const HotFix_Common::Player* human = m_lookup.Human()) {
    // Only living units whose counter entry is marked killed count here, and the longest time in
    // vision wins: 3 and 5 give 5.
    for (const BattleUnitObject* unit : human->m_listUnits)
      if (Alive(unit) && unit->m_AgainstUnitInPlayer && unit->m_AgainstUnitInPlayer->m_bKilled)
        againstLongest = std::max(againstLongest, unit->TargetInVisionTime());
    for (const BattleUnitObject* unit : human->m_listPickFromBox)
      if (Alive(unit)) boxLongest = std::max(boxLongest, unit->m_fixActuallyDuration);
  }
  // One answer from the state machine colours all four rows, so a red row does not mean that its
  // own limit is unmet.
  const view::Color colour = machine && machine->CanForceToPickTreasure() ? debugcolour::kBlue : debugcolour::kRed;
  out.push_back({" 当前：" + Fixed2(now) + "s", colour});
  // The limit stands before the arrow and the actual time after it. With a forced time of 10, a
  // space of 5, now at 60 and the last card at 48, the row compares 15 with 12.
  out.push_back({" 未放卡：" + Fixed2(forced + Fix64(GameData::g_nPlaceCardSpace)) + "s -> " +
                     Fixed2(now - computer.LastPlaceCardStamp) + "s",
                 colour});
  out.push_back({" 应对卡：" + Fixed2(forced + Fix64(GameData::g_nMaxAgainstLiveTimeToPickBox)) + "s -> " +
                     Fixed2(againstLongest) + "s",
                 colour});
  // Stays at zero after the arrow when the human has no living unit from a box.
  out.push_back({" 宝箱：" + Fixed2(forced + Fix64(GameData::g_nMaxTreasureLiveTimeToPickBox)) + "s -> " +
                     Fixed2(boxLongest) + "s",
                 colour});
}

}  // namespace app
