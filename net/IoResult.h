#pragma once

#include <cstddef>
#include <string>

namespace HotFix_Common {

// How a blocking socket step ended. Socket code reports these as values, so
// the receive loop branches instead of catching.
enum class IoStatus {
  Ok,        // done (bytes says how many were read or written)
  Closed,    // the peer ended the connection in order
  Stopped,   // the client is stopping; not a fault
  TimedOut,  // the step's time bound ran out
  Failed,    // an error of the socket or of the input; see error
};

struct IoResult {
  IoStatus status = IoStatus::Ok;
  std::size_t bytes = 0;
  std::string error;  // for the log when status is Failed or TimedOut

  bool ok() const { return status == IoStatus::Ok; }
};

inline IoResult IoFailure(IoStatus status, std::string error, std::size_t bytes = 0) {
  return IoResult{status, bytes, std::move(error)};
}

}  // namespace HotFix_Common
