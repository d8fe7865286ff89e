#pragma once
// Operations scripted by logic frame, for battles without a person at the
// controls (the battle runner, tests).
//
// Scripted operations join the frames the local exchange makes, by the
// number the frame carries: frame n is the n-th logic frame of the battle.
// They never pass through send ticks, so a scripted battle is the same at any
// rendered frame rate. (The first 46 frames only record positions, so
// operations act from frame 47 on.)
//
// The file form is JSON: a list of SingleFramePacket objects in their JSON
// form, for example
//   [{"frame": 60, "ops": [{"playerId": 1001, "x": 100}]},
//    {"frame": 75, "ops": [{"playerId": 1001, "cardId": 1201, "slotId": 1}]}]

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class FrameScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FrameScript {
 public:
  // Throws FrameScriptError naming the entry that is wrong.
  static FrameScript FromJson(std::string_view text);

  // Adds the frame's operations after any already scripted for its number.
  void Add(const Packet::SingleFramePacket& frame);
  // The operations of frame n, or none.
  const std::vector<Packet::GameOpToClient>* OpsFor(int frame) const;

  // Every scripted frame's operations, by frame number.
  const std::map<int, std::vector<Packet::GameOpToClient>>& ByFrame() const { return m_ops; }

  bool Empty() const { return m_ops.empty(); }
  std::size_t FrameCount() const { return m_ops.size(); }

 private:
  std::map<int, std::vector<Packet::GameOpToClient>> m_ops;
};

}  // namespace HotFix_Common
