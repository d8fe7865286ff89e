#pragma once
// One run of ostrelle-play: the battle read as the runner reads it, the
// platform (a window, or the Null backend), the battle scene with the
// battle screen, and the frame loop until the battle's end has shown (or
// the frame limit); digests as the runner prints them.

#include <ostream>

#include "tools/ostrelle_play/PlayOptions.h"

namespace ostrelle_play {

// Exit status: 0 done; 1 the battle could not be played (one line on err),
// no display, or the screenshot could not be written.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ostrelle_play
