/*
 * Holds one optional map description for the process; Set replaces it whole, and an empty value
 * clears the earlier one.
 */
#include "app/services/MatchMap.h"

namespace app {
namespace {

std::optional<HotFix_Common::MapInfo>& held() {
  static std::optional<HotFix_Common::MapInfo> info;
  return info;
}

}  // namespace

void MatchMap::Set(std::optional<HotFix_Common::MapInfo> info) { held() = std::move(info); }
const std::optional<HotFix_Common::MapInfo>& MatchMap::Current() { return held(); }

}  // namespace app
