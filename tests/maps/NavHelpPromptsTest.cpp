// The prompt builder and the prompt service: the builder's defaults and
// setters, the chain, the dialogue screen already open or not, and the
// dismissals that must not move the script twice.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/ports/BattleServices.h"
#include "maps/navhelp/NavHelpBuilder.h"
#include "maps/navhelp/NavHelpScreens.h"
#include "maps/navhelp/NavHelpUtils.h"

namespace HotFix_Common {
namespace {

// A dialogue screen that only counts what it is asked.
class CountingScreens final : public NavHelpScreens {
 public:
  // Picks the branch a prompt takes when shown: true should raise nextDialogues, false should
  // raise sceneLoads. Tests flip it between two Show() calls.
  bool open = false;
  int nextDialogues = 0;
  int sceneLoads = 0;
  bool DialogueOpen() const override { return open; }
  void SendNextDialogueNextFrame() override { ++nextDialogues; }
  void LoadDialogueScene() override { ++sceneLoads; }
};

// Both the installed services and NavHelpUtils are shared by the whole process, so the fixture
// installs its own screens and resets the prompt state around every test. A test that installs
// other screens, as the headless one does, needs no clean-up of its own.
class Prompts : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleServices s = BattleServices::Headless();
    // The services share this object with the fixture, so a test can still change `open` and read
    // the counters after Install.
    s.navHelpScreens = screens;
    BattleServices::Install(s);
    NavHelpUtils::Instance().Reset();
  }
  void TearDown() override {
    NavHelpUtils::Instance().Reset();
    BattleServices::Install(BattleServices::Headless());
  }
  // Initialised before SetUp runs, so Install gets a real object; gtest builds a new fixture for
  // each test, which puts the counters back to 0.
  std::shared_ptr<CountingScreens> screens = std::make_shared<CountingScreens>();
  NavHelpUtils& utils = NavHelpUtils::Instance();
};

TEST_F(Prompts, ABuilderWithoutSettersHasTheDefaults) {
  const NavHelpBuilderPtr b = NavHelpBuilder::Make();
  // An unset position is minus infinity, which no finite coordinate equals, so (0, 0) stays usable
  // as a real position. Infinities of one sign compare equal, so EXPECT_EQ works here.
  constexpr float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(b->Skip);
  EXPECT_FALSE(b->Touch);
  EXPECT_EQ(b->Text, "");
  EXPECT_FALSE(b->npc);
  EXPECT_FALSE(b->NextBuilder);
  EXPECT_FALSE(b->ClickEvent);
  EXPECT_FALSE(b->Save);
  EXPECT_EQ(b->Index, 0);
  EXPECT_EQ(b->spritePosition.x, -inf);
  EXPECT_EQ(b->spritePosition.y, -inf);
  EXPECT_EQ(b->clickPosition.postion.x, -inf);
  EXPECT_EQ(b->clickPosition.postion.y, -inf);
  EXPECT_EQ(b->clickPosition.width, 0);
  EXPECT_EQ(b->clickPosition.height, 0);
  // Statics of NavHelpUtils, not builder fields: making a builder must leave them at 0.
  EXPECT_EQ(NavHelpUtils::w, 0);
  EXPECT_EQ(NavHelpUtils::h, 0);
}

TEST_F(Prompts, SettersChainAndASecondCharacterReplacesTheFirst) {
  const NavHelpBuilderPtr next = NavHelpBuilder::Make();
  int called = 0, skipped = 0;
  const NavHelpBuilderPtr b = NavHelpBuilder::Make();
  // The chain must edit `b` in place; a setter returning a copy would lose the later values, which
  // the address check below catches.
  NavHelpBuilder& same = b->SetClickPosition(1, 2, 30, 40)
                             .SetClickEvent("ev")
                             .SetSpritePosition(-495, 130)
                             .SetCallback([&] { ++called; })
                             .SetTouch(true)
                             .SetSkip(false)
                             .SetSkipCallback([&] { ++skipped; })
                             .SetNPC("Widow", "", "first", NPCDirection::Left)
                             .SetNPC("Other", "n", "second", NPCDirection::Right)
                             .SetText("bubble")
                             .SetSave(true, 5)
                             .SetNextBuilder(next);
  EXPECT_EQ(&same, b.get());
  struct Field {
    const char* name;
    bool holds;
  };
  // The conditions are all evaluated while the table is built, before the loop starts. The `b->npc
  // &&` guard therefore makes a missing character a named failure instead of a null dereference.
  for (const Field& f : std::vector<Field>{
           {"click x", b->clickPosition.postion.x == 1},
           {"click y", b->clickPosition.postion.y == 2},
           {"click size", b->clickPosition.width == 30 && b->clickPosition.height == 40},
           {"event", b->ClickEvent == "ev"},
           {"sprite", b->spritePosition.x == -495 && b->spritePosition.y == 130},
           {"touch", b->Touch},
           {"skip", !b->Skip},
           {"npc replaced", b->npc && b->npc->Skin == "Other" && b->npc->Text == "second" &&
                                b->npc->Direction == NPCDirection::Right},
           {"text", b->Text == "bubble"},
           {"save", b->Save && b->Index == 5},
           {"next", b->NextBuilder == next},
       })
    EXPECT_TRUE(f.holds) << f.name;
  // Called by hand with no prompt shown. Had a setter already run its callback, the sum would
  // exceed 1 + 1.
  b->callback();
  b->skipCallback();
  EXPECT_EQ(called + skipped, 2);
}

TEST_F(Prompts, AnOpenDialogueGetsOneNextDialogueAndNoSceneLoad) {
  screens->open = true;
  // The handle from Make() dies with this statement, so reading the text back below also shows
  // that NavHelpUtils keeps the shown builder alive.
  NavHelpBuilder::Make()->SetText("a").Show();
  EXPECT_EQ(screens->nextDialogues, 1);
  EXPECT_EQ(screens->sceneLoads, 0);
  ASSERT_TRUE(utils.Builder);
  EXPECT_EQ(utils.Builder->Text, "a");
  // Prompt "a" is still undismissed here; showing "b" over it with the screen closed loads the
  // scene once and leaves the first counter at 1.
  screens->open = false;
  NavHelpBuilder::Make()->SetText("b").Show();
  EXPECT_EQ(screens->nextDialogues, 1);
  EXPECT_EQ(screens->sceneLoads, 1);
}

TEST_F(Prompts, AChainRunsEachCallbackThenShowsTheNext) {
  std::vector<std::string> log;
  const NavHelpBuilderPtr a = NavHelpBuilder::Make(), b = NavHelpBuilder::Make(), c = NavHelpBuilder::Make();
  a->SetText("A").SetCallback([&] { log.push_back("A"); }).SetNextBuilder(b);
  b->SetText("B").SetNextBuilder(c);  // no callback
  c->SetText("C").SetCallback([&] { log.push_back("C"); });
  // Only the first prompt is shown by hand; each Dismiss runs the callback, if there is one, and
  // shows the next builder. B adds nothing to the log but must not break the chain.
  a->Show();
  for (const char* shown : {"A", "B", "C"}) {
    ASSERT_TRUE(utils.PromptOpen());
    EXPECT_EQ(utils.Builder->Text, shown);
    // The serial is read anew for each prompt, since the serial of one already dismissed is
    // refused.
    EXPECT_TRUE(utils.Dismiss(utils.OpenSerial()));
  }
  EXPECT_FALSE(utils.PromptOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
}

TEST_F(Prompts, StaleRepeatedOrSameFrameDismissalsMoveAtMostOnce) {
  int moved = 0;
  EXPECT_FALSE(utils.DismissShown()) << "no prompt open";
  EXPECT_FALSE(utils.Dismiss(1));
  const NavHelpBuilderPtr a = NavHelpBuilder::Make(), b = NavHelpBuilder::Make();
  a->SetCallback([&] { ++moved; }).SetNextBuilder(b);
  b->SetCallback([&] { ++moved; });
  a->Show();
  const auto first = utils.OpenSerial();
  // Runs a's callback (moved = 1) and opens b. `first` is now stale although a prompt is open, so
  // repeating it must not dismiss b.
  EXPECT_TRUE(utils.Dismiss(first));
  EXPECT_FALSE(utils.Dismiss(first)) << "the same prompt again";
  EXPECT_EQ(moved, 1);
  // Two clicks in one frame: the second finds the click spent.
  utils.NewFrame();
  // Closes b (moved = 2) and spends this frame's click.
  EXPECT_TRUE(utils.DismissShown());
  a->Show();
  // A prompt is open this time, so only the spent click can cause the refusal; after NewFrame the
  // same call succeeds and moved becomes 3.
  EXPECT_FALSE(utils.DismissShown());
  EXPECT_EQ(moved, 2);
  utils.NewFrame();
  EXPECT_TRUE(utils.DismissShown());
  EXPECT_EQ(moved, 3);
}

TEST_F(Prompts, SkippingRunsTheSkipCallbackOnlyWhereSkippingIsOffered) {
  int skipped = 0, dismissed = 0;
  const NavHelpBuilderPtr b = NavHelpBuilder::Make();
  b->SetSkip(false).SetSkipCallback([&] { ++skipped; }).SetCallback([&] { ++dismissed; });
  b->Show();
  // The refusal must leave the prompt open, because the second attempt below skips this same
  // prompt without another Show().
  EXPECT_FALSE(utils.SkipPrompt(utils.OpenSerial()));
  // The flag is read when the skip is asked for, so changing it on the builder already shown takes
  // effect.
  b->SetSkip(true);
  EXPECT_TRUE(utils.SkipPrompt(utils.OpenSerial()));
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(dismissed, 0);
  EXPECT_FALSE(utils.PromptOpen());
}

TEST_F(Prompts, TheHeadlessDialogueDismissesAtOnce) {
  auto headless = std::make_shared<HeadlessNavHelpScreens>();
  std::vector<std::string> seen;
  // Records what each prompt would display: the bubble text for `a`, the character's line for `b`,
  // which has no bubble text.
  headless->seen = [&](const NavHelpBuilder& b) { seen.push_back(b.ShownText()); };
  BattleServices s = BattleServices::Headless();
  s.navHelpScreens = headless;
  BattleServices::Install(s);
  const NavHelpBuilderPtr a = NavHelpBuilder::Make(), b = NavHelpBuilder::Make();
  a->SetText("bubble").SetNextBuilder(b);
  b->SetNPC("Widow", "", "line", NPCDirection::Left);
  // One Show() runs the whole chain before it returns. Both prompts go within one frame, with no
  // NewFrame between them, so the limit of one click a frame must not hold up the headless
  // screens.
  a->Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"bubble", "line"}));
  EXPECT_FALSE(utils.PromptOpen());
}

}  // namespace
}  // namespace HotFix_Common
