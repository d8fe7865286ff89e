#pragma once
// Keeps what a replay needs while a battle runs: the set-up as it was given
// and every frame the battle applied, in order.

#include <optional>

#include "battle/replay/ReplayFile.h"

namespace HotFix_Common {

class ReplayRecorder {
 public:
  // The set-up and the configuration the battle starts with. Frames and
  // results the set-up already carried are not kept: the recording holds the
  // frames as applied.
  void Start(const Packet::GameInitPacket& setUp, nlohmann::json serverConfig);
  void OnFrameApplied(const Packet::SingleFramePacket& frame);

  std::size_t FrameCount() const;
  // The replay of everything recorded so far, with the battle's result when
  // it has one.
  ReplayData Finish(const std::optional<Packet::GameResultPacket>& result) const;

 private:
  ReplayData m_data;
};

}  // namespace HotFix_Common
