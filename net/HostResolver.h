#pragma once

#include <netinet/in.h>

#include <chrono>
#include <string>

#include "net/IoResult.h"
#include "net/WakeSignal.h"

namespace HotFix_Common {

struct ResolvedHost {
  IoResult result;
  in_addr address{};  // valid when result is Ok
};

// The IPv4 address of `host`: the host itself when it is a dotted address,
// else the first IPv4 address a name lookup gives. A lookup that has not
// answered by `deadline` (or before `stop` is raised) is abandoned: it
// finishes on a helper thread of its own, so a dead name server never holds
// up a connect attempt or a stop.
ResolvedHost ResolveIPv4(const std::string& host, std::chrono::steady_clock::time_point deadline,
                         const WakeSignal& stop);

}  // namespace HotFix_Common
