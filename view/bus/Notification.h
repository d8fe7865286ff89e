#pragma once
// A named notification with an optional body, as screens and mediators pass
// them ("GAME_START", "UDP_DISCONNECTED", a progress packet as body).

#include <any>
#include <string>

namespace view {

struct Notification {
  std::string name;
  std::any body;
  std::string type;
};

}  // namespace view
