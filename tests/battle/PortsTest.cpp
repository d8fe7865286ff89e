// The services the simulation calls and their headless forms: the resource
// loader's path checks, the network-error request, the fog, the computer
// seat hook and the service holder.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/BattleArena.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {
namespace {

// Checks the replaceable services of the simulation one by one: text loading below a resource
// root, the configuration store, the network-error request, the set of headless services and the
// fog. The loader, the store and the service holder share a pattern: install something, use it,
// then install null or the headless set again. What is installed there is shared by the whole
// process, so a test that left its own object in place would change the tests after it. The loader
// tests use real files in a temporary folder.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever the loader logs about the bad paths is dropped, to keep it out of the test output.
    LogTools::SetErrorSink([](std::string_view) {});
    // The root handed over is the folder above res, and the tests ask for Json/table.json. The
    // loader therefore has to add res itself and find the lower-case json folder.
    dir.Write("res/json/table.json", "[1,2,3]");
    // Lies beside res, so a path that escapes the resources would return this text instead of
    // nothing.
    dir.Write("outside.txt", "secret");
    SimpleLoader::SetResourceRoot(dir.path());
  }
  void TearDown() override { LogTools::SetErrorSink({}); }
  battletest::TempDir dir;
};

TEST_F(Loader, ReadsBelowTheResourceRootAndMissingFilesAreNone) {
  EXPECT_EQ(SimpleLoader::LoadText("Json/table.json"), "[1,2,3]");
  EXPECT_EQ(SimpleLoader::LoadText("Json/missing.json"), std::nullopt);
  EXPECT_EQ(SimpleLoader::LoadText("Json"), std::nullopt) << "a folder is no text";
  std::optional<std::string> async;
  // The result is compared right after the call, without waiting: with no route installed, the
  // callback runs before LoadTextAsync returns.
  SimpleLoader::LoadTextAsync("Json/table.json", [&](std::optional<std::string> t) { async = std::move(t); });
  EXPECT_EQ(async, "[1,2,3]");
}

TEST_F(Loader, RefusesPathsThatLeaveTheRoot) {
  const std::string outside = (dir.path() / "outside.txt").string();
  // The paths climb out directly, through a folder or with a backslash, are absolute, are empty,
  // hold a NUL, or lead back to the root itself. The length 7 is needed because the string would
  // otherwise end at the NUL after "Json/".
  for (const std::string& path :
       {std::string("../outside.txt"), std::string("Json/../../outside.txt"), outside, std::string("/etc/passwd"),
        std::string("..\\outside.txt"), std::string(""), std::string("Json/\0x", 7), std::string("Json/..")}) {
    EXPECT_EQ(SimpleLoader::LoadText(path), std::nullopt) << path;
    // Resolve is asked as well, to show that the path itself is refused and not merely the reading
    // of a file.
    EXPECT_EQ(SimpleLoader::Resolve(path), std::nullopt) << path;
  }
  std::error_code ec;
  std::filesystem::create_symlink(dir.path() / "outside.txt", dir.path() / "res" / "link.txt", ec);
  // Some systems or accounts may not create links; the check is then skipped instead of failing.
  if (!ec) {
    EXPECT_EQ(SimpleLoader::LoadText("link.txt"), std::nullopt) << "a link out of the resources";
  }
  std::filesystem::create_directory_symlink(dir.path() / "res" / "json", dir.path() / "res" / "alias", ec);
  if (!ec) {
    EXPECT_EQ(SimpleLoader::LoadText("alias/table.json"), "[1,2,3]") << "a link that stays inside is fine";
  }
}

// A client's route: every path answers with its own name, so a test sees
// which route served a load.
class NamedAssets : public TextAssets {
 public:
  std::optional<std::string> LoadText(std::string_view path) override { return "text:" + std::string(path); }
  // Keeps the callback instead of calling it, so that the test decides when the text arrives.
  void LoadTextAsync(std::string_view path, TextReady ready) override { pending.emplace_back(path, std::move(ready)); }
  std::optional<std::string> LoadBytes(std::string_view path) override { return "bytes:" + std::string(path); }
  std::vector<std::pair<std::string, TextReady>> pending;
};

TEST_F(Loader, AnInstalledRouteServesEveryLoadUntilRemoved) {
  auto assets = std::make_shared<NamedAssets>();
  SimpleLoader::Install(assets);
  // The route gets the path exactly as the caller wrote it, with neither the res folder nor the
  // lower-case spelling applied.
  EXPECT_EQ(SimpleLoader::LoadText("Json/table.json"), "text:Json/table.json");
  EXPECT_EQ(SimpleLoader::LoadBytes("Level/Map1/map1.bytes"), "bytes:Level/Map1/map1.bytes");
  std::optional<std::string> async;
  SimpleLoader::LoadTextAsync("Json/table.json", [&](std::optional<std::string> t) { async = std::move(t); });
  EXPECT_EQ(async, std::nullopt) << "the route decides when the text arrives";
  ASSERT_EQ(assets->pending.size(), 1u);
  assets->pending[0].second("later");
  EXPECT_EQ(async, "later");

  SimpleLoader::Install(nullptr);
  EXPECT_EQ(SimpleLoader::Installed(), nullptr);
  EXPECT_EQ(SimpleLoader::LoadText("Json/table.json"), "[1,2,3]") << "back to the files below the root";
}

// Answers for the single key "from" and just notes what is written to it. Reads are not fed from
// the written table, so a test can follow both directions separately.
class NoteSource : public ConfigSource {
 public:
  std::optional<nlohmann::json> GetVal(const std::string& key) const override {
    if (key == "from") return nlohmann::json("client");
    return std::nullopt;
  }
  nlohmann::json Table() const override { return {{"from", "client"}}; }
  void SetConfig(nlohmann::json table) override { set = std::move(table); }
  nlohmann::json set;
};

TEST(Ports, AnInstalledConfigurationSourceServesTheStoreUntilRemoved) {
  ConfigDataUtils& store = ConfigDataUtils::Instance();
  store.SetConfig({{"from", "built-in"}, {"keep", 1}});
  auto source = std::make_shared<NoteSource>();
  store.Install(source);
  EXPECT_EQ(store.GetVal("from"), nlohmann::json("client"));
  // The built-in table does have "keep", so no value here means that an installed source replaces
  // that table and is not backed by it.
  EXPECT_EQ(store.GetVal("keep"), std::nullopt);
  EXPECT_EQ(store.Table(), nlohmann::json({{"from", "client"}}));
  store.SetConfig({{"x", 2}});
  EXPECT_EQ(source->set, nlohmann::json({{"x", 2}})) << "writes go to the installed source";

  store.Install(nullptr);
  EXPECT_EQ(store.GetVal("from"), nlohmann::json("built-in")) << "the built-in table is as it was";
  EXPECT_EQ(store.GetVal("keep"), nlohmann::json(1));
  // Clearing leaves an empty object and not a null value, and it takes this test's entries out of
  // the shared store.
  store.Clear();
  EXPECT_EQ(store.Table(), nlohmann::json::object());
}

// Reports the error screen's mediator, and no other name, once the test switches it on.
class Mediators : public Notifications {
 public:
  void SendNotification(const std::string&, const std::any&) override {}
  bool HasMediator(const std::string& name) const override { return registered && name == "BattleNetworkErrorMediator"; }
  bool registered = false;
};

TEST(Ports, TheNetworkErrorRequestShowsOnceUntilHidden) {
  auto mediators = std::make_shared<Mediators>();
  BattleServices services = BattleServices::Headless();
  services.notifications = mediators;
  BattleServices::Install(services);
  NetErrorViewRequest& view = *BattleServices::Current().netErrorView;
  view.Show();
  EXPECT_TRUE(view.Shown());
  view.Hide();
  EXPECT_FALSE(view.Shown());
  // The view is hidden at this point, so the next Show can be refused only because of the
  // mediator.
  mediators->registered = true;
  view.Show();
  EXPECT_FALSE(view.Shown()) << "not while the error screen is already registered";
  BattleServices::Install(BattleServices::Headless());
}

TEST(Ports, HeadlessServicesDoNothingAndAMissingServiceIsFilled) {
  BattleServices partial;
  // Camera follow is the one service that may stay null, as the checks below show; Install fills
  // the other gaps with headless ones.
  partial.cameraFollow = nullptr;
  BattleServices::Install(partial);
  const BattleServices& s = BattleServices::Current();
  EXPECT_TRUE(s.unitControllers && s.bulletViews && s.buffViews && s.floatTexts && s.floatAnimations && s.fogWar &&
              s.notifications && s.audio && s.scriptHost && s.assets && s.netErrorView);
  EXPECT_EQ(s.cameraFollow, nullptr) << "no camera follow means none, not a headless one";
  EXPECT_FALSE(s.notifications->HasMediator("Battle1V1LoadMediator"));
  EXPECT_FALSE(s.scriptHost->HasMethod("HotFix_Common.BattleResultUpload", "Save", 5));
  bool called = false;
  // The callback is dropped without a call, so code that waits for an asset must not depend on it
  // when headless.
  s.assets->InstantiateAsync(s.assets->BundleName(AssetBundle::BattleObject), "Joystick",
                             [&](SceneObjectHandle) { called = true; });
  EXPECT_FALSE(called) << "headless, no asset ever arrives";
  UnitController plain;
  EXPECT_FALSE(plain.CheckViewAnimationIsNull()) << "a view that loads nothing is ready";
  EXPECT_EQ(plain.GetLocalScale().x, 1.0f);
  BattleServices::Install(BattleServices::Headless());
}

TEST(Ports, TheHeadlessFogKeepsItsRevealers) {
  HeadlessFogWar fog;
  // A width of 0 does not start the fog, so a later call with a real size still can.
  fog.Init(0, 5);
  EXPECT_FALSE(fog.Started());
  // This call starts the fog at 4 by 3. The next one comes too late and is ignored, so X stays 4
  // and does not become 9.
  fog.Init(4, 3);
  fog.Init(9, 9);
  EXPECT_EQ(fog.X(), 4) << "started once";
  // Made-up addresses with no object behind them. This works because the fog merely stores and
  // compares the pointers; reading a unit through them would crash.
  auto* a = reinterpret_cast<BattleUnitObject*>(0x10);
  auto* b = reinterpret_cast<BattleUnitObject*>(0x20);
  fog.AddRevealer(a);
  fog.AddRevealer(a);
  fog.AddRevealer(nullptr);
  fog.AddRevealer(b);
  // Four calls leave two entries, since the repeated unit and the null are not added.
  EXPECT_EQ(fog.Revealers().size(), 2u);
  fog.RemoveRevealer(a);
  // Removing a unit that is no longer listed does nothing and leaves the other one in place.
  fog.RemoveRevealer(a);
  ASSERT_EQ(fog.Revealers().size(), 1u);
  EXPECT_EQ(fog.Revealers()[0], b);
}

}  // namespace
}  // namespace HotFix_Common
