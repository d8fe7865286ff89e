// The resource loader over asset bundles: the file route in every bundle
// form, the asynchronous loads through the routine host, the manager route's
// cache and its faults (pair keys, empty parents, destroyed instances), and
// scene loads.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/loader/SimpleLoader.h"
#include "app/routine/RoutineManager.h"
#include "view/assets/Bundle.h"

namespace {

using app::LoadSceneMode;
using app::ObjectHandle;
using app::RoutineManager;
using app::SimpleLoader;
using app::SpriteHandle;

// Drives app::SimpleLoader over a temporary resource folder, with a fake object layer that records
// what is made and a log that collects lines. Path-based calls such as LoadText look under res/
// and answer at once, while the asynchronous ones answer from a routine, so their results arrive
// in NextFrame unless the cache already has them. Loader setup, routines and object layer are
// process-wide, which is why SetUp installs them and TearDown resets them for the next test.
// Failures show as an empty result or an uncalled callback plus a log line, so tests clear the log
// before a step whose lines they count.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tables in the three bundle forms: a plain file, a folder, an archive.
    root.Write("res/json/basic_cards.json", "[\"cards\"]");
    root.Write("res/json/basic_cards_unit.json/basic_cards_unit.json", "[\"units\"]");
    ASSERT_TRUE(view::Bundle::WriteArchive(root.path() / "res/json/basic_ai.json.bundle",
                                           {{"basic_ai.json", "[\"ai\"]"}}));
    root.Write("res/prefab/joystick.json", "TEMPLATE joystick");
    // A bundle that exists but holds no template, so the last loads of the synchronous test can
    // tell this fault from a missing file.
    root.Write("res/prefab/broken.json", "not a template");
    root.Write("res/ui/icon/card_101.png", "PNG card");
    // Bundles of the manager route.
    root.Write("battleobject/Joystick.json", "TEMPLATE joystick");
    root.Write("battleobject/card.json", "TEMPLATE card");
    // The pairs ab + c and a + bc both join to abc; the cache key test depends on that clash.
    root.Write("ab/c.json", "TEMPLATE ab+c");
    root.Write("a/bc.json", "TEMPLATE a+bc");
    root.Write("icons/hero.png", "PNG hero");
    root.Write("scenes/mainscene.json", "SCENE main");
    // Lies in the root but outside res/: the text route must refuse to climb to it, while a load
    // with an empty prefix may read it.
    root.Write("outside.json", "secret");
    // The last member is called when a load wants the loading screen. It captures this, so
    // TearDown has to replace the setup before the fixture is destroyed.
    SimpleLoader::Configure(app::LoaderSetup{root.path(), {}, [this](std::string_view s) { loading.emplace_back(s); }});
    app::InstallObjects(objects);
  }
  void TearDown() override {
    // Routines go first: a pending load holds a callback that refers to locals of the finished
    // test, and must not run later against another setup.
    RoutineManager::StopRoutineAll();
    app::InstallObjects(nullptr);
    SimpleLoader::Configure({});
  }
  // One frame of 1/60 s, enough for the loads asked for before it to arrive.
  static void NextFrame() { RoutineManager::Step(1.0 / 60); }

  apptest::LogLines log;
  battletest::TempDir root;
  std::shared_ptr<apptest::FakeObjects> objects = std::make_shared<apptest::FakeObjects>();
  std::vector<std::string> loading;
};

TEST_F(Loader, LoadTextReadsTheLowerCasedBundleInEveryForm) {
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"Json/basic_cards.json", "[\"cards\"]"},            // a plain file
      {"JSON/Basic_Cards.JSON", "[\"cards\"]"},            // matched lower-cased
      {"Json/basic_cards_unit.json", "[\"units\"]"},       // a folder
      {"Json/basic_ai.json", "[\"ai\"]"},                  // an archive
  };
  for (const auto& c : cases) EXPECT_EQ(SimpleLoader::LoadText(c.path), c.text) << c.path;
  // A table present in one form counts as found; the forms it does not have are no fault and give
  // no line.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Loader, MissingAndRefusedTextsAreNoneWithOneLineEach) {
  battletest::TempDir elsewhere;
  elsewhere.Write("secret.json", "secret");
  // Where the platform refuses to create links, ec is set and the link checks below are skipped,
  // while the rest of the test still runs.
  std::error_code ec;
  std::filesystem::create_symlink(elsewhere.path() / "secret.json", root.path() / "res/json/link.json", ec);
  // The first path is a plain miss, the others leave res/. Json/../../outside.json steps back to
  // res, then to the root, where the file does exist, so the empty result comes from judging the
  // path and not from a missing file.
  for (const char* path : {"Json/missing.json", "../outside.json", "/etc/passwd", "Json/../../outside.json"}) {
    log.lines.clear();
    EXPECT_EQ(SimpleLoader::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(log.lines.size(), 1u) << path;
  }
  if (!ec) {
    // The link's own path is inside res/json and its target is a real file elsewhere, so a check
    // of the path's text would pass it; what counts is where the file really lies.
    EXPECT_EQ(SimpleLoader::LoadText("Json/link.json"), std::nullopt) << "a link out of the resources";
    std::filesystem::create_directory_symlink(elsewhere.path(), root.path() / "res/json/linked", ec);
    EXPECT_EQ(SimpleLoader::LoadText("Json/linked/secret.json"), std::nullopt) << "a folder linked from outside";
  }
  // The file refused above loads here because Load takes its prefix from the caller: an empty one
  // makes the path relative to the root itself.
  EXPECT_EQ(SimpleLoader::Load("outside.json", ""), "secret") << "the prefix is the caller's";
}

TEST_F(Loader, LoadTextAsyncArrivesOnTheNextFrameAndAMissingTextAsNone) {
  std::vector<std::optional<std::string>> arrived;
  SimpleLoader::LoadTextAsync("Json/basic_cards.json", [&](std::optional<std::string> t) { arrived.push_back(t); });
  SimpleLoader::LoadTextAsync("Json/missing.json", [&](std::optional<std::string> t) { arrived.push_back(t); });
  EXPECT_TRUE(arrived.empty()) << "nothing arrives inside the call";
  NextFrame();
  // A missing text still calls back, with no value, so a waiting caller is released. Answers come
  // in the order of the requests, which the indexes below rely on.
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[0], "[\"cards\"]");
  EXPECT_EQ(arrived[1], std::nullopt);
  EXPECT_EQ(RoutineManager::Count(), 0u);
}

TEST_F(Loader, ASecondLoadAsyncAfterTheFirstArrivedGetsTheSameObjectAtOnce) {
  const ObjectHandle parent = objects->CreateObject("Canvas", false);
  ObjectHandle first, second;
  SimpleLoader::LoadAsync("BattleObject", "Joystick", parent, [&](ObjectHandle h) { first = h; });
  EXPECT_FALSE(first);
  NextFrame();
  ASSERT_TRUE(first);
  // The bundle is written in another case than in the first request and still hits the same entry.
  // No frame runs before the check, so the answer must come inside the call.
  SimpleLoader::LoadAsync("battleobject", "Joystick", parent, [&](ObjectHandle h) { second = h; });
  EXPECT_EQ(second, first) << "answered from the cache, inside the call";
  EXPECT_EQ(objects->instantiated, 1);
  // The name comes from the template's content, joystick in lower case, and not from the requested
  // Joystick; (Clone) marks an instance.
  EXPECT_EQ(objects->objects.Get(first)->name, "joystick(Clone)");
}

TEST_F(Loader, TheCacheKeysOnTheBundleAndNamePairNotTheirConcatenation) {
  const ObjectHandle parent = objects->CreateObject("Canvas", false);
  ObjectHandle abc, a_bc;
  SimpleLoader::LoadAsync("ab", "c", parent, [&](ObjectHandle h) { abc = h; });
  // The first load has to be in the cache before the second is asked for, otherwise a joined key
  // abc would have no entry to hit by mistake.
  NextFrame();
  SimpleLoader::LoadAsync("a", "bc", parent, [&](ObjectHandle h) { a_bc = h; });
  NextFrame();
  ASSERT_TRUE(abc && a_bc);
  EXPECT_NE(abc, a_bc);
  EXPECT_EQ(objects->objects.Get(abc)->name, "ab+c(Clone)");
  EXPECT_EQ(objects->objects.Get(a_bc)->name, "a+bc(Clone)");
}

TEST_F(Loader, ARequestWithoutParentOrCallbackMakesNothing) {
  const ObjectHandle gone = objects->CreateObject("Panel", false);
  const ObjectHandle doomed = objects->CreateObject("Panel", false);
  const ObjectHandle alive = objects->CreateObject("Panel", false);
  // This parent is dead before its request, while doomed dies between request and frame. The
  // parent must therefore be checked on arrival, not just when the call is made.
  objects->Destroy(gone);
  int called = 0;
  const struct {
    const char* what;
    ObjectHandle parent;
    bool callback;
  } cases[] = {{"no parent", {}, true}, {"a destroyed parent", gone, true},
               {"a parent destroyed before arrival", doomed, true}, {"no callback", alive, false}};
  for (const auto& c : cases) {
    // The row without a callback has a living parent, so the empty ObjectReady is its one fault;
    // an instance made for it would have nobody to receive it.
    SimpleLoader::LoadAsync("battleobject", "card", c.parent,
                            c.callback ? SimpleLoader::ObjectReady([&](ObjectHandle) { ++called; })
                                       : SimpleLoader::ObjectReady());
  }
  objects->Destroy(doomed);
  NextFrame();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(objects->instantiated, 0) << "nothing was made, so nothing is left to release";
  EXPECT_EQ(SimpleLoader::CachedCount(), 0u);
}

TEST_F(Loader, ACachedInstanceThatACallerDestroyedIsNotHandedOutAgain) {
  const ObjectHandle parent = objects->CreateObject("Canvas", false);
  ObjectHandle first, second;
  SimpleLoader::LoadAsync("battleobject", "card", parent, [&](ObjectHandle h) { first = h; });
  NextFrame();
  // The cache keeps a handle that a caller can destroy behind its back, so an entry counts as a
  // hit only while its object is alive.
  objects->Destroy(first);
  SimpleLoader::LoadAsync("battleobject", "card", parent, [&](ObjectHandle h) { second = h; });
  EXPECT_FALSE(second) << "the dead entry was dropped, so the load starts anew";
  NextFrame();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_TRUE(objects->Alive(second));
  // The new instance took the place of the dead entry; two entries here would mean the old one had
  // stayed.
  EXPECT_EQ(SimpleLoader::CachedCount(), 1u);
}

TEST_F(Loader, LoadSpriteAsyncCachesTheTextureAndMakesASpriteEachTime) {
  const ObjectHandle parent = objects->CreateObject("Canvas", false);
  std::vector<SpriteHandle> sprites;
  SimpleLoader::LoadSpriteAsync("icons", "hero", parent, [&](SpriteHandle s) { sprites.push_back(s); });
  NextFrame();
  // The texture is cached by now, so this answers inside the call. Here 50 is the pixels per unit
  // and the last value the border; the first request leaves the cut out and gets 100.
  SimpleLoader::LoadSpriteAsync("icons", "hero", parent, [&](SpriteHandle s) { sprites.push_back(s); }, 50, 0, 0,
                                view::Vec4{1, 2, 3, 4});
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_NE(sprites[0], sprites[1]);
  ASSERT_EQ(objects->sprites.size(), 2u);
  EXPECT_EQ(objects->textures.Size(), 1u) << "one texture, cached";
  EXPECT_EQ(objects->sprites[0].texture, objects->sprites[1].texture);
  EXPECT_EQ(objects->sprites[0].params.pivot, (view::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(objects->sprites[0].params.pixelsPerUnit, 100.0f);
  EXPECT_EQ(objects->sprites[1].params.pixelsPerUnit, 50.0f);
  EXPECT_EQ(objects->sprites[1].params.border, (view::Vec4{1, 2, 3, 4}));
}

TEST_F(Loader, AMissingTextureIsReportedByTheFirstSpriteFormOnly) {
  const ObjectHandle parent = objects->CreateObject("Canvas", false);
  int called = 0;
  SimpleLoader::LoadSpriteAsync("icons", "nobody", parent, [&](SpriteHandle) { ++called; });
  NextFrame();
  EXPECT_EQ(log.lines, std::vector<std::string>{"texture nobody is null @icons"});
  log.lines.clear();
  // Spelling out the cut selects the second form. Neither form calls back for a missing texture,
  // so a caller learns of it from the log alone.
  SimpleLoader::LoadSpriteAsync("icons", "nobody", parent, [&](SpriteHandle) { ++called; }, 100, 0, 1, {});
  NextFrame();
  EXPECT_FALSE(log.Has("is null")) << "the second form has no such line";
  EXPECT_EQ(log.lines.size(), 1u) << "only the route's own";
  EXPECT_EQ(called, 0);
}

TEST_F(Loader, InstantiationsAsyncAreNewEachTimeAndTheDelayedOneGoesAfterItsDelay) {
  std::vector<ObjectHandle> copies;
  SimpleLoader::InstantiateGameObjectAsync("battleobject", "card", [&](ObjectHandle h) { copies.push_back(h); });
  SimpleLoader::InstantiateGameObjectAsync("battleobject", "card", [&](ObjectHandle h) { copies.push_back(h); });
  // Of the four requests this one makes nothing; the two with callbacks and the delayed one give
  // the count of 3 below.
  SimpleLoader::InstantiateGameObjectAsync("battleobject", "card", {});
  SimpleLoader::InstantiateGameObjectAtPositionAndDestoryDelayAsync("battleobject", "card", {1, 2, 3}, 0.5f);
  NextFrame();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_EQ(objects->instantiated, 3) << "none is made for a request without a callback";
  // These copies do not go through the cache, so two requests for the same card give two objects.
  EXPECT_EQ(SimpleLoader::CachedCount(), 0u);
  EXPECT_EQ(objects->objects.Size(), 3u);
  RoutineManager::Step(0.3);
  EXPECT_EQ(objects->objects.Size(), 3u) << "the delayed copy is still there after 0.3 s";
  // Two steps of 0.3 s make 0.6 s, past the delay of 0.5 s. The two copies handed to callbacks
  // have no delay and remain, hence 2.
  RoutineManager::Step(0.3);
  EXPECT_EQ(objects->objects.Size(), 2u) << "and gone after 0.6 s";
}

TEST_F(Loader, TheDelayedCopyStandsAtItsPositionUntilItGoes) {
  SimpleLoader::InstantiateGameObjectAtPositionAndDestoryDelayAsync("battleobject", "card", {1, 2, 3}, 1.0f);
  NextFrame();
  ASSERT_EQ(objects->objects.Size(), 1u);
  // The delayed form hands out no handle, so the copy is looked up as the one object in the layer.
  const ObjectHandle copy = objects->objects.KeyAt(0);
  EXPECT_EQ(objects->objects.Get(copy)->position, (view::Vec3{1, 2, 3}));
  objects->Destroy(copy);  // destroyed by somebody else first
  // The routine outlives the object it was to destroy. When its delay of 1 s ends it has to accept
  // a dead handle and finish, leaving no routine behind.
  RoutineManager::Step(2.0);
  EXPECT_EQ(RoutineManager::Count(), 0u);
}

TEST_F(Loader, LoadSceneAsyncReportsStartedEvenForAMissingSceneBundle) {
  // The answer tells whether the load was taken up, not whether a scene appeared: BattleScene has
  // no bundle and still reports true, with one log line as the sole sign of the miss.
  const struct {
    const char* scene;
    bool showLoading;
    bool started;
    std::size_t loaded;
    std::size_t logged;
  } cases[] = {
      {"MainScene", true, true, 1, 0},
      {"BattleScene", false, true, 0, 1},  // no such bundle: logged, still started
      {"../outside", true, false, 0, 1},   // refused
  };
  for (const auto& c : cases) {
    objects->scenes.clear();
    loading.clear();
    log.lines.clear();
    std::optional<bool> started;
    SimpleLoader::LoadSceneAsync(c.scene, [&](bool s) { started = s; }, LoadSceneMode::Additive, c.showLoading);
    // Raised inside the call even for the refused path, so a visible loading screen is no promise
    // that a scene will come.
    EXPECT_EQ(loading.size(), c.showLoading ? 1u : 0u) << c.scene << ": the loading screen comes first";
    // This asks whether the optional holds an answer, not what the answer is: nothing may arrive
    // before the frame. After it, the refused row holds false, which differs from empty.
    EXPECT_FALSE(started) << c.scene;
    NextFrame();
    EXPECT_EQ(started, c.started) << c.scene;
    EXPECT_EQ(objects->scenes.size(), c.loaded) << c.scene;
    EXPECT_EQ(log.lines.size(), c.logged) << c.scene;
  }
  // The last row cleared the list and loaded no scene, so the single entry below is this load's.
  // Leaving out the mode gives Single.
  SimpleLoader::LoadScene("MainScene");
  NextFrame();
  ASSERT_EQ(objects->scenes.size(), 1u);
  EXPECT_EQ(objects->scenes[0].name, "MainScene");
  EXPECT_EQ(objects->scenes[0].mode, LoadSceneMode::Single);
}

TEST_F(Loader, TheSynchronousSpriteAndTemplateLoads) {
  // The path has capitals and no extension. It resolves to res/ui/icon/card_101.png here, while
  // Prefab/Joystick below becomes res/prefab/joystick.json: the kind of load decides the
  // extension.
  const auto sprite = SimpleLoader::LoadSprite("UI/Icon/Card_101");
  ASSERT_TRUE(sprite);
  const app::SpriteParams& p = objects->sprites.back().params;
  EXPECT_EQ(p.pivot, (view::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(p.pixelsPerUnit, 100.0f);
  EXPECT_EQ(p.extrude, 1u);
  EXPECT_EQ(p.meshType, 1);
  EXPECT_EQ(p.border, (view::Vec4{44, 44, 44, 44}));
  ASSERT_TRUE(SimpleLoader::LoadSprite("UI/Icon/Card_101", 32, 0, 0, view::Vec4{}));
  EXPECT_EQ(objects->sprites.back().params.pixelsPerUnit, 32.0f);
  EXPECT_FALSE(SimpleLoader::LoadSprite("UI/Icon/Card_999"));

  EXPECT_TRUE(SimpleLoader::LoadPrefab("Prefab/Joystick"));
  const ObjectHandle made = SimpleLoader::InstantiateGameObject("Prefab/Joystick");
  EXPECT_TRUE(objects->Alive(made));
  log.lines.clear();
  EXPECT_FALSE(SimpleLoader::InstantiateGameObject("Prefab/Broken"));
  EXPECT_FALSE(SimpleLoader::InstantiateGameObject("Prefab/Missing"));
  EXPECT_EQ(log.lines.size(), 2u) << "no template and a missing bundle, a line each";
}

TEST_F(Loader, WithoutASceneLayerObjectLoadsMakeNothingAndSaySo) {
  app::InstallObjects(nullptr);
  int called = 0;
  SimpleLoader::LoadAsync("battleobject", "card", {}, [&](ObjectHandle) { ++called; });
  EXPECT_FALSE(SimpleLoader::LoadSprite("UI/Icon/Card_101"));
  NextFrame();
  EXPECT_EQ(called, 0);
  // One line for the object load and one for the sprite: an absent layer is reported per request
  // and ends that request quietly, without a callback or an exception.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(SimpleLoader::LoadText("Json/basic_cards.json"), "[\"cards\"]") << "texts need no scene";
}

}  // namespace
