/*
 * Free functions map the room type to a list, a visibility or a settings key, and the components
 * apply the answers to scene nodes. The lists and the main panel are settled once in OnStart, the
 * help line again on each update.
 */
#include "view/battle/navhelp/HelpPanels.h"

#include "view/scene/Scene.h"
#include "view/ui/Button.h"

namespace HotFix_Common {

HelpList HelpListFor(int roomType) {
  if (roomType == 1 || roomType == 5) return HelpList::Single;
  if (roomType == 4) return HelpList::Adventure;
  return HelpList::ThreeVThree;
}

bool HelpLineActive(int roomType, bool singleView, std::optional<bool> buttonActive) {
  if (buttonActive) return *buttonActive;
  const bool singleRoom = roomType == 1 || roomType == 4 || roomType == 5;
  return singleRoom ? singleView : !singleView;
}

// Room types 1 and 5 share a key, so having seen the panel in one counts for the other.
std::optional<std::string> HelpPanelKey(int roomType, int catalog) {
  if (roomType == 1 || roomType == 5) return std::string("helpSingle");
  if (roomType == 4) {
    if (catalog == 99) return std::nullopt;
    return std::string("helpAdventure");
  }
  return std::string("help3V3");
}

void HelpBuildingVisible::OnStart() {
  view::Scene& scene = GetScene();
  if (listAll.empty()) return;
  // Read before anything moves, because the first entry may itself be in the chosen list and be
  // repositioned. With y = 100, entry 2 lands at -60.
  const view::Vec3 first = scene.LocalPosition(listAll.front());
  // Hiding comes first; afterwards it would switch off chosen entries that are also in listAll.
  for (view::NodeHandle entry : listAll) scene.SetActive(entry, false);
  const HelpList which = HelpListFor(roomType);
  const std::vector<view::NodeHandle>& chosen =
      which == HelpList::Single ? listSingle : which == HelpList::Adventure ? listAdventure : list3V3;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    scene.SetActive(chosen[i], true);
    scene.SetLocalPosition(chosen[i], {first.x, first.y - 80.0f * static_cast<float>(i), 0});
  }
}

void HelpLineVisible::OnUpdate(float) {
  view::Scene& scene = GetScene();
  const std::optional<bool> button = scene.Alive(Btn) ? std::optional<bool>(scene.ActiveSelf(Btn)) : std::nullopt;
  scene.SetActive(line, HelpLineActive(roomType, SingleView, button));
}

void HelpMainPanel::show(bool shown) {
  GetScene().SetActive(Node(), shown);
  GetScene().SetActive(pnlHelp, shown);
}

void HelpMainPanel::OnStart() {
  // Registered ahead of the early returns, so the button closes the panel even if it is opened
  // later by other means.
  if (auto* button = GetScene().Get<view::Button>(Node())) button->AddListener([this] { show(false); });
  const std::optional<std::string> key = HelpPanelKey(roomType, catalog);
  if (!key) {
    show(false);
    return;
  }
  // Without getVal the panel counts as unseen and opens.
  if (getVal && getVal(*key) == std::optional<std::string>("1")) {
    show(false);
    return;
  }
  show(true);
  // Remembered on opening, not on closing, so leaving without pressing the button still counts as
  // seen.
  if (change) change(*key, "1");
}

}  // namespace HotFix_Common
