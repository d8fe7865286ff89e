#pragma once
// The placement row of a card for the computer players ("Json/basic_ai.json"):
// the card and its list of placement rules, and the search that turns the
// rules into a drop point.
//
// The search runs inside the lockstep simulation: it walks players, units
// and rules in list order, computes in Fix64 only and draws from SRandom only
// where a rule says so, so every client finds the same point.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/AITargetBase.h"
#include "ai/AITargetPositionNode.h"
#include "battle/CardType.h"
#include "battle/defs/CardBase.h"
#include "battle/defs/UnitBase.h"

namespace HotFix_Common {

class Player;

class AIBase {
 public:
  // One row: [card id, card name, rule list (a list of rule rows, often as
  // text)]. The card must be in the card catalogue (loaded first).
  AIBase(const Json& row, TableWhere where);

  int m_nCardId = 0;
  std::string m_sCardName;
  std::vector<AITargetBase> m_aiTargetList;
  CardBasePtr m_cardBase;  // the card of m_nCardId
  UnitBasePtr m_unitBase;  // its unit row; none for a card without one

  // The drop point for a card of cardType (the card unit's attack distance
  // and body width given) by the first rule of targetList that yields one;
  // none when no rule does, or the player has no hero or side. min is the
  // lower x bound of points on a face-to-face map (catalog 6).
  static std::optional<AITargetPositionNode> getPlacePosition(Player* player, Fix64 min, CardType cardType,
                                                              Fix64 unitAtkDistance, Fix64 unitBodyWidth,
                                                              const std::vector<AITargetBase>& targetList);
};

using AIBasePtr = std::shared_ptr<const AIBase>;

}  // namespace HotFix_Common
