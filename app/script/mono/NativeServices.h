#pragma once

#include <memory>

#include "app/script/host/ScriptServices.h"

namespace app::mono {

// The services the internal calls reach; none restores the unwired ones.
void InstallNativeServices(std::shared_ptr<ScriptServices> services);

}  // namespace app::mono
