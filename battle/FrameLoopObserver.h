#pragma once
// Watches the lockstep loop from outside the simulation: a recorder keeps
// every frame the battle applies, the runner prints digests at chosen frames.
// Observers never change battle state.

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class FrameLoopObserver {
 public:
  virtual ~FrameLoopObserver() = default;
  // A frame is about to be applied (replay and live alike).
  virtual void OnFrameApplied(const Packet::SingleFramePacket& /*frame*/) {}
  // The frame counter and the clock have just advanced, with or without a
  // frame (after the end of the battle they advance alone).
  virtual void OnFrameCounted() {}
  // Asked after each frame of a catch-up (several arrived frames run in one
  // rendered frame): true runs no further frame in this rendered frame; the
  // rest wait for the next. The host's frame limit and stop request.
  virtual bool HoldCatchUp() { return false; }
};

}  // namespace HotFix_Common
