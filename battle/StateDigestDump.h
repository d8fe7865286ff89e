#pragma once
// The battle state as text, one value per line: "frame object field value",
// for example "120 troop#1/player#1001/unit#7 hp 4096000". Two clients that
// drift apart compare their dumps of the same frame to find the first value
// that differs; the digest only tells that one does.

#include <ostream>
#include <string>
#include <vector>

#include "battle/StateDigestVisitor.h"

namespace HotFix_Common {

class StateDigestDump final : public StateVisitor {
 public:
  StateDigestDump(std::ostream& out, int frame) : m_out(out), m_frame(frame) {}

  void BeginObject(std::string_view kind, std::int64_t id) override;
  void EndObject() override;
  void Value(std::string_view field, std::int64_t value) override;
  using StateVisitor::Value;

  // Writes the current battle's state (VisitBattleState) at its frame.
  static void Write(std::ostream& out);

 private:
  std::ostream& m_out;
  int m_frame;
  std::vector<std::string> m_path;
};

}  // namespace HotFix_Common
