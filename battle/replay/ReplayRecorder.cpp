#include "battle/replay/ReplayRecorder.h"

namespace HotFix_Common {

void ReplayRecorder::Start(const Packet::GameInitPacket& setUp, nlohmann::json serverConfig) {
  m_data.packet = setUp;
  m_data.packet.clear_frames();
  m_data.packet.clear_gameresult();
  // A replay drops the first frame of its packet; this empty frame 0 is the
  // one it drops.
  m_data.packet.add_frames()->set_frame(0);
  m_data.serverConfig = serverConfig.is_object() ? std::move(serverConfig) : nlohmann::json::object();
}

void ReplayRecorder::OnFrameApplied(const Packet::SingleFramePacket& frame) { *m_data.packet.add_frames() = frame; }

std::size_t ReplayRecorder::FrameCount() const {
  const int n = m_data.packet.frames_size();
  return n > 0 ? static_cast<std::size_t>(n - 1) : 0;
}

ReplayData ReplayRecorder::Finish(const std::optional<Packet::GameResultPacket>& result) const {
  ReplayData out = m_data;
  if (result) *out.packet.add_gameresult() = *result;
  return out;
}

}  // namespace HotFix_Common
