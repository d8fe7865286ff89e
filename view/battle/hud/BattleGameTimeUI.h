#pragma once
// The battle clock on the canvas: the whole seconds of logic time as
// minutes and seconds, rewritten only when the second changes, and frozen
// once the battle has ended.

#include <string>

#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {

class BattleGameTimeUI : public view::Component {
 public:
  view::NodeHandle m_text;  // the child "Text"
  int m_nCacheTime = -1;    // the whole seconds last shown

  // "m:ss": 125 s is "2:05", 600 s "10:00".
  static std::string ToMinuteSeconds(int seconds);

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;
};

}  // namespace HotFix_Common
