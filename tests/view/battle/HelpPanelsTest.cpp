// The help panels by room type: the list chosen and laid out, the help
// lines, and the panel that opens once per room type and never in the
// guided battle.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "view/battle/navhelp/HelpPanels.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {
namespace {

TEST(HelpPanels, ListsLinesAndKeysByRoomType) {
  struct Case {
    int room;
    HelpList list;
    bool singleLine, otherLine;  // a line without a button, single-view or not
    std::optional<std::string> key;
  };
  // Rooms 1 and 5 share one row of answers, as do 2, 3 and 0, while room 4 stands alone. Room 4
  // still answers the line questions as the single rooms do, and differs in its list and key.
  const std::vector<Case> cases = {
      {1, HelpList::Single, true, false, "helpSingle"},     {5, HelpList::Single, true, false, "helpSingle"},
      {4, HelpList::Adventure, true, false, "helpAdventure"}, {2, HelpList::ThreeVThree, false, true, "help3V3"},
      {3, HelpList::ThreeVThree, false, true, "help3V3"},   {0, HelpList::ThreeVThree, false, true, "help3V3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpListFor(c.room), c.list) << c.room;
    // An empty third argument means the line has no button, so the room type and the single-view
    // flag decide together: room 1 shows a single-view line and hides the other kind, and room 2
    // does the reverse.
    EXPECT_EQ(HelpLineActive(c.room, true, std::nullopt), c.singleLine) << c.room;
    EXPECT_EQ(HelpLineActive(c.room, false, std::nullopt), c.otherLine) << c.room;
    // A button decides in every room type.
    EXPECT_TRUE(HelpLineActive(c.room, false, true)) << c.room;
    // The flags here are chosen against the button: in room 1 a single-view line would show by
    // itself, yet an inactive button hides it.
    EXPECT_FALSE(HelpLineActive(c.room, true, false)) << c.room;
    // Catalogue 3 is an ordinary one, so room 4 gets its key here; only the pair of room 4 and
    // catalogue 99 yields none.
    EXPECT_EQ(HelpPanelKey(c.room, 3), c.key) << c.room;
  }
  EXPECT_EQ(HelpPanelKey(4, 99), std::nullopt) << "the guided battle";
  EXPECT_EQ(HelpPanelKey(1, 99), "helpSingle") << "catalogue 99 matters in adventure rooms only";
}

class HelpPanelScene : public ::testing::Test {
 protected:
  view::Scene scene;
  std::map<std::string, std::string> settings;
  // Builds a panel with its two nodes and hands the nodes back through the reference parameters.
  // The fields are filled in after Add, so a test must call this before the scene update that
  // makes the panel decide.
  HelpMainPanel* panel(int room, int catalog, view::NodeHandle& node, view::NodeHandle& help) {
    node = scene.Create("pnlHelpTop");
    help = scene.Create("pnlHelp");
    auto* p = scene.Add<HelpMainPanel>(node);
    p->pnlHelp = help;
    p->roomType = room;
    p->catalog = catalog;
    // An absent key is reported as no value, not as an empty string. Panels made in one test share
    // `settings`, so a key stored by one is seen by the next.
    p->getVal = [this](const std::string& k) -> std::optional<std::string> {
      const auto it = settings.find(k);
      return it == settings.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    p->change = [this](const std::string& k, const std::string& v) { settings[k] = v; };
    return p;
  }
};

TEST_F(HelpPanelScene, TheMainPanelOpensOncePerRoomTypeAndNeverInTheGuidedBattle) {
  view::NodeHandle top, help;
  panel(4, 99, top, help);
  scene.Update(0.1f);
  EXPECT_FALSE(scene.ActiveSelf(top));
  EXPECT_FALSE(scene.ActiveSelf(help));
  // This has to come before `settings["helpSingle"]` is read below, since indexing a map inserts a
  // missing key.
  EXPECT_TRUE(settings.empty()) << "the guided battle stores no key";

  view::NodeHandle top2, help2;
  panel(1, 0, top2, help2);
  scene.Update(0.1f);
  EXPECT_TRUE(scene.ActiveSelf(top2));
  EXPECT_TRUE(scene.ActiveSelf(help2));
  EXPECT_EQ(settings["helpSingle"], "1");

  view::NodeHandle top3, help3;
  panel(5, 0, top3, help3);
  scene.Update(0.1f);
  // Room 5 finds the "helpSingle" that the room 1 panel stored as "1", so its top node is switched
  // off.
  EXPECT_FALSE(scene.ActiveSelf(top3)) << "two against two shares the single rooms' key, seen already";
}

TEST_F(HelpPanelScene, TheChosenListShowsStackedFromTheFirstEntry) {
  const view::NodeHandle holder = scene.Create("help");
  auto* v = scene.Add<HelpBuildingVisible>(holder);
  for (int i = 0; i < 4; ++i) v->listAll.push_back(scene.Create("all" + std::to_string(i)));
  // The first entry of `listAll` marks where the stack starts, even though it is hidden itself in
  // this case. The shown entries begin there and go down in steps of 80: 300, then 220.
  scene.SetLocalPosition(v->listAll[0], {10, 300, 0});
  v->listAdventure = {v->listAll[2], v->listAll[3]};
  // Filled so that picking the wrong list would show the first entry and fail the check below.
  v->listSingle = {v->listAll[0]};
  v->roomType = 4;
  scene.Update(0.1f);
  EXPECT_FALSE(scene.ActiveSelf(v->listAll[0]));
  EXPECT_FALSE(scene.ActiveSelf(v->listAll[1]));
  EXPECT_TRUE(scene.ActiveSelf(v->listAll[2]));
  EXPECT_EQ(scene.LocalPosition(v->listAll[2]), (view::Vec3{10, 300, 0}));
  EXPECT_EQ(scene.LocalPosition(v->listAll[3]), (view::Vec3{10, 220, 0}));
}

TEST_F(HelpPanelScene, AHelpLineFollowsItsButton) {
  const view::NodeHandle holder = scene.Create("lines");
  const view::NodeHandle line = scene.Create("line", holder);
  const view::NodeHandle btn = scene.Create("btn");
  // The component sits on the parent of the line, not on the line itself, so it still gets updates
  // while the line is off and can turn it on again.
  auto* l = scene.Add<HelpLineVisible>(holder);
  l->line = line;
  l->roomType = 1;
  // In room 1 this line would show without a button, so only the inactive button can account for
  // it being hidden.
  l->SingleView = true;
  l->Btn = btn;
  scene.SetActive(btn, false);
  scene.Update(0.1f);
  EXPECT_FALSE(scene.ActiveSelf(line));
  scene.SetActive(btn, true);
  // The button is read again on each of these updates, so the line comes back without being set up
  // anew.
  scene.Update(0.1f);
  EXPECT_TRUE(scene.ActiveSelf(line));
}

}  // namespace
}  // namespace HotFix_Common
