// What the client expects of its script assembly, checked on the sample it
// ships: every facade the client makes, the static calls it makes, and the
// mediators it asks for by name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "Runtime.h"
#include "StartRecorder.h"
#include "app/script/host/SceneObjects.h"

namespace app {
namespace {

using namespace app::testing;

// Three facades are named here and the rest come from the rows of the screens file, so a new row
// is checked without a change to this test. If the file cannot be read, the parse throws and the
// test fails instead of running on a shorter list.
std::vector<std::string> facadeTypes() {
  std::ifstream in(OSTRELLE_SCREENS_JSON);
  const auto screens = nlohmann::json::parse(in);
  std::vector<std::string> names = {"HotFix_View.StartAppFacade", "HotFix_View.HeartBeatFacade",
                                    "HotFix_View.SDKManagerFacade"};
  for (const auto& row : screens["screens"]) names.push_back(row["facade"]);
  return names;
}

TEST(ScriptAssemblyContract, TheSampleHasEveryTypeAndMethodTheClientCalls) {
  Recorder recorder;
  auto host = startRuntime(recorder.scriptServices());
  ASSERT_TRUE(host);
  const ScriptAssembly sample = loadOrFail(*host, kPackagedHotfix / "HotFix_Common.dll", "hotfix/HotFix_Common.dll");
  const auto listed = host->TypeNames(sample);
  const std::set<std::string> types(listed.begin(), listed.end());
  // No scene is installed in this test; 7 is just an id to wrap, and it comes back as
  // SceneObject#7 in the log line checked below.
  ScriptObject root = WrapSceneObject(*host, 7).value();
  // The getter is looked up once on the base class and then invoked on each facade.
  const auto facadeBase = host->FindType("Ostrelle.Host.Facade");
  ASSERT_TRUE(facadeBase);
  const auto rootOf = host->FindMethod(*facadeBase, "get_Root", 0);
  ASSERT_TRUE(rootOf);

  const auto facades = facadeTypes();
  // The three fixed names and 56 rows. A facade added to or dropped from the screens file has to
  // change this number.
  EXPECT_EQ(facades.size(), 59u);
  for (const std::string& name : facades) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(types.contains(name));
    auto type = host->FindType(name);
    ASSERT_TRUE(type);
    // One constructor parameter, the host scene object; a facade underneath.
    auto facade = host->Construct(*type, {std::cref(root)});
    ASSERT_TRUE(facade) << facade.error();
    // "object" and not "none": the constructor has handed its scene object on to the base.
    EXPECT_EQ(show(host->Invoke(*rootOf, &facade.value())), "object");
    // The order matters: each facade is updated once and then removed, as an instance in use would
    // be.
    for (const char* method : {"OnUpdate", "OnRemove"}) {
      auto found = host->FindMethod(*type, method, 0);
      ASSERT_TRUE(found) << method;
      EXPECT_FALSE(host->IsStatic(*found));
      EXPECT_EQ(show(host->Invoke(*found, &facade.value())), "none");
      // The lookup goes by name and parameter count, so an overload with one parameter would be
      // found here and fail.
      EXPECT_FALSE(host->FindMethod(*type, method, 1));
    }
  }
  // Counted after the whole loop: one construction and one first update among all the facades
  // made.
  EXPECT_EQ(recorder.count("script: StartAppFacade constructed"), 1u);
  EXPECT_EQ(recorder.count("script: MainFacade.OnUpdate 1"), 1u);

  struct Static {
    const char* type;
    const char* method;
    int parameters;
    bool found;
  };
  // The rows with found false ask for one parameter too few or too many and must find nothing,
  // which pins the exact count the client calls with.
  for (const Static& s : {Static{"HotFix_Common.BattleResultUpload", "Save", 5, true},
                          Static{"HotFix_Common.BattleResultUpload", "Save", 4, false},
                          Static{"HotFix_Common.BattleResultUpload", "Save", 6, false},
                          Static{"HotFix_Common.LadderAdUtils", "Set", 4, true},
                          Static{"HotFix_Common.LadderAdUtils", "Set", 3, false}}) {
    SCOPED_TRACE(std::string(s.method) + "/" + std::to_string(s.parameters));
    auto type = host->FindType(s.type);
    ASSERT_TRUE(type);
    auto method = host->FindMethod(*type, s.method, s.parameters);
    ASSERT_EQ(method.has_value(), s.found);
    if (method) {
      EXPECT_TRUE(host->IsStatic(*method));
    }
  }
  // Both results are used unchecked because the loop above has already asserted this type and its
  // four-parameter method.
  auto ladder = host->FindMethod(*host->FindType("HotFix_Common.LadderAdUtils"), "Set", 4);
  // The three numbers differ, so arguments passed in the wrong order would show in the line: 3 is
  // ladder, 1 adventure, 12 level.
  EXPECT_EQ(show(host->Invoke(*ladder, nullptr, {std::cref(root), 3, 1, 12})), "none");
  EXPECT_EQ(recorder.count("script: LadderAdUtils.Set SceneObject#7 ladder=3 adventure=1 level=12"), 1u);

  // The mediators the client asks for by name, under those names.
  const auto mediatorBase = host->FindType("Ostrelle.Host.Mediator");
  ASSERT_TRUE(mediatorBase);
  const auto nameOf = host->FindMethod(*mediatorBase, "get_MediatorName", 0);
  ASSERT_TRUE(nameOf);
  for (const char* name : {"AlertMediator", "BattleNetworkErrorMediator", "NavHelpMediator", "Battle1V1LoadMediator",
                           "BattleLoadMediator", "Battle3V3LoadMediator", "Battle2V2LoadMediator"}) {
    SCOPED_TRACE(name);
    auto type = host->FindType(std::string("HotFix_View.") + name);
    ASSERT_TRUE(type);
    // Made with a null argument: the constructor has to cope with it and still set the name, which
    // must equal the class name without its namespace.
    auto mediator = host->Construct(*type, {nullptr});
    ASSERT_TRUE(mediator) << mediator.error();
    EXPECT_EQ(show(host->Invoke(*nameOf, &mediator.value())), std::string("text ") + name);
  }
  auto help = host->FindType("HotFix_View.AdventureCardHelpMediator");
  ASSERT_TRUE(help);
  // This mediator takes two arguments, a scene object and a text, so it stands outside the loop
  // above.
  auto helpMediator = host->Construct(*help, {std::cref(root), std::string("cards 3 5")});
  ASSERT_TRUE(helpMediator) << helpMediator.error();
  EXPECT_EQ(show(host->Invoke(*nameOf, &helpMediator.value())), "text AdventureCardHelpMediator");
}

}  // namespace
}  // namespace app
