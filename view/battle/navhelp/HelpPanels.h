#pragma once
// The battle screen's help panels by room type (room types as the battle's
// set-up has them: 1 single, 4 adventure, 5 two against two, any other three
// against three): which list of help entries shows, which help lines show,
// and the help panel that opens by itself once per room type, never in the
// guided battle.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {

enum class HelpList { Single, Adventure, ThreeVThree };

// Single and two-against-two rooms share the single list.
HelpList HelpListFor(int roomType);
// Whether a help line shows: single, adventure and two-against-two rooms
// show the single-view lines, the others the rest; a button, when there is
// one, decides by its own activity.
bool HelpLineActive(int roomType, bool singleView, std::optional<bool> buttonActive);
// The settings key of the room type's help panel; none in the guided battle
// (adventure on map catalogue 99), which never shows it.
std::optional<std::string> HelpPanelKey(int roomType, int catalog);

// At creation: hides every entry of listAll and shows the chosen list's,
// entry i at (x, y - 80 i) from the first entry of listAll.
class HelpBuildingVisible : public view::Component {
 public:
  std::vector<view::NodeHandle> listAll, listSingle, list3V3, listAdventure;
  int roomType = 0;

 protected:
  void OnStart() override;
};

// Every frame: shows or hides the line by the room type (and Btn). The
// line is another node: a node that hid itself would stop its own updates.
class HelpLineVisible : public view::Component {
 public:
  bool SingleView = false;
  view::NodeHandle Btn;
  view::NodeHandle line;
  int roomType = 0;

 protected:
  void OnUpdate(float seconds) override;
};

// At start: its button hides it and pnlHelp; the panel opens by itself the
// first time for its room type (the settings remember "1" under the key).
class HelpMainPanel : public view::Component {
 public:
  view::NodeHandle pnlHelp;
  int roomType = 0;
  int catalog = 0;
  std::function<std::optional<std::string>(const std::string&)> getVal;
  std::function<void(const std::string&, const std::string&)> change;

 protected:
  void OnStart() override;

 private:
  void show(bool shown);
};

// Holds a rectangle; does nothing.
class Below : public view::Component {
 public:
  view::NodeHandle below;
};

}  // namespace HotFix_Common
