#pragma once
// The tutorial's prompts as the dialogue screen of the scripts reads them.
// Only the callback type is here so far: the prompt builder and its chain
// come with the guided battle.

#include <functional>

namespace HotFix_Common {

class NavHelpUtils {
 public:
  class NavHelpBuilder {
   public:
    // Run when the player dismisses (or skips) a prompt.
    using CallBack = std::function<void()>;
  };
};

}  // namespace HotFix_Common
