// The bundle manager on a fake scene layer: the manifest and its preload
// lists, dependencies before the resource, the cache, and what a caller
// sees when a bundle, a resource or the manifest is missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bundles/ABManager.h"
#include "app/routine/RoutineManager.h"
#include "tests/app/AppTestSupport.h"
#include "view/assets/Bundle.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Tests ABManager by writing bundle archives into a temporary folder, asking for resources and
// stepping the routines by hand until the answers come. Most tests call sampleBundles and then
// readManifest, since requests take their dependencies from the manifest; load() collects an
// answer and frames() moves time on. The loader's lookup, the resource cache and the retry limits
// are static, so SetUp sets them before it fetches the manager, and TearDown clears the cache and
// the lookup again. ABLoader::OpenedOrder and the log are the evidence for what was opened and
// what was reported.
class ABManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name make the folder unique, so tests running at once in separate
    // processes do not delete each other's bundles. What an earlier run left under the same name
    // is removed first.
    m_root = fs::temp_directory_path() / ("ostrelle_abmanager_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    // The root is captured by value, so the lookup does not refer to the fixture. It gives the
    // same folder whatever bundle is asked for.
    ABLoader::Configure([root = m_root](std::string_view) { return root; });
    ABManager::ClearCacheRes();
    // The 3 bounds the tries, as the unreadable-manifest test shows with three openings. If these
    // values grow, the whole sequence must still end within that test's 120 frames, which are 2 s
    // of routine time.
    ABManager::manifestRetry = ABManifestRetry{3, 0.05, 0.1};
    // A new scene layer makes a new manager.
    InstallObjects(m_objects);
    m_manager = ABManager::getInstance();
  }
  void TearDown() override {
    // Stopped before the cache, the lookup and the folder go, so no unfinished load resumes
    // without them.
    RoutineManager::StopRoutineAll();
    ABManager::ClearCacheRes();
    ABLoader::Configure({});
    InstallObjects(nullptr);
    fs::remove_all(m_root);
  }

  // Entries carry their extension while requests leave it out: Tower finds Tower.prefab, and hp
  // finds hp.png.
  void bundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& assets) {
    ASSERT_TRUE(view::Bundle::WriteArchive(m_root / (name + ".bundle"), assets));
  }
  // The sample manifest: prefab/battle needs images/battle and
  // ani/soldiers, which both need materials.
  void sampleBundles() {
    AssetBundleManifest manifest;
    manifest.Add("materials", {});
    manifest.Add("images/battle", {"materials"});
    manifest.Add("ani/soldiers", {"materials"});
    manifest.Add("prefab/battle", {"images/battle", "ani/soldiers"});
    manifest.Add("prefab/magic", {"materials"});
    // The reverse of prefab/magic: here the group has an archive and its dependency has none,
    // which gives the test of missing bundles both kinds of gap.
    manifest.Add("ui/battle", {"fonts/normal"});
    manifest.Add("fonts/normal", {});
    bundle("Android", {{"AssetBundleManifest.json", manifest.ToJson()}});
    bundle("materials", {{"ground.mat", "material"}});
    bundle("images/battle", {{"hp.png", "PNG hp bar"}});
    bundle("ani/soldiers", {{"walk.png", "PNG walk"}});
    bundle("prefab/battle", {{"Tower.prefab", "TEMPLATE Tower"}, {"hp.png", "PNG hp"}});
    bundle("ui/battle", {{"Panel.prefab", "TEMPLATE Panel"}});
    // prefab/magic and fonts/normal are not there.
  }
  // A failed ASSERT returns from this helper alone and the calling test goes on, so a manifest
  // fault may show up as further failures after the first.
  void readManifest() {
    m_manager->InitManifest();
    frames(10);
    ASSERT_TRUE(m_manager->mainManifest);
  }
  // Time passes in steps of 1/60 s without real waiting, so waits and retries run at once and the
  // same way each time.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) RoutineManager::Step(1.0 / 60);
  }
  // The flag separates an answer of nothing from no answer yet, since both leave the value empty.
  template <class T>
  struct Answer {
    bool called = false;
    T value{};
  };
  // The callback shares ownership of the answer, which stays valid even if the test lets go of it
  // before the load ends. With a cached resource it is already filled on return.
  template <class T>
  std::shared_ptr<Answer<T>> load(const std::string& bundle, const std::string& name) {
    auto answer = std::make_shared<Answer<T>>();
    m_manager->LoadResAsync<T>(bundle, name, [answer](T value) { *answer = Answer<T>{true, value}; });
    return answer;
  }

  fs::path m_root;
  std::shared_ptr<apptest::FakeObjects> m_objects = std::make_shared<apptest::FakeObjects>();
  std::shared_ptr<ABManager> m_manager;
};

TEST_F(ABManagerTest, TheManifestFillsThePreloadListsInTheirOrder) {
  sampleBundles();
  readManifest();
  // A list can name groups the sample manifest does not have, images/ui for one. The order matters
  // because preloading starts at the front.
  EXPECT_EQ(m_manager->ListPreloadStartAppAssetbundle, (Names{"fonts/normal", "images/ui", "ui/first", "ui/start"}));
  EXPECT_EQ(m_manager->ListPreloadMainAssetbundle, (Names{"music/effects", "music/bgm", "images/items", "prefab/common",
                                                          "ui/mainscenes", "images/head", "materials"}));
  EXPECT_EQ(m_manager->ListPreloadBattleAssetbundle,
            (Names{"ui/battle", "battle/map-common", "prefab/battle", "prefab/magic", "ani/bullets", "ani/soldiers",
                   "battle/map", "battle/map-3v3", "battle/map-adv"}));
  // A second start-up does not read it again.
  EXPECT_FALSE(m_manager->InitManifest());
  // A second reading that filled the list again would leave 8 entries instead of 4.
  EXPECT_EQ(m_manager->ListPreloadStartAppAssetbundle.size(), 4u);
  EXPECT_EQ(m_manager->getDownloadSpeed(), 0);
}

TEST_F(ABManagerTest, DependenciesLoadBeforeTheResource) {
  sampleBundles();
  readManifest();
  Names openedWhenCalled;
  ObjectHandle tower;
  m_manager->LoadResAsync<ObjectHandle>("prefab/battle", "Tower", [&](ObjectHandle instance) {
    // Taken inside the callback, because the claim is about what was open when the resource
    // arrived, not some frames later.
    openedWhenCalled = ABLoader::OpenedOrder();
    tower = instance;
  });
  frames(10);
  ASSERT_TRUE(tower);
  EXPECT_EQ(m_objects->objects.Get(tower)->name, "Tower(Clone)");
  // Dependencies open depth first: prefab/battle needs images/battle, which needs materials, so
  // materials leads. ani/soldiers needs it too, but it is not opened twice. Android holds the
  // manifest and was opened by readManifest.
  EXPECT_EQ(openedWhenCalled, (Names{"Android", "materials", "images/battle", "ani/soldiers", "prefab/battle"}));
}

TEST_F(ABManagerTest, TheCacheAnswersASecondRequestUntilClearCacheRes) {
  sampleBundles();
  readManifest();
  const auto first = load<TemplateHandle>("prefab/battle", "Tower");
  const auto texture = load<TextureHandle>("prefab/battle", "hp");
  frames(10);
  ASSERT_TRUE(first->value);
  ASSERT_TRUE(texture->value);
  // One entry for the template and one for the texture; the bundle they share adds none.
  EXPECT_EQ(ABManager::CachedCount(), 2u);

  // At once, inside the call, with the same template and texture; an
  // instance request makes a new copy of the cached template.
  const auto second = load<TemplateHandle>("prefab/battle", "Tower");
  const auto copy = load<ObjectHandle>("prefab/battle", "Tower");
  const auto sameTexture = load<TextureHandle>("prefab/battle", "hp");
  EXPECT_TRUE(second->called);
  EXPECT_EQ(second->value, first->value);
  ASSERT_TRUE(copy->called);
  EXPECT_EQ(m_objects->objects.Get(copy->value)->name, "Tower(Clone)");
  EXPECT_EQ(sameTexture->value, texture->value);
  // One template serves the two template requests and the instance, so the copy was made without
  // reading the resource again.
  EXPECT_EQ(m_objects->templates.size(), 1u);

  ABManager::ClearCacheRes();
  EXPECT_EQ(ABManager::CachedCount(), 0u);
  const auto afterClear = load<TemplateHandle>("prefab/battle", "Tower");
  // With the cache empty the answer can no longer come inside the call. The load then makes a
  // second template with a new handle, so handles from before the clear are not what later
  // requests receive.
  EXPECT_FALSE(afterClear->called);
  frames(10);
  ASSERT_TRUE(afterClear->called);
  EXPECT_NE(afterClear->value, first->value);
  EXPECT_EQ(m_objects->templates.size(), 2u);
}

TEST_F(ABManagerTest, AMissingBundleLogsOnceAndCallsBackWithNothing) {
  sampleBundles();
  readManifest();
  struct Case {
    const char* what;
    const char* bundle;
    const char* name;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{
           {"missing group", "prefab/common", "Hero", "bundle \"prefab/common\" is missing"},
           {"missing group with its dependency there", "prefab/magic", "Fire", "bundle \"prefab/magic\" is missing"},
           {"missing dependency", "ui/battle", "Panel", "bundle \"fonts/normal\" (needed by \"ui/battle\") is missing"},
           {"missing resource", "prefab/battle", "Nothing", "\"Nothing\" in bundle \"prefab/battle\" is missing"},
       }) {
    SCOPED_TRACE(c.what);
    // The log is new for each row, so the count of 1 below belongs to that row alone.
    apptest::LogLines log;
    const auto answer = load<ObjectHandle>(c.bundle, c.name);
    // Asked again before a frame runs: both callers must be answered, yet the shared fault gives a
    // single line.
    const auto again = load<ObjectHandle>(c.bundle, c.name);
    frames(10);
    EXPECT_TRUE(answer->called);
    EXPECT_FALSE(answer->value);
    EXPECT_TRUE(again->called);
    EXPECT_FALSE(again->value);
    EXPECT_TRUE(log.Has(c.line)) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  // Failures leave no entry behind, so an empty result is not kept as if it were the resource.
  EXPECT_EQ(ABManager::CachedCount(), 0u);
}

TEST_F(ABManagerTest, AManifestThatCannotBeReadIsTriedABoundedNumberOfTimes) {
  bundle("Android", {{"AssetBundleManifest.json", "{ not a manifest"}});
  apptest::LogLines log;
  int failures = 0;
  m_manager->InitManifest([&](const std::string& why) {
    ++failures;
    EXPECT_TRUE(why.starts_with("bundle manifest: ")) << why;
  });
  // Asked while the manifest is still being tried. The request waits for the outcome and must be
  // answered with nothing once the tries are used up, or its caller would wait for ever.
  const auto waiting = load<TemplateHandle>("prefab/battle", "Tower");
  frames(120);
  // One report for the whole sequence, although the bundle is opened three times: the callback is
  // not run per try.
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(m_manager->ManifestFailedForGood());
  EXPECT_FALSE(m_manager->mainManifest);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.lines[0].starts_with("ABManager: cannot read the bundle manifest " + (m_root / "Android.bundle").string()))
      << log.lines[0];
  EXPECT_TRUE(waiting->called);
  EXPECT_FALSE(waiting->value);
  EXPECT_EQ(ABLoader::OpenedOrder(), (Names{"Android", "Android", "Android"}));
}

TEST_F(ABManagerTest, PreloadingWalksTheListsAndReportsProgress) {
  sampleBundles();
  readManifest();
  apptest::LogLines log;
  EXPECT_EQ(m_manager->getPreloadABName(), "");
  EXPECT_EQ(m_manager->getPreloadProgress(), 0.0f);
  m_manager->PreloadStartAppAssetbundles();
  // The first group is current as soon as the call returns, before a frame has run.
  EXPECT_EQ(m_manager->getPreloadABName(), "fonts/normal");
  EXPECT_EQ(m_manager->getPreloadProgress(), 0.0f);
  m_manager->PreloadStartAppAssetbundles();  // once only
  frames(40);
  EXPECT_TRUE(m_manager->IsStartAppInited());
  // The main list had no call of its own: finishing the start list led on to it. The battle list
  // does not follow and waits for its own call below.
  EXPECT_TRUE(m_manager->isMainInitSuccessed());
  EXPECT_FALSE(m_manager->isBattleInitSuccessed());
  EXPECT_EQ(m_manager->getPreloadABName(), "");
  // Every group of the two lists but materials is missing here: one line
  // each, and the lists still finish.
  EXPECT_EQ(log.lines.size(), 10u);
  const Names opened = ABLoader::OpenedOrder();
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "materials"), 1);

  m_manager->PreloadBattleAssetbundles();
  frames(40);
  EXPECT_TRUE(m_manager->isBattleInitSuccessed());
  bool called = false;
  // The battle list is already finished, so the callback runs inside the call; no frame follows
  // before the check.
  m_manager->checkPreloadBattleSuccessed([&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(ABManagerTest, ASpriteComesOnlyWhileItsParentIsThere) {
  sampleBundles();
  readManifest();
  const ObjectHandle parent = m_objects->CreateObject("Card", false);
  const ObjectHandle gone = m_objects->CreateObject("Gone", false);
  SpriteHandle sprite;
  bool goneCalled = false;
  m_manager->LoadSpriteAsync("prefab/battle", "hp", parent, [&](SpriteHandle s) { sprite = s; });
  m_manager->LoadSpriteAsync("prefab/battle", "hp", gone, [&](SpriteHandle) { goneCalled = true; });
  // Destroyed after the request and before the first frame, so the parent has to be checked when
  // the sprite arrives, not when it is asked for.
  m_objects->Destroy(gone);
  frames(10);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(m_objects->sprites.back().params.pivot.x, 0.5f);
  EXPECT_EQ(m_objects->sprites.back().params.pivot.y, 0.5f);
  // A missing resource calls back with nothing, but a dead parent gives no callback at all, so a
  // caller must not hang its own clean-up on this one.
  EXPECT_FALSE(goneCalled);
}

}  // namespace
}  // namespace app
