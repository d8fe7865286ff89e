// Script components on scene nodes through the redirected AddComponent<T>
// and GetComponent<T>: made without their constructor, linked and woken,
// found again by type, stepped with the node, told of pointer events; the
// host's own component types go to the host.

#include <gtest/gtest.h>

#include "BindFixture.h"
#include "app/script/bind/adaptors/ComponentAdaptor.h"
#include "app/script/bind/adaptors/EventTriggerAdaptor.h"
#include "app/script/stubs/TestUnitIsLocal.h"
#include "tests/view/ui/UiTestSupport.h"

namespace app {
namespace {

using namespace app::testing;
using view::InputKind;

class Components : public BindFixture {
 protected:
  ComponentAdaptor* adaptorOn(view::NodeHandle node) { return scene.Get<ComponentAdaptor>(node); }
};

TEST_F(Components, AddComponentSkipsTheConstructorRunsAwakeAndGetComponentFindsIt) {
  const view::NodeHandle node = scene.Create("Hero");
  EXPECT_EQ(callOn("BindProbe.Components", "AddAndFind", node),
            "text constructed 0, initialised 0, awakes 1, linked True, found True, as base True, other none");
  EXPECT_EQ(recorder.count("script: ProbeComponent constructor"), 0u);
  EXPECT_EQ(recorder.with("script: ProbeComponent.Awake"), std::vector<std::string>{"script: ProbeComponent.Awake on Hero"});
  ASSERT_TRUE(adaptorOn(node));

  // The node's lifecycle reaches the script: Start once, then Update and
  // LateUpdate every frame; OnDestroy when the node goes.
  recorder.events.clear();
  frame();
  frame();
  scene.Destroy(node);
  frame();
  EXPECT_EQ(recorder.with("script: ProbeComponent."),
            (std::vector<std::string>{"script: ProbeComponent.Start", "script: ProbeComponent.Update",
                                      "script: ProbeComponent.LateUpdate", "script: ProbeComponent.Update",
                                      "script: ProbeComponent.LateUpdate", "script: ProbeComponent.OnDestroy"}));

  // The first component whose instance is a T, in the order added.
  EXPECT_EQ(callOn("BindProbe.Components", "FirstOfType", scene.Create("Other")),
            "text probe is first True, derived found True");
}

TEST_F(Components, AStepThatThrowsIsLoggedOnceAndTheRepeatsCounted) {
  const view::NodeHandle node = scene.Create("Failing");
  EXPECT_EQ(callOn("BindProbe.Components", "AddFailing", node), "none");
  for (int i = 0; i < 4; ++i) frame();
  scene.Destroy(node);
  frame();
  EXPECT_EQ(recorder.with("error: BindProbe.FailingComponent.Update"),
            (std::vector<std::string>{
                "error: BindProbe.FailingComponent.Update: System.InvalidOperationException: update refused",
                "error: BindProbe.FailingComponent.Update failed 3 more times"}))
      << recorder.dump();
}

TEST_F(Components, HostTypesGoToTheHostAndOtherTypesAreRefused) {
  const view::NodeHandle node = scene.Create("Unit");
  EXPECT_EQ(callOn("BindProbe.Components", "HostType", node),
            "text none before True, added True, found True, local True");
  EXPECT_TRUE(scene.Get<TestUnitIsLocal>(node));
  EXPECT_FALSE(adaptorOn(node));

  EXPECT_EQ(callOn("BindProbe.Components", "Refused", node),
            "text abstract null, plain class null");
  EXPECT_EQ(recorder.with("error: SceneObject.AddComponent<"),
            (std::vector<std::string>{"error: SceneObject.AddComponent<BindProbe.AbstractComponent>: "
                                      "BindProbe.AbstractComponent is abstract",
                                      "error: SceneObject.AddComponent<BindProbe.Text2>: BindProbe.Text2 is neither a "
                                      "host component nor a script component"}));

  // A scene object whose node is gone is a null reference to the script.
  ScriptObject gone = object(node);
  scene.Destroy(node);
  EXPECT_EQ(call("BindProbe.Components", "OnGone", {std::cref(gone)}),
            "text NullReferenceException: the scene object " + std::string("SceneObject#") +
                std::to_string(IdOf(node)) + " is gone");
}

TEST_F(Components, OptionalAnswersHaveTheirDefaultsAndScriptsAnswerWhenTheyCan) {
  const view::NodeHandle plain = scene.Create("Plain");
  const view::NodeHandle local = scene.Create("Local");
  callOn("BindProbe.Components", "AddFailing", plain);
  callOn("BindProbe.Components", "AddLocal", local);
  const view::IUnitIsLocal* plainAnswer = adaptorOn(plain);
  const view::IUnitIsLocal* localAnswer = adaptorOn(local);
  const view::RaycastFilter* plainFilter = adaptorOn(plain);
  const view::RaycastFilter* localFilter = adaptorOn(local);
  ASSERT_TRUE(plainAnswer && localAnswer);
  EXPECT_FALSE(plainAnswer->IsLocal());
  EXPECT_TRUE(localAnswer->IsLocal());
  EXPECT_TRUE(plainFilter->IsRaycastLocationValid({500, 10}));
  EXPECT_TRUE(localFilter->IsRaycastLocationValid({150, 10}));
  EXPECT_FALSE(localFilter->IsRaycastLocationValid({250, 10}));
  EXPECT_TRUE(recorder.with("error:").empty()) << recorder.dump();
}

TEST_F(Components, TheUisPointerEventsReachTheScript) {
  const view::NodeHandle canvas = viewtest::ScreenCanvas(scene);
  const view::NodeHandle button = viewtest::Box(scene, canvas, "Button", 100, 100, 200, 80);
  const view::NodeHandle card = viewtest::Box(scene, canvas, "Card", 600, 100, 200, 80);
  callOn("BindProbe.Components", "AddLocal", button);
  callOn("BindProbe.Components", "AddTrigger", card);
  ASSERT_TRUE(dynamic_cast<EventTriggerAdaptor*>(adaptorOn(card)));
  view::LayoutUi(scene, viewtest::kWindow);
  view::EventSystem events(scene);
  auto send = [&](InputKind kind, float x, float y) { events.Handle(viewtest::Pointer(kind, 0, x, y), viewtest::kWindow); };

  send(InputKind::PointerDown, 150, 120);
  send(InputKind::PointerUp, 151, 121);
  // A drag of the widget itself keeps its press: the release over it
  // clicks too (the view UI's rule).
  send(InputKind::PointerDown, 150, 120);
  send(InputKind::PointerMove, 190, 120);
  send(InputKind::PointerMove, 195, 120);
  send(InputKind::PointerUp, 195, 120);
  // The script's filter refuses hits right of x 200: the button's right
  // half takes no click.
  send(InputKind::PointerDown, 250, 120);
  send(InputKind::PointerUp, 250, 120);
  send(InputKind::PointerDown, 650, 120);
  send(InputKind::PointerUp, 650, 120);
  EXPECT_EQ(recorder.with("script:"),
            (std::vector<std::string>{"script: click #0 at 151,121", "script: begin drag True", "script: drag by 40",
                                      "script: drag by 5", "script: click #0 at 195,120", "script: end drag",
                                      "script: trigger enter",
                                      "script: trigger down", "script: trigger up", "script: trigger click"}))
      << recorder.dump();
}

}  // namespace
}  // namespace app
