#pragma once
// The run of ostrelle-battle: set-up, the simulated rendered-frame clock, the
// digests, the recording and the summary.

#include <atomic>
#include <ostream>

#include "tools/battle_runner/RunnerOptions.h"

namespace HotFix_Common {

// Raised by the interrupt handler: the run stops after the current frame and
// still writes its recording and summary.
extern std::atomic<bool> g_runnerStop;

// Exit status: 0 done, 1 the battle could not be run (the reason is one line
// on err, naming the file at fault).
int RunBattle(const RunnerOptions& options, std::ostream& out, std::ostream& err, bool progressLine);

}  // namespace HotFix_Common
