// The units and cards a rule makes when it acts on at least one target.

#include <vector>

#include "battle/GameData.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/CardBase.h"
#include "battle/defs/SkillBase.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitArsenalTower.h"
#include "combat/SkillData.h"
#include "combat/SkillFixSteps.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {
namespace skillfix {

namespace {

// The militia's call: the units it makes join the arsenal tower that made it.
constexpr int kCallToArms = 126;

}  // namespace

void MakeUnits(SkillTargetData& rule, BattleUnitObject& caster, const std::vector<TargetObject>& targets,
               Player* replaceMaker) {
  const SkillTargetBase& row = *rule.m_skillTargetBase;
  const FixVector3 position = LockStep::deref(targets.front().m_target).m_fixv3LogicPosition;
  Player* casterPlayer = caster.m_player;
  // A treasure's skill works for the player who opened it, but only the
  // random kinds go to that player.
  Player* player = replaceMaker ? replaceMaker : casterPlayer;

  for (const MakeUnitBase& make : row.m_stMakeUnits) {
    switch (make.m_type) {
      case MakeUnitType::ToUnits: {
        UnitCreateParams ucp(make.m_unitId, CardType::none);
        ucp.position = position;
        ucp.maker = &caster;
        const std::vector<BattleUnitObject*> made =
            LockStep::deref(casterPlayer).createUnit(ucp, make.m_nAmount, caster.getMakeUnitEffects(), false);
        if (LockStep::deref(rule.m_skill->m_basicData).m_skillId == kCallToArms)
          if (auto* tower = dynamic_cast<UnitArsenalTower*>(caster.m_beckonUnit))
            for (BattleUnitObject* unit : made) tower->AddUnit(unit);
        break;
      }
      case MakeUnitType::ToDecks:
        // The amount is not used by the deck: one card goes in.
        LockStep::deref(casterPlayer).addCardToDecks(make.m_unitId, make.m_nAmount, 0, make.m_nLevel, false);
        break;
      case MakeUnitType::ToDecksRandom: {
        CardBasePtr card = rule.GetRandomCard(make.m_race, make.m_CardType, player);
        if (card)
          LockStep::deref(player).addCardToDecks(card->m_nCardId, make.m_nAmount, 1, make.m_nLevel, true);
        else
          LogTools::Log("card is null");
        break;
      }
      case MakeUnitType::ToUnitsRandom: {
        CardBasePtr card = rule.GetRandomCard(make.m_race, MakeUnitCardType::Solider, player);
        if (!card) break;
        UnitCreateParams ucp(card->m_nCardId, CardType::none);
        ucp.position = position;
        ucp.UnitCreateType = UnitCreateType::Treasure;
        const CardLevel* level = card->getLevelEffect(make.m_nLevel);
        const std::vector<BattleUnitObject*> made =
            LockStep::deref(player).createUnit(ucp, 1, level ? level->m_levelEffect : nullptr, false);
        if (replaceMaker && caster.m_type == CardType::Treasure && GameData::g_GameType == RoomSingle)
          for (BattleUnitObject* unit : made) replaceMaker->m_listPickFromBox.push_back(unit);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace skillfix
}  // namespace HotFix_Common
