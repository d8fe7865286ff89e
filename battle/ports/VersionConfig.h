#pragma once
// The client and resource versions, written first into a player's result
// data.

#include <string>

namespace HotFix_Common {

struct VersionConfig {
  static inline std::string app_version = "0.1.0";
  static inline std::string res_version = "0";
};

}  // namespace HotFix_Common
