#pragma once
// The network delay box: once a second the frame exchange's mean delay; 1
// to 1000 ms show as "<n>ms" on its background, anything else (no sample,
// or a delay that means the link is gone) hides the box. Hidden in a replay.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {

class UDPDelay : public view::Component {
 public:
  float t = 0;                 // seconds since the last refresh
  view::NodeHandle background;  // shown with a delay
  view::NodeHandle text;
  // The delay in milliseconds (the frame exchange's, unless replaced).
  std::function<std::int64_t()> delay;

  // The box's text for a delay; none hides the box.
  static std::optional<std::string> DelayText(std::int64_t milliseconds);

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;
};

}  // namespace HotFix_Common
