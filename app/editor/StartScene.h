#pragma once
// Starting the client from any scene: the start scene is loaded (single)
// unless it is the active one already. Nothing in the client calls it; it is
// the entry a developer's tool uses when it opens some other scene first.

#include <string_view>

namespace app {

class ViewObjects;

class StartScene {
 public:
  static constexpr std::string_view kStartScene = "StartAppScene";
  StartScene() = delete;
  // True when the load of the start scene was asked for.
  static bool Initialize(std::string_view activeScene);
  static bool Initialize(const ViewObjects& objects);
};

}  // namespace app
