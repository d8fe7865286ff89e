#pragma once
// The computer-player log panel: the trace lines of the player the
// developer picked, in colour, newest last. Hidden at its start; shown by
// whoever wants to read it. The text is shared by the process (any panel
// shows the same log) and only the last lines are kept.

#include <string>
#include <string_view>

#include "view/scene/Component.h"

namespace app {

class AIDebugLog : public view::Component {
 public:
  static constexpr const char* White = "ffffff";
  static constexpr const char* Black = "000000";
  static constexpr const char* Red = "ff0000";
  static constexpr const char* Blue = "0000ff";
  static constexpr std::size_t kKeptLines = 40;

  // A line in one of the colours above.
  static void Append(std::string_view text, const char* colour);
  // The shared text: "<color=#rrggbb>line</color>" per line.
  static const std::string& Builder() { return builder(); }
  static bool Dirty() { return dirty(); }
  static void Clear();

  // The node that shows the text (a Text below the panel's node).
  view::NodeHandle textNode;

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;

 private:
  static std::string& builder();
  static bool& dirty();
};

}  // namespace app
