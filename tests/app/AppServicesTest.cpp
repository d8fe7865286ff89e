// The small app services: one heartbeat host per process stepping its
// script facade, and the canvas holder with its bundle names, its fit to the
// screen and the canvas that arrives too late.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "app/screens/LoadingManager.h"
#include "app/services/HeartBeat.h"
#include "app/services/InstantCanvas.h"

namespace {

using app::HeartBeat;
using app::InstantCanvas;
using app::ObjectHandle;

// Tests reach the fake objects, screens and captured log through ScreenFixture. Asset arrival is
// driven by NextFrame, so a test can act between a request and its answer.
class AppServices : public ::testing::Test, public apptest::ScreenFixture {
 protected:
  // Walks every slot up to the capacity and skips the ones whose key gives no object, so destroyed
  // objects are not counted.
  int Named(const std::string& name) const {
    int count = 0;
    for (std::size_t i = 0; i < objects->objects.Capacity(); ++i)
      if (const auto* o = objects->objects.Get(objects->objects.KeyAt(i)); o && o->name == name) ++count;
    return count;
  }
  // The loading indicator up, waiting for `name`.
  HotFix_Common::LoadingManager& RaiseLoading(const char* name) {
    auto& loading = HotFix_Common::LoadingManager::Instance();
    // The loading manager is one instance for the whole process and keeps its wait from test to
    // test, so it is closed with the name it is waiting for before being set up again.
    loading.close(loading.waitCanvas());  // whatever an earlier test left
    loading.Init();
    NextFrame();
    loading.show("", name);
    EXPECT_TRUE(loading.Show());
    return loading;
  }
  // Registers the facade type with its OnUpdate method. The returned record lets a test read the
  // calls and the instances they were made on, or make the next call fail.
  apptest::FakeScriptHost::Method& AddHeartBeatFacade() {
    auto& type = screens->host->AddType(std::string(HeartBeat::kFacadeType));
    return apptest::FakeScriptHost::AddMethod(type, "OnUpdate");
  }
};

// The first host to wake claims the single place. A later one gives up its own object and never
// builds a facade, so the script side is stepped once per frame.
TEST_F(AppServices, ASecondHeartBeatDestroysItsOwnObjectAndTheFirstKeepsStepping) {
  auto& onUpdate = AddHeartBeatFacade();
  const ObjectHandle firstObject = objects->CreateObject("HeartBeat", false);
  const ObjectHandle secondObject = objects->CreateObject("HeartBeat", false);
  {
    // Both hosts live in this inner scope, so their destructors have released the place before the
    // null check and the third host below.
    HeartBeat first(firstObject);
    first.Awake();
    ASSERT_EQ(HeartBeat::Instance(), &first);
    EXPECT_TRUE(screens->kept.count(apptest::FakeScreens::key(firstObject))) << "it survives scene loads";
    // Exactly one construction is expected here; the same list is what shows that the facade is
    // bound to the first host's object.
    EXPECT_EQ(screens->host->constructed,
              std::vector<std::string>{"HotFix_View.HeartBeatFacade(SceneObject#" +
                                       std::to_string(firstObject.index) + ")"});

    HeartBeat second(secondObject);
    second.Awake();
    EXPECT_FALSE(objects->Alive(secondObject));
    EXPECT_TRUE(objects->Alive(firstObject));
    EXPECT_FALSE(second.facade);
    EXPECT_EQ(HeartBeat::Instance(), &first);

    // Both hosts are updated, yet three frames give 3 calls and not 6, all on the first facade's
    // handle.
    for (int frame = 0; frame < 3; ++frame) {
      first.Update();
      second.Update();
    }
    EXPECT_EQ(onUpdate.calls, 3);
    EXPECT_EQ(onUpdate.selves, std::vector<std::uint32_t>(3, first.facade.handle()));
  }
  // Once it has gone, the next one hosts the facade.
  EXPECT_EQ(HeartBeat::Instance(), nullptr);
  HeartBeat third(objects->CreateObject("HeartBeat", false));
  third.Awake();
  EXPECT_EQ(HeartBeat::Instance(), &third);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AppServices, AHeartBeatWithoutADomainOrAFacadeStaysIdle) {
  {
    // A null host means no script domain. The host must then leave both the place and its own
    // object alone.
    screens->host = nullptr;
    HeartBeat idle(objects->CreateObject("HeartBeat", false));
    idle.Awake();
    EXPECT_EQ(HeartBeat::Instance(), nullptr) << "without a domain it does not even claim the place";
    EXPECT_TRUE(objects->Alive(idle.object()));
  }
  // This time a domain exists but the facade type was not added to it.
  screens->host = std::make_shared<apptest::FakeScriptHost>();
  HeartBeat missing(objects->CreateObject("HeartBeat", false));
  missing.Awake();
  // Update must cope with the empty facade and add nothing to the log: the single line expected
  // below comes from the failed lookup.
  missing.Update();
  EXPECT_FALSE(missing.facade);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Has("HotFix_View.HeartBeatFacade: no such type"));
}

// Four updates run: the first failure is logged, the second belongs to the same run and is silent,
// the third ends the run, and the fourth starts a new one. That makes 4 calls but 2 lines.
TEST_F(AppServices, AFailingOnUpdateIsLoggedOncePerRunOfFailures) {
  auto& onUpdate = AddHeartBeatFacade();
  HeartBeat beat(objects->CreateObject("HeartBeat", false));
  beat.Awake();
  for (const char* fails : {"NullReferenceException", "NullReferenceException", "", "InvalidOperationException"}) {
    onUpdate.fails = fails;
    beat.Update();
  }
  EXPECT_EQ(onUpdate.calls, 4);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Has("InvalidOperationException"));
}

// Just the old name "ui/allscenes" is replaced. A current name maps to itself, so converting twice
// is harmless, and the match is case-sensitive: "UI/AllScenes" stays as given.
TEST_F(AppServices, TheCanvasHolderTakesTheCurrentBundleNames) {
  const struct {
    const char* given;
    const char* current;
  } cases[] = {
      {"ui/allscenes", "ui/mainscenes"}, {"ui/mainscenes", "ui/mainscenes"}, {"ui/start", "ui/start"},
      {"ui/battle", "ui/battle"},        {"ui/shop", "ui/shop"},             {"UI/AllScenes", "UI/AllScenes"},
  };
  for (const auto& c : cases) EXPECT_EQ(InstantCanvas::CurrentBundleName(c.given), c.current) << c.given;
}

// The cases close in on the threshold: 1920x1080 is about 1.778 and gives 1, while 1775x1000 is
// 1.775 and gives 0. A height of zero must give 0 too, although it has no ratio.
TEST_F(AppServices, TheCanvasFitsTheScreenByHeightOnlyWhenWiderThanTheRatio) {
  const struct {
    int width, height;
    float weight;
  } cases[] = {
      {2340, 1080, 1}, {1920, 1080, 1}, {1775, 1000, 0}, {1024, 768, 0}, {1280, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InstantCanvas::MatchWeight({c.width, c.height}), c.weight) << c.width << "x" << c.height;
}

TEST_F(AppServices, AnArrivingCanvasGoesUnderItsHolderAndEndsTheLoadingWait) {
  // The indicator waits for the same name the holder is given below; that match is what lets the
  // arrival close it.
  auto& loading = RaiseLoading("Main");

  // About 2.17 wide to 1 high, so the canvas is expected to get weight 1.
  screens->screen = {2340, 1080};
  const ObjectHandle holder = objects->CreateObject("Main", false);
  const ObjectHandle camera = objects->CreateObject("UICamera", false);
  InstantCanvas canvas(holder, "Main", "ui/allscenes", camera);
  canvas.Start();
  EXPECT_EQ(canvas.ABName, "ui/mainscenes");
  EXPECT_EQ(canvas.mTransform, holder);
  NextFrame();

  // Takes the object in the highest slot as the new instance. Creating or freeing other objects
  // before this point could make it pick the wrong one.
  const ObjectHandle made = objects->objects.KeyAt(objects->objects.Capacity() - 1);
  ASSERT_TRUE(objects->Alive(made));
  // The object keeps its clone name in the object layer, while the name "Canvas" is recorded
  // separately by the screen layer.
  EXPECT_EQ(objects->objects.Get(made)->name, "MainCanvas(Clone)");
  const auto k = apptest::FakeScreens::key(made);
  EXPECT_EQ(screens->names.at(k), "Canvas");
  EXPECT_EQ(screens->parents.at(k).first, holder);
  EXPECT_EQ(screens->weights.at(k), 1.0f);
  EXPECT_EQ(screens->cameras.at(k), camera);
  EXPECT_FALSE(loading.Show());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AppServices, ACanvasArrivingAfterItsHolderWentIsDestroyedAndTheLoadingViewStays) {
  auto& loading = RaiseLoading("Main");

  const ObjectHandle holder = objects->CreateObject("Main", false);
  InstantCanvas canvas(holder, "Main", "ui/mainscenes");
  canvas.Start();
  objects->Destroy(holder);  // the scene closed before the canvas came
  // The counter rises with every instance made and never falls, so one more instance with none
  // left alive proves the copy was made and then destroyed.
  const int before = objects->instantiated;
  NextFrame();
  EXPECT_EQ(objects->instantiated, before + 1);
  EXPECT_EQ(Named("MainCanvas(Clone)"), 0) << "the late copy was made and destroyed";
  EXPECT_TRUE(screens->names.empty());
  EXPECT_TRUE(loading.Show());
  EXPECT_EQ(loading.waitCanvas(), "Main");
}

// Start returns before it even converts the bundle name: ABName is still the old "ui/allscenes"
// and no instance is made.
TEST_F(AppServices, WithoutAScriptDomainTheCanvasHolderAsksForNothing) {
  screens->host = nullptr;
  InstantCanvas canvas(objects->CreateObject("Main", false), "Main", "ui/allscenes");
  canvas.Start();
  NextFrame();
  EXPECT_EQ(objects->instantiated, 0);
  EXPECT_EQ(canvas.ABName, "ui/allscenes");
}

}  // namespace
