// The unit views in a running battle on the Null platform: a frame that
// arrives after its unit's object went is destroyed at once, a one-shot
// animation plays once at a time and a failed load frees its name, a hurt
// text flies only for a unit in render, a spawn voice waits a bounded time
// for its unit to be seen, and a look at nothing keeps the last turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/GameData.h"
#include "battle/defs/CardBase.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/BattleUnitObject.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/float/FloatTexts.h"
#include "view/battle/units/LookAt.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/units/UnitFrames.h"
#include "view/battle/units/UnitKinds.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/battle/world/BattleWorld.h"

namespace {

using namespace battleview_test;
using HotFix_Common::GameData;
using view::battle::UnitController;

struct Battle : ::testing::Test {
  void SetUp() override {
    h.Open(RoomLaunch("3v3"));
    ASSERT_TRUE(h.PlayUntilPlaying());
    ASSERT_TRUE(h.FramesUntil([&] { return GameData::g_uGameLogicFrame >= 120; }));
  }
  view::battle::UnitViews& Units() { return h.Mediator().World().Units(); }
  // A live unit whose visual has arrived.
  UnitController* Loaded() {
    for (UnitController* view : Units().Units())
      if (view->Unit() && !view->Unit()->m_bKilled && !view->CheckViewAnimationIsNull()) return view;
    return nullptr;
  }
  ScreenHarness h;
};

TEST_F(Battle, AFrameArrivingAfterItsUnitWentIsDestroyedAtOnce) {
  HotFix_Common::Scene& sim = HotFix_Common::Scene::Current();
  view::Scene& scene = h.stage.GetScene();
  auto context = std::shared_ptr<view::battle::UnitViewContext>(&Units().Context(), [](auto*) {});
  view::battle::UnitFrames frames(context, std::make_shared<HotFix_Common::HeadlessAssetLoader>());
  struct Case {
    bool goesFirst;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    const HotFix_Common::SceneObjectHandle object = sim.Create("probe");
    bool called = false;
    frames.CreateView("unit", object, [&](HotFix_Common::SceneObjectHandle) { called = true; });
    const view::NodeHandle owner = Units().Context().link.FindNode(object);
    ASSERT_TRUE(owner);
    if (c.goesFirst) sim.Destroy(object);
    for (int i = 0; i < 3; ++i) h.Frame();
    EXPECT_EQ(called, !c.goesFirst);
    if (c.goesFirst) {
      EXPECT_FALSE(scene.Alive(owner)) << "nothing of the late frame stays";
    } else {
      EXPECT_TRUE(scene.Find(owner, "View")) << "the frame arrived under its unit's node, named View";
      sim.Destroy(object);
      h.Frame();
      EXPECT_FALSE(scene.Alive(owner));
    }
  }
}

TEST_F(Battle, AOneShotPlaysOnceAtATimeAndAFailedLoadFreesItsName) {
  UnitController* view = Loaded();
  ASSERT_NE(view, nullptr);
  // A name no bundle holds: the load fails and the name is free again.
  view->ShowAnimation("anibullets", "no_such_animation", 0, 0, 0, "animation", 1, {}, 1);
  EXPECT_EQ(view->PlayingOneShots(), std::vector<std::string>{"no_such_animation"});
  h.Frame();
  h.Frame();
  EXPECT_TRUE(view->PlayingOneShots().empty()) << "a failed load frees its name";
  // A real one: a second of the same name while it plays is ignored.
  view->ShowAnimation("anibullets", "fx_burst", 0, 0, 0, "animation", 1, {}, 1);
  view->ShowAnimation("anibullets", "fx_burst", 0, 0, 0, "animation", 1, {}, 1);
  EXPECT_EQ(view->PlayingOneShots(), std::vector<std::string>{"fx_burst"});
  h.Frame();
  h.Frame();
  EXPECT_EQ(view->PlayingOneShots(), std::vector<std::string>{"fx_burst"}) << "still playing";
  EXPECT_TRUE(h.FramesUntil([&] { return view->PlayingOneShots().empty(); }, 600))
      << "its end frees the name";
}

TEST_F(Battle, HurtTextsFlyOnlyForUnitsInRender) {
  int inRender = 0, outOfRender = 0;
  for (UnitController* view : Units().Units()) {
    if (!view->Unit() || view->Unit()->m_bKilled || view->CheckViewAnimationIsNull()) continue;
    const auto before = h.Mediator().Overlays().Texts().Shown();
    view->ShowHurtText(HotFix_Common::Fix64(-12));
    const auto after = h.Mediator().Overlays().Texts().Shown();
    if (view->IsUnitInRender()) {
      ++inRender;
      EXPECT_EQ(after, before + 1);
    } else {
      ++outOfRender;
      EXPECT_EQ(after, before) << "no text for a unit off screen";
    }
  }
  EXPECT_GT(inRender, 0);
  EXPECT_GT(outOfRender, 0) << "the camera sees part of the map only";
}

struct VoiceRecorder final : HotFix_Common::AudioManager {
  void PlayVoice(const std::string& name) override { voices.push_back(name); }
  std::vector<std::string> voices;
};

TEST_F(Battle, TheSpawnVoiceWaitsForTheUnitToBeSeenThenGivesUp) {
  auto recorder = std::make_shared<VoiceRecorder>();
  const auto previous = HotFix_Common::BattleServices::Current().audio;
  HotFix_Common::BattleServices::Current().audio = recorder;
  // A soldier of a card with a voice, off screen: its voice waits.
  view::battle::SoldierController* soldier = nullptr;
  for (UnitController* view : Units().Units()) {
    auto* s = dynamic_cast<view::battle::SoldierController*>(view);
    const auto* unit = view->Unit();
    if (s && !dynamic_cast<view::battle::HeroController*>(view) && unit && !unit->m_bKilled &&
        !view->CheckViewAnimationIsNull() && !view->IsUnitInRender() && unit->m_unitBase &&
        unit->m_unitBase->m_cardBase && !unit->m_unitBase->m_cardBase->m_sVoice.empty()) {
      soldier = s;
      break;
    }
  }
  ASSERT_NE(soldier, nullptr);
  const std::string voice = soldier->Unit()->m_unitBase->m_cardBase->m_sVoice + ".wav";
  const std::string id = soldier->Unit()->m_strUniqueId;
  soldier->ShowSpawn();
  EXPECT_TRUE(soldier->NeedShowSpawn());
  h.Frame();
  EXPECT_TRUE(recorder->voices.empty()) << "not seen yet";
  // Within the bound it plays once if the unit comes into view, else it is
  // given up; either way the wait ends.
  bool alive = true;
  for (int i = 0; i < 60 * (view::battle::SoldierController::kSpawnVoiceWait + 1) && alive; ++i) {
    h.Frame();
    alive = std::find(Units().Units().begin(), Units().Units().end(), soldier) != Units().Units().end();
  }
  if (alive) {
    EXPECT_FALSE(soldier->NeedShowSpawn()) << id << ": the wait is bounded";
  }
  EXPECT_LE(std::count(recorder->voices.begin(), recorder->voices.end(), voice), 1) << "once at most";
  HotFix_Common::BattleServices::Current().audio = previous;
}

TEST(LookAt, ALookAtNothingKeepsTheLastTurn) {
  EXPECT_FALSE(view::battle::LookRotation({0, 0, 0}));
  EXPECT_FALSE(view::battle::LookRotation({NAN, 0, 0}));
  const auto east = view::battle::LookRotation({1, 0, 0});
  ASSERT_TRUE(east);
  EXPECT_NEAR(east->y, 90, 1e-3);
  EXPECT_NEAR(east->x, 0, 1e-3);
  const auto up = view::battle::LookRotation({0, 1, 1});
  ASSERT_TRUE(up);
  EXPECT_NEAR(up->x, -45, 1e-3) << "a rising look tilts up";
}

}  // namespace
