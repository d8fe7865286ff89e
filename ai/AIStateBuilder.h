#pragma once
// Makes a behaviour state when it applies to a computer player now.
//
// Each state class has one builder, shared by every computer player of the
// process (AIStateBuilders::Shared), so a builder keeps no per-player data:
// only the remove-after-use flag, which a battle's set-up clears.

namespace HotFix_Common {

class AIState;
class PlayerAI;

class AIStateBuilder {
 public:
  AIStateBuilder() = default;
  AIStateBuilder(const AIStateBuilder&) = delete;
  AIStateBuilder& operator=(const AIStateBuilder&) = delete;
  virtual ~AIStateBuilder() = default;

  // Once set, a manager drops this builder from its list the first time it
  // yields a state there.
  bool m_bNeedRmove = false;
  bool NeedRmove() const { return m_bNeedRmove; }

  // A new state (made in the battle's arena) when it applies to the player,
  // else none.
  virtual AIState* create(PlayerAI* /*player*/, bool /*canCancel*/) { return nullptr; }
};

}  // namespace HotFix_Common
