// The guided first battle (adventure catalogue 99): the whole script walked
// by the autoplay with every prompt's text, the card rule before the fight,
// the strict distance, the final prompt, the enemy and its ring.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModeTestSupport.h"
#include "TutorialPromptTexts.h"
#include "battle/CardData.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitHero.h"
#include "maps/navhelp/MapNavHelp.h"
#include "maps/navhelp/NavHelpAutoplay.h"
#include "maps/navhelp/NavHelpScreens.h"
#include "maps/navhelp/NavHelpUtils.h"

namespace HotFix_Common {
namespace {

// A copy of what one prompt showed, taken when it appeared, since the builder is only lent to the
// callback. The tests compare it field by field.
struct SeenPrompt {
  int step;
  std::string text;
  bool npc;
  float x, y;
  bool skip, touch, save;
  int index;
};

// Keeps the path of each image tip instead of drawing it, so a test can tell which hint came and
// how often.
class TipsRecorder final : public FloatTextUtils {
 public:
  void ShowImageTips(const std::string& path) override { tips.push_back(path); }
  std::vector<std::string> tips;
};

// Runs the tutorial without a display. Recording services take the place of the screens, objects
// and tips, and the autoplay acts as the player.
class GuidedBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleServices services = BattleServices::Headless();
    auto screens = std::make_shared<HeadlessNavHelpScreens>();
    // Captures the fixture, so it must not be called once the fixture is gone. The map pointer is
    // set only after Start returns, so a prompt shown during Start is recorded with step -1.
    screens->seen = [this](const NavHelpBuilder& b) {
      const int step = map ? map->Step() : -1;
      prompts.push_back({step, b.ShownText(), b.npc.has_value(), b.spritePosition.x, b.spritePosition.y, b.Skip,
                         b.Touch, b.Save, b.Index});
      if (b.npc) {
        EXPECT_EQ(b.npc->Skin, "Widow");
        EXPECT_EQ(b.npc->Name, "");
        EXPECT_EQ(b.npc->Direction, NPCDirection::Left);
      }
    };
    objects = std::make_shared<HeadlessNavHelpObjects>();
    services.navHelpScreens = screens;
    services.navHelpObjects = objects;
    services.floatTexts = tips;
    Packet::GameInitPacket setUp = modetest::SetUp(Packet::ROOM_ADVENTURE, 1, 1, 5);
    // The player starts with no cards of its own; the tower card that a later test looks for is
    // dealt by the script.
    setUp.mutable_players(0)->clear_cards();
    // The services go in through the options, so they are in place when the script shows its first
    // prompt.
    modetest::Start(session, setUp, modetest::Info(1, 99, true),
                    [&](BattleSessionOptions& o) { o.services = services; });
    map = dynamic_cast<MapNavHelp*>(GameData::g_map);
    ASSERT_NE(map, nullptr);
  }
  // The session is declared before the recorders and would outlive them, so it is torn down here
  // while they still exist. Installing the plain headless services then drops the ones that call
  // back into this fixture.
  void TearDown() override {
    session.Teardown();
    BattleServices::Install(BattleServices::Headless());
  }

  // One rendered frame of one logic frame, the autoplay at the controls.
  void frame() {
    // Runs ahead of the step, so that its input is there for the logic frame that follows.
    autoplay.Update();
    // 273/4096 is about 0.0667 s, roughly a fifteenth of a second, and a float holds it exactly.
    session.Step(273.0f / 4096.0f);
    // Records a step only when it differs from the last one, so the list shows the order of steps
    // and not the time spent in them.
    if (steps.empty() || steps.back() != map->Step()) steps.push_back(map->Step());
  }
  // Plays until the script reaches `step` (or finishes); false after `frames`.
  bool playTo(int step, int frames = 3000) {
    // Ends at the step, at the end of the script or at the frame limit, whichever comes first; a
    // step already passed also counts as reached.
    for (int i = 0; i < frames && map->Step() < step && !map->Finished(); ++i) frame();
    return map->Step() >= step;
  }
  // The cast result is dereferenced at once, so this may only be called while the local player
  // exists and is a PlayerLocal.
  PlayerLocal& local() { return *dynamic_cast<PlayerLocal*>(MapNavHelp::LocalPlayer()); }

  modetest::Resources resources;
  BattleSession session;
  MapNavHelp* map = nullptr;
  NavHelpAutoplay autoplay;
  std::shared_ptr<HeadlessNavHelpObjects> objects;
  std::shared_ptr<TipsRecorder> tips = std::make_shared<TipsRecorder>();
  std::vector<SeenPrompt> prompts;
  std::vector<int> steps;
};

// The limit of 4000 frames turns a script that gets stuck into a failure naming its step instead
// of an endless run.
TEST_F(GuidedBattle, AutoplayWalksEveryStepWithItsPromptsToTheWinCanvas) {
  for (int i = 0; i < 4000 && !map->Finished(); ++i) frame();
  ASSERT_TRUE(map->Finished()) << "stopped at step " << map->Step();
  // The step is read once per frame, so the full run from 0 to 17 also shows that no two steps
  // pass within one frame.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));

  // Each prompt: the step it came at, its text, a character or a bubble at
  // its position.
  constexpr float kNone = -std::numeric_limits<float>::infinity();
  // Each prompt's step, kind (character or bubble), bubble position, and
  // flags; its text from the shared list.
  struct Want {
    int step;
    bool npc;
    float x, y;
    bool save;
    int index;
  };
  // One row per prompt in order of appearance; a step can have several, as step 8 has four.
  // Character prompts have no bubble position and carry minus infinity.
  const std::vector<Want> shape = {
      {0, true, kNone, kNone, false, 0},   {0, false, -495, 130, false, 0}, {0, true, kNone, kNone, false, 0},
      {3, false, -495, 30, false, 0},      {3, true, kNone, kNone, false, 0}, {6, false, -495, 30, false, 0},
      {6, true, kNone, kNone, false, 0},   {8, false, 495, 100, false, 0},  {8, false, 495, 100, false, 0},
      {8, false, 495, 100, false, 0},      {8, false, 495, 100, false, 0},  {10, false, -495, 30, false, 0},
      {10, false, -495, 30, false, 0},     {10, true, kNone, kNone, false, 0}, {12, true, kNone, kNone, false, 0},
      {14, true, kNone, kNone, false, 0},  {15, true, kNone, kNone, false, 0}, {17, true, kNone, kNone, true, 5},
  };
  const std::vector<std::string>& texts = tutorialtest::PromptTexts();
  // Checked before the loop, which indexes both lists with the same number.
  ASSERT_EQ(shape.size(), texts.size());
  std::vector<SeenPrompt> want;
  for (std::size_t i = 0; i < shape.size(); ++i)
    want.push_back({shape[i].step, texts[i], shape[i].npc, shape[i].x, shape[i].y, false, true, shape[i].save,
                    shape[i].index});

  // An ASSERT, because the loop below reads prompts[i] for each wanted entry.
  ASSERT_EQ(prompts.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const SeenPrompt& got = prompts[i];
    // Adds the prompt's number and text to a failure, since the comparisons alone would not tell
    // which row was wrong.
    SCOPED_TRACE("prompt " + std::to_string(i) + ": " + want[i].text);
    EXPECT_EQ(got.step, want[i].step);
    EXPECT_EQ(got.text, want[i].text);
    EXPECT_EQ(got.npc, want[i].npc);
    // Exact comparison works even for the unset position, because minus infinity equals itself,
    // unlike NaN.
    EXPECT_EQ(got.x, want[i].x);
    EXPECT_EQ(got.y, want[i].y);
    EXPECT_EQ(got.skip, want[i].skip);
    EXPECT_EQ(got.touch, want[i].touch);
    EXPECT_EQ(got.save, want[i].save);
    EXPECT_EQ(got.index, want[i].index);
  }
  // The final prompt leaves the battle paused, its win canvas up; the
  // enemy was made in code with its single card.
  EXPECT_TRUE(GameData::g_bPause);
  EXPECT_NE(objects->FindMade("BattleWinSceneCanvas"), nullptr);
  ASSERT_NE(map->m_player2, nullptr);
  EXPECT_EQ(map->m_player2->m_nPlayerId, 1);
  EXPECT_TRUE(map->m_player2->AiOpen());
  const Packet::PlayerPacket enemy = MapNavHelp::EnemyPacket();
  ASSERT_EQ(enemy.cards_size(), 1);
  EXPECT_EQ(enemy.cards(0).cardid(), 634);
  EXPECT_EQ(enemy.nickname(), "robot0");
  EXPECT_EQ(enemy.unit_effects(), "[[[1,-6000]],[],[]]");
  // No step moves once the script is done.
  const int frameAtEnd = session.Frame();
  // Thirty more rendered frames must leave the logic frame where it was, since the final prompt
  // paused the battle.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(session.Frame(), frameAtEnd);
  EXPECT_EQ(map->Step(), MapNavHelp::kLastStep);
}

// Drops the same card on the tower and then off it, and repeats the second drop once the rule is
// lifted.
TEST_F(GuidedBattle, BeforeStep13OnlyTheSummoningTowerTakesACard) {
  ASSERT_TRUE(playTo(11));
  CardData* towerCard = nullptr;
  // Hand slots may be empty, so the slot and its card data are tested before the id is read.
  for (CardData* c : local().cardsInHands().ListNormalCard())
    if (c && c->m_cardBase && c->m_cardBase->m_nCardId == MapNavHelp::kTowerCardId) towerCard = c;
  ASSERT_NE(towerCard, nullptr) << "the tower card is dealt before step 11";
  ASSERT_NE(map->m_tower, nullptr);
  // The point tried is the tower's position plus the offset, not its centre.
  const FixVector3 onTower = map->m_tower->m_fixv3LogicPosition + GameData::g_fixAcceptCardOffset;
  EXPECT_TRUE(map->OnPlayerPlaceCardBegin(&local(), towerCard, onTower.x, onTower.z));
  EXPECT_TRUE(tips->tips.empty());
  // A refused drop also shows the player a hint; the accepted drop above showed none.
  EXPECT_FALSE(map->OnPlayerPlaceCardBegin(&local(), towerCard, Fix64(4), Fix64(4)));
  EXPECT_EQ(tips->tips, std::vector<std::string>{"bt_tips_4"});
  // Sets the step directly, without playing the script there, so only the card rule changes. The
  // drop refused before now passes and adds no second tip.
  map->m_step = 13;
  EXPECT_TRUE(map->OnPlayerPlaceCardBegin(&local(), towerCard, Fix64(4), Fix64(4)));
  EXPECT_EQ(tips->tips.size(), 1u);
}

// The hero is placed by hand and OnLogic called directly, so no movement comes between placing and
// measuring.
TEST_F(GuidedBattle, TheHeroExactly1Point5FromTheTargetIsNotThereYet) {
  ASSERT_TRUE(playTo(1));
  ASSERT_EQ(map->Step(), 1);
  ASSERT_TRUE(objects->Exists(map->m_indicator)) << "the marker is up (headless loads end at once)";
  BattleUnitObject& hero = *local().heroUnit();
  // Halves are exact in binary fixed point, so the distance is exactly 1.5 and not merely close.
  // The test must be "less than": with "at most" the step would already advance here.
  hero.m_fixv3LogicPosition = FixVector3(Fix64(-3.5f), Fix64::Zero, Fix64(-0.5f));
  map->OnLogic();
  EXPECT_EQ(map->Step(), 1) << "exactly 1.5 away";
  // A hundredth further along x brings the hero just inside the distance, and the next logic call
  // moves the script on.
  hero.m_fixv3LogicPosition = FixVector3(Fix64(-3.51f), Fix64::Zero, Fix64(-0.5f));
  map->OnLogic();
  EXPECT_EQ(map->Step(), 2);
  EXPECT_FALSE(objects->Exists(map->m_indicator)) << "the marker is cleared";
  EXPECT_EQ(objects->CountMade("ArrowRenderer3"), 0);
}

// Calls OnHeroDie three times: with no side dead, with the own side dead, and once more. Only the
// second call may show the prompt.
TEST_F(GuidedBattle, TheFinalPromptComesOnceAlsoWhenTheOwnSideIsDead) {
  ASSERT_TRUE(playTo(13));
  UnitHero* hero = local().Hero();
  ASSERT_NE(hero, nullptr);
  const std::size_t before = prompts.size();
  map->OnHeroDie(hero);
  EXPECT_EQ(prompts.size(), before) << "no side is dead yet";
  // Marks the hero dead by hand, so the handler can be tested without fighting the battle to its
  // end.
  hero->m_bKilled = true;
  map->OnHeroDie(hero);
  map->OnHeroDie(hero);
  ASSERT_EQ(prompts.size(), before + 1);
  EXPECT_EQ(prompts.back().text, "恭喜你，您已经掌握了战斗技巧，快去开始新的战斗吧！");
  EXPECT_TRUE(GameData::g_bPause);
  EXPECT_TRUE(map->Finished());
  EXPECT_FALSE(session.BattleEnded()) << "the tutorial never ends the game itself";
  // Closing again after the end must add neither a second prompt nor a second win canvas.
  map->CloseTraining();
  EXPECT_EQ(prompts.size(), before + 1);
  EXPECT_EQ(objects->CountMade("BattleWinSceneCanvas"), 1);
}

// The enemy is made by step 15, so a further call must add no troop and keep the same player, yet
// still release the computer player and reset the ring.
TEST_F(GuidedBattle, CreateEnemyWithAnEnemyPresentStillStartsTheFightAndTheRing) {
  ASSERT_TRUE(playTo(15));
  const std::size_t troops = GameData::g_troopManager->listTroops().size();
  Player* enemy = map->m_player2;
  ASSERT_NE(enemy, nullptr);
  // This flag and the ring get values that differ from the expected ones, so the checks below
  // prove that CreateEnemy wrote them.
  map->AIStop = true;
  GameData::g_fixPoisonRing = Fix64(3);
  map->CreateEnemy();
  EXPECT_EQ(GameData::g_troopManager->listTroops().size(), troops);
  EXPECT_EQ(map->m_player2, enemy);
  EXPECT_FALSE(map->AIStop);
  // The poison clock starts at the current logic time.
  EXPECT_EQ(map->m_fixNextLogic, GameData::g_fixGameLogicTime);
  EXPECT_EQ(GameData::g_fixPoisonRing, Fix64(9));
}

// Measures against the radius after the coming shrink, because the ring steps in before damage is
// dealt; the radius before it would put both units in the wrong place.
TEST_F(GuidedBattle, TheRingSparesAUnitExactlyOnItAndHurtsOneOutside) {
  ASSERT_TRUE(playTo(15));
  ASSERT_NE(map->m_player2, nullptr);
  BattleUnitObject& own = *local().heroUnit();
  BattleUnitObject& enemy = *map->m_player2->heroUnit();
  // The next tick shrinks the ring by one step.
  const Fix64 radius = GameData::g_fixPoisonRing - GameData::g_fixPoisonRingStep;
  own.m_fixv3LogicPosition = FixVector3(radius, Fix64::Zero, Fix64::Zero);
  // Half a unit beyond the new radius, and on the other axis than the own hero.
  enemy.m_fixv3LogicPosition = FixVector3(Fix64::Zero, Fix64::Zero, radius + Fix64(0.5f));
  const Fix64 ownHp = own.hp(), enemyHp = enemy.hp();
  // Puts the due time a little in the past, so the single OnLogic call below runs a poison tick.
  map->m_fixNextLogic = GameData::g_fixGameLogicTime - Fix64(0.1f);
  map->OnLogic();
  EXPECT_EQ(GameData::g_fixPoisonRing, radius);
  EXPECT_EQ(own.hp(), ownHp) << "exactly on the ring";
  EXPECT_LT(enemy.hp(), enemyHp) << "outside the ring";
}

// Plays 60 frames, about 4 s, from step 4. The ring must keep its base radius and the poison clock
// must stay at zero, the value it has until the enemy is created.
TEST_F(GuidedBattle, NoPoisonBeforeTheEnemyComes) {
  ASSERT_TRUE(playTo(4));
  const Fix64 ring = GameData::g_fixPoisonRing;
  EXPECT_EQ(ring, GameData::g_fixPoisonRingBase);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(GameData::g_fixPoisonRing, ring);
  EXPECT_EQ(map->m_fixNextLogic, Fix64::Zero);
}

}  // namespace
}  // namespace HotFix_Common
