#pragma once
// "NotifyOnClick": a template component that makes its node's button post a
// named notification on the client's bus when clicked, so a screen's
// controls reach the script mediators that listen for it:
//
//   {"type": "Button"}, {"type": "NotifyOnClick", "notification": "START_APP_ENTER"}
//
// A node without a button gets one line in the log and no listener.

#include "view/assets/ObjectTemplate.h"
#include "view/bus/NotificationBus.h"

namespace app {

// The bus outlives the registry.
void RegisterNotifyOnClick(view::TemplateComponents& components, view::NotificationBus& bus);

}  // namespace app
