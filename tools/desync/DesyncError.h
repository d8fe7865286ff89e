#pragma once
// A log or dump that cannot be compared: missing, unreadable or not of the
// runner's form. The message names the file and, where there is one, the
// line ("a.log:12: ...").

#include <stdexcept>
#include <string>

namespace HotFix_Common {

class DesyncInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace HotFix_Common
