/*
 * Turns a walk over the battle state into text lines, using a stack of object paths so that each
 * value is written with the place it belongs to.
 */
#include "battle/StateDigestDump.h"

#include "battle/GameData.h"
#include "battle/StateDigest.h"

namespace HotFix_Common {

void StateDigestDump::BeginObject(std::string_view kind, std::int64_t id) {
  std::string name(kind);
  name += '#';
  name += std::to_string(id);
  // Each entry holds the full path: player 7 inside "troop#1" is stored as "troop#1/player#7".
  if (!m_path.empty()) name = m_path.back() + "/" + name;
  m_path.push_back(std::move(name));
}

void StateDigestDump::EndObject() {
  if (!m_path.empty()) m_path.pop_back();
}

void StateDigestDump::Value(std::string_view field, std::int64_t value) {
  m_out << m_frame << ' ' << (m_path.empty() ? std::string("-") : m_path.back()) << ' ' << field << ' ' << value
        << '\n';
}

void StateDigestDump::Write(std::ostream& out) {
  StateDigestDump dump(out, GameData::g_uGameLogicFrame);
  VisitBattleState(dump);
}

}  // namespace HotFix_Common
