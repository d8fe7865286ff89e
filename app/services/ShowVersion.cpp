/*
 * Builds the label from VersionConfig on each call and caches nothing.
 */
#include "app/services/ShowVersion.h"

#include "battle/ports/VersionConfig.h"

namespace app {

std::string ShowVersion::Text() {
  return HotFix_Common::VersionConfig::app_version + " build " + HotFix_Common::VersionConfig::res_version;
}

}  // namespace app
