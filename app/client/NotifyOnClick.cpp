/*
 * Registers a component that checks its notification name while the template is read and, once the
 * node's tree is built, adds a listener to the node's button that posts the name on the bus.
 */
#include "app/client/NotifyOnClick.h"

#include <string>

#include "battle/ports/LogTools.h"
#include "view/ui/Button.h"

namespace app {

void RegisterNotifyOnClick(view::TemplateComponents& components, view::NotificationBus& bus) {
  components.Register("NotifyOnClick", [&bus](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type", "notification"});
    std::string name = at.String("notification", "");
    // A missing member and an empty one both end here, before any node is built.
    if (name.empty()) at.Fail("a notification name is needed");
    return view::ComponentBuilder([&bus, name](view::TemplateBuild& build, view::NodeHandle node) {
      // The button may come after this in the node's list.
      build.afterTree.push_back([&bus, name, &scene = build.scene, node] {
        auto* button = scene.Get<view::Button>(node);
        if (!button) {
          HotFix_Common::LogTools::LogError("NotifyOnClick: \"" + scene.Name(node) + "\" has no button; \"" + name +
                                            "\" is never sent");
          return;
        }
        // The listener keeps its own copy of the name but only a reference to the bus.
        button->AddListener([&bus, name] { bus.SendNotification(name); });
      });
    });
  });
}

}  // namespace app
