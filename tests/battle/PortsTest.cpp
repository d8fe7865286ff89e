// The services the simulation calls and their headless forms: the resource
// loader's path checks, the network-error request, the fog, the computer
// seat hook and the service holder.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/BattleArena.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {
namespace {

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTools::SetErrorSink([](std::string_view) {});
    dir.Write("res/json/table.json", "[1,2,3]");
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
  SimpleLoader::LoadTextAsync("Json/table.json", [&](std::optional<std::string> t) { async = std::move(t); });
  EXPECT_EQ(async, "[1,2,3]");
}

TEST_F(Loader, RefusesPathsThatLeaveTheRoot) {
  const std::string outside = (dir.path() / "outside.txt").string();
  for (const std::string& path :
       {std::string("../outside.txt"), std::string("Json/../../outside.txt"), outside, std::string("/etc/passwd"),
        std::string("..\\outside.txt"), std::string(""), std::string("Json/\0x", 7), std::string("Json/..")}) {
    EXPECT_EQ(SimpleLoader::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(SimpleLoader::Resolve(path), std::nullopt) << path;
  }
  std::error_code ec;
  std::filesystem::create_symlink(dir.path() / "outside.txt", dir.path() / "res" / "link.txt", ec);
  if (!ec) {
    EXPECT_EQ(SimpleLoader::LoadText("link.txt"), std::nullopt) << "a link out of the resources";
  }
  std::filesystem::create_directory_symlink(dir.path() / "res" / "json", dir.path() / "res" / "alias", ec);
  if (!ec) {
    EXPECT_EQ(SimpleLoader::LoadText("alias/table.json"), "[1,2,3]") << "a link that stays inside is fine";
  }
}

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
  mediators->registered = true;
  view.Show();
  EXPECT_FALSE(view.Shown()) << "not while the error screen is already registered";
  BattleServices::Install(BattleServices::Headless());
}

TEST(Ports, HeadlessServicesDoNothingAndAMissingServiceIsFilled) {
  BattleServices partial;
  partial.cameraFollow = nullptr;
  BattleServices::Install(partial);
  const BattleServices& s = BattleServices::Current();
  EXPECT_TRUE(s.unitControllers && s.bulletViews && s.buffViews && s.floatTexts && s.floatAnimations && s.fogWar &&
              s.notifications && s.audio && s.scriptHost && s.assets && s.netErrorView);
  EXPECT_EQ(s.cameraFollow, nullptr) << "no camera follow means none, not a headless one";
  EXPECT_FALSE(s.notifications->HasMediator("Battle1V1LoadMediator"));
  EXPECT_FALSE(s.scriptHost->HasMethod("HotFix_Common.BattleResultUpload", "Save", 5));
  bool called = false;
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
  fog.Init(0, 5);
  EXPECT_FALSE(fog.Started());
  fog.Init(4, 3);
  fog.Init(9, 9);
  EXPECT_EQ(fog.X(), 4) << "started once";
  auto* a = reinterpret_cast<BattleUnitObject*>(0x10);
  auto* b = reinterpret_cast<BattleUnitObject*>(0x20);
  fog.AddRevealer(a);
  fog.AddRevealer(a);
  fog.AddRevealer(nullptr);
  fog.AddRevealer(b);
  EXPECT_EQ(fog.Revealers().size(), 2u);
  fog.RemoveRevealer(a);
  fog.RemoveRevealer(a);
  ASSERT_EQ(fog.Revealers().size(), 1u);
  EXPECT_EQ(fog.Revealers()[0], b);
}

}  // namespace
}  // namespace HotFix_Common
