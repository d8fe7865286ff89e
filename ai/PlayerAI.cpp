// PlayerAI: construction and the decision cycle.

#include "ai/PlayerAI.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "ai/AIAgainstCard.h"
#include "ai/AIState.h"
#include "ai/AIStateBuilders.h"
#include "ai/AIStateManager.h"
#include "ai/states/AIStateMoveTo.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"
#include "net/wire/HexText.h"

namespace HotFix_Common {
namespace {

// The text as it may be shown in a message: bytes outside printable ASCII
// as \xNN, and no more than a line's worth of it.
std::string shownText(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + Packet::HexText(Packet::ByteView(&c, 1));
    }
  }
  out += text.size() > kShown ? "\"..." : "\"";
  return out;
}

// Whole numbers separated by single blanks, as the seat's packet carries
// them. The text comes from outside the battle: anything else refuses it,
// on every client alike, rather than play with a reserve no one can agree on.
std::vector<int> parseReserve(const std::string& text, int playerId) {
  std::vector<int> reserve;
  if (text.empty()) return reserve;
  std::string_view rest(text);
  for (;;) {
    const std::size_t blank = rest.find(' ');
    const std::string_view piece = rest.substr(0, blank);
    std::string_view digits = piece;
    // One sign at most: "+5" and "-5", never "+-5".
    if (!digits.empty() && digits.front() == '+' && (digits.size() < 2 || digits[1] != '-')) digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
      throw BattleSetupError("computer seat " + std::to_string(playerId) + ": aiEnergyRemain " + shownText(text) +
                             " is not whole numbers separated by single blanks");
    reserve.push_back(value);
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return reserve;
}

}  // namespace

PlayerAI::PlayerAI(int playerId, int index, int aiTime, int aiType, RaceType race, const std::string& aiEnergyRemain,
                   int aiAltarTime, int aiRuleRelation)
    : Player(playerId, index) {
  m_bAiOpen = true;
  // Hundredths of a second, divided in single precision before conversion
  // (33 gives raw 1351), as every client converts it.
  m_fixAiTime = Fix64(static_cast<float>(aiTime) / 100.0f);
  m_nAiType = aiType;
  m_nAiAttackArsenalTowerTime = Fix64(aiAltarTime);
  m_nAiRuleRelation = aiRuleRelation;
  const AIManager& manager = AIManager::Instance();
  m_tables = manager.tables();
  m_listAISelectCard = manager.getAISelectCard(aiType, race);
  m_aiSateManager = GameData::g_map ? GameData::g_map->CreateAIStateManager(this)
                                    : AIStateBuilders::MakeManager(this, AIBuilderTable::MapObject);
  m_aiEnergyRemain = parseReserve(aiEnergyRemain, playerId);
  // The computer's place zone reaches half a unit farther than a human's.
  m_fixPlaceCardSizeUnit = GameData::g_fixPlaceCardSizeUnit + 0.5f;
  m_fixPlaceCardSizeMagic = GameData::g_fixPlaceCardSizeMagic + 0.5f;
}

void PlayerAI::ResetAiPlaceCardNextStamp() { m_fixNextPlaceCard = GameData::g_fixGameLogicTime; }

void PlayerAI::SetLastLogicOpt(const Packet::GameOpToClient* /*op*/) { m_lastOpt = logicAI(); }

const Packet::GameOpToClient& PlayerAI::logicAI() {
  m_op = Packet::GameOpToClient();
  const MapObject* map = GameData::g_map;
  if (map && map->AIStop) return m_op;
  // Face to face the hero is not steered; only cards are placed.
  if (map && map->Catalog == 6) {
    placeCardAI(m_op);
    return m_op;
  }
  if (!m_hero || m_hero->m_bKilled) return m_op;
  // A counter card waiting for energy keeps the hero free of states.
  if (m_nGroup > 0 && m_aiPlaceAgainstCardState == AIPlaceCardResult::WaitForEnergy)
    m_aiSateManager->ClearCurrentAiState();
  else
    m_aiSateManager->logicUpdate();
  placeCardAI(m_op);
  heroAction();
  return m_op;
}

void PlayerAI::heroAction() {
  AIStateManager& machine = *m_aiSateManager;
  UnitHero& hero = *m_hero;

  // The front order becomes a move; it stays in the queue until it is done.
  if (!m_listOperator.empty() && machine.CanMove() && hero.CanMove()) {
    const AIOperator& order = m_listOperator.front();
    LogAITrace("LogicAI: " + EnumName(order.Type()));
    AIState* state = nullptr;
    BattleArena& arena = GameData::Arena();
    switch (order.Type()) {
      case AIOperatorType::Move: state = arena.make<AIStateMoveTo>(this, order.m_fixV3MoveTarget); break;
      case AIOperatorType::AttackUnit: state = arena.make<AIStateMoveTo>(this, order.m_Target); break;
      case AIOperatorType::PickTreasure:
        state = arena.make<AIStateMoveTo>(this, order.m_Target, GameData::g_fixMoveCompletedThreshold, true);
        break;
      default: return;
    }
    machine.SetCurrentAiState(state);
    return;
  }

  if (machine.CanAttack() && hero.CanAttack() && hero.Attack(true)) {
    hero.m_fixCurrentMoveSpeed = Fix64::Zero;
    return;
  }

  if (!(machine.CanMove() && hero.CanMove())) return;
  if (!m_lockTarget || m_lockTarget->m_bKilled) {
    BattleUnitObject* answered = m_lockedAgainstCard ? m_lockedAgainstCard->Unit() : nullptr;
    if (answered && !answered->m_bKilled) {
      m_lockTarget = answered;
    } else {
      const TargetObject nearest =
          LockStep::deref(GameData::g_troopManager).getNearestTarget(m_troop, hero.m_fixv3LogicPosition, nullptr);
      if (!nearest.IsNull()) m_lockTarget = nearest.m_target;
    }
  }
  if (!m_lockTarget || m_lockTarget->m_bKilled) {
    hero.m_fixCurrentMoveSpeed = Fix64::Zero;
  } else if (!m_lockTarget->checkStatus(Status::Invisible)) {
    hero.MoveToTarget(m_lockTarget, GameData::g_fixMoveCompletedThreshold, !machine.m_bCanForceToPickTreasure);
  } else if (!(m_nGroup > 0 && m_aiPlaceAgainstCardState == AIPlaceCardResult::WaitForEnergy)) {
    machine.NoTargetAction();
  }
}

}  // namespace HotFix_Common
