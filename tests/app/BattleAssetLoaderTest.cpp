// The simulation's asset loader on the shell: a unit's view arrives a frame
// later as a node under the unit's node and an object "View" under the
// unit; what arrives too late is released; and a battle whose units get
// views gives the headless battle's digests.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ViewSceneSupport.h"
#include "app/loader/BattleAssetLoader.h"
#include "battle/BattleSession.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/units/BattleUnitObject.h"
#include "tests/battle/BattleTestSupport.h"

namespace {

using HotFix_Common::SceneObjectHandle;

// Ties two trees together: the simulation's scene, where units are objects, and the view scene,
// where they are nodes. The loader answers requests during Frame, so a test can destroy a unit or
// the link between the request and its arrival.
class BattleViews : public ::testing::Test {
 protected:
  void SetUp() override {
    HotFix_Common::ConfigDataUtils::Instance().Clear();
    // The simulation's scene is shared by the whole process, so it is emptied before and after
    // each test to keep objects from leaking into the next.
    sim.Clear();
    // The root's height of 0.5 and the child HitPoint are what the first test later looks for to
    // prove that the template's own tree and place were used.
    s.root.Write("battleobject/unit.json", R"({"template": 1, "root": {"name": "unit", "position": [0, 0.5, 0],
        "children": [{"name": "HitPoint"}]}})");
    s.root.Write("battleobject/Joystick.json", R"({"template": 1, "root": {"name": "Joystick"}})");
  }
  void TearDown() override {
    sim.Clear();
    HotFix_Common::ConfigDataUtils::Instance().Clear();
  }
  // The battle screen's frame: routines and scene changes, then the link
  // follows the simulation, then the frees.
  void Frame() {
    app::RoutineManager::Step(1.0 / 60);
    s.objects->EndFrame();
    // A test may drop the link to play the end of the battle screen; frames must still run after
    // that.
    if (link) link->Sync();
    s.scene.EndFrame();
  }

  apptest::LogLines log;
  apptest::ShellSceneOn<battletest::TestResources> s;
  HotFix_Common::Scene& sim = HotFix_Common::Scene::Current();
  // Members are built in declaration order: the link needs both scenes and the loader needs the
  // link, so this order must hold.
  std::shared_ptr<view::SceneLink> link = std::make_shared<view::SceneLink>(s.scene, sim);
  app::BattleAssetLoader port{link};
};

TEST_F(BattleViews, AUnitsViewArrivesAFrameLaterUnderItsObject) {
  const SceneObjectHandle unit = sim.Create("Soldier");
  // Set before any node exists, so the position has to reach the unit's node when the link syncs.
  sim.SetLocalPosition(unit, {2, 0, 3});
  SceneObjectHandle view;
  port.CreateView("unit", unit, [&](SceneObjectHandle v) { view = v; });
  EXPECT_FALSE(view) << "nothing inside the call";
  Frame();
  ASSERT_TRUE(view);
  EXPECT_EQ(sim.GetParent(view), unit);
  EXPECT_EQ(sim.GetName(view), "View");

  const view::NodeHandle unitNode = link->FindNode(unit);
  const view::NodeHandle viewNode = link->FindNode(view);
  ASSERT_TRUE(unitNode && viewNode);
  EXPECT_EQ(s.scene.Parent(viewNode), unitNode);
  EXPECT_EQ(s.scene.Name(viewNode), "View");
  EXPECT_TRUE(s.scene.Find(viewNode, "HitPoint")) << "the template's tree";
  EXPECT_EQ(s.scene.LocalPosition(unitNode), (view::Vec3{2, 0, 3})) << "the unit's node follows the unit";
  // Moving the view's object must not move its node. The unit's node takes the simulation's
  // position, but the view's node stays at the template's (0, 0.5, 0), relative to the unit.
  sim.SetLocalPosition(view, {5, 5, 5});
  Frame();
  EXPECT_EQ(s.scene.LocalPosition(viewNode), (view::Vec3{0, 0.5f, 0})) << "the view keeps its own place";

  sim.Destroy(unit);
  Frame();
  EXPECT_FALSE(s.scene.Alive(viewNode)) << "and dies with the unit";
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(BattleViews, AViewThatArrivesTooLateIsReleased) {
  // Counted before any request, so the final comparison also catches nodes made for the units
  // themselves.
  const std::size_t nodes = s.scene.NodeCount();
  int called = 0;
  const SceneObjectHandle gone = sim.Create("Soldier");
  port.CreateView("unit", gone, [&](SceneObjectHandle) { ++called; });
  // Destroyed after the request and before the frame that would deliver it, so the callback must
  // never run.
  sim.Destroy(gone);
  Frame();
  EXPECT_EQ(called, 0) << "the unit went first";

  const SceneObjectHandle unit = sim.Create("Hero");
  port.CreateView("unit", unit, [&](SceneObjectHandle) { ++called; });
  // This request names no owning unit, so the end of the link is the one thing here that can
  // cancel it.
  port.InstantiateAsync("battleobject", "Joystick", [&](SceneObjectHandle) { ++called; });
  link.reset();  // the battle screen went first
  // Arrival normally takes one frame. Running two makes a zero count mean that the results were
  // dropped, not that they are still on their way.
  Frame();
  Frame();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(s.scene.NodeCount(), nodes) << "nothing is left behind";
}

TEST_F(BattleViews, AnInstanceIsAnObjectAtTheTopTiedToItsNode) {
  SceneObjectHandle joystick;
  port.InstantiateAsync(port.BundleName(HotFix_Common::AssetBundle::BattleObject), "Joystick",
                        [&](SceneObjectHandle o) { joystick = o; });
  Frame();
  ASSERT_TRUE(joystick);
  EXPECT_EQ(sim.GetName(joystick), "Joystick(Clone)");
  EXPECT_FALSE(sim.GetParent(joystick));
  const view::NodeHandle node = link->FindNode(joystick);
  ASSERT_TRUE(s.scene.Alive(node));
  // The template gives no position, so the node must stay at zero although the object moves to (1,
  // 1, 1).
  sim.SetLocalPosition(joystick, {1, 1, 1});
  Frame();
  EXPECT_EQ(s.scene.LocalPosition(node), (view::Vec3{})) << "the screen places its own widgets";
}

// Every unit gets a plain controller, so every unit asks for its view.
class CountingController final : public HotFix_Common::UnitController {
 public:
  // The counter belongs to the factory below, so the factory must outlive the controllers it
  // makes.
  explicit CountingController(int* views) : m_views(views) {}
  void InitView(SceneObjectHandle) override { ++*m_views; }

 private:
  int* m_views;
};
class Controllers final : public HotFix_Common::UnitControllerFactory {
 public:
  std::unique_ptr<HotFix_Common::UnitController> Create(HotFix_Common::CardType, int,
                                                        HotFix_Common::BattleUnitObject&) override {
    // Ignores the card type and the unit, so no unit goes without a controller.
    return std::make_unique<CountingController>(&views);
  }
  int views = 0;
};

// Plays the same battle twice, bare and then with views, and compares the digest of every frame.
// Any influence of loading or view objects on the simulation would show as a difference.
TEST_F(BattleViews, ABattleWithViewsGivesTheHeadlessDigests) {
  constexpr int kFrames = 400;
  // Uneven step lengths, used in turn: the fourth step is 0.016 again. Steps and frames therefore
  // need not match one to one.
  const std::vector<float> dts = {0.016f, 0.033f, 0.021f};
  std::vector<std::uint64_t> headless;
  {
    HotFix_Common::BattleSession session;
    session.SetUp(battletest::ThreeVThreeSetUp());
    headless = battletest::RunDigests(session, kFrames, dts);
    // The first battle ends before the second starts, because both use the same process-wide
    // battle state.
    session.Teardown();
  }

  auto controllers = std::make_shared<Controllers>();
  // Starts from the headless services and swaps just the controllers and the asset loader, so a
  // difference in digests can come from nothing else.
  HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Headless();
  services.unitControllers = controllers;
  services.assets = std::make_shared<app::BattleAssetLoader>(link);
  HotFix_Common::BattleSession session;
  HotFix_Common::BattleSessionOptions options;
  options.services = services;
  session.SetUp(battletest::ThreeVThreeSetUp(), std::move(options));
  std::vector<std::uint64_t> viewed;
  // Digests are taken per simulation frame, not per step, since one step may not run exactly one
  // frame.
  session.SetFrameCallback([&] { viewed.push_back(session.Digest()); });
  for (std::size_t i = 0; session.Frame() < kFrames; ++i) {
    session.Step(dts[i % dts.size()]);
    Frame();
  }
  // The callback refers to local variables, so it is removed once the last frame is recorded.
  session.SetFrameCallback({});
  // Read before the teardown, while the units and their views are still linked.
  const std::size_t views = link->LinkCount();
  session.Teardown();

  EXPECT_GT(controllers->views, 6) << "the units got their views";
  EXPECT_GT(views, 6u);
  // Equal lengths are required first, so the loop below cannot read past the end; it then stops at
  // the first frame that differs.
  ASSERT_EQ(viewed.size(), headless.size());
  for (std::size_t i = 0; i < headless.size(); ++i) ASSERT_EQ(viewed[i], headless[i]) << "frame " << i + 1;
}

}  // namespace
