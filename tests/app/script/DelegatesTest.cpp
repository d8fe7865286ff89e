// Script delegates held by host code: the host's arguments reach them, a
// delegate of another signature fails with an invalid-cast error when the
// host calls it, a script exception inside a host callback is logged with
// its message and goes no further, and the handles go with the host
// delegates that held them.

#include <gtest/gtest.h>

#include <thread>

#include "BindFixture.h"
#include "app/dispatch/Loom.h"
#include "app/screens/AlertRequest.h"
#include "app/script/bind/DelegateConvertors.h"
#include "view/anim/Flipbook.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Button.h"
#include "view/ui/Slider.h"

namespace app {
namespace {

using namespace app::testing;
using HotFix_Common::AlertRequest;

constexpr const char* kAttack = R"({
  "flipbook": 1, "sheet": "s.png", "columns": 4, "rows": 1, "frameWidth": 8, "frameHeight": 8, "fps": 10,
  "animations": {"attack": {"frames": [0, 1, 2], "events": [{"frame": 1, "int": 7, "name": "hit"}]}}})";

class Delegates : public BindFixture {
 protected:
  void SetUp() override {
    BindFixture::SetUp();
    Loom::Initialize();
  }
  void TearDown() override {
    Loom::Shutdown();
    BindFixture::TearDown();
  }
  ScriptObject probe(std::string_view name) { return made(callStatic("BindProbe.Delegates", name, {})); }
};

TEST_F(Delegates, HostCallbacksHandTheirArgumentsToTheScript) {
  const view::NodeHandle slider = scene.Create("Slider");
  const view::NodeHandle button = scene.Create("Button");
  auto* sliderWidget = scene.Add<view::Slider>(slider);
  auto* buttonWidget = scene.Add<view::Button>(button);
  {
    ScriptObject s = object(slider), b = object(button);
    EXPECT_EQ(call("BindProbe.Delegates", "Listen", {std::cref(s), std::cref(b)}), "none");
  }
  sliderWidget->SetValue(0.25f);
  buttonWidget->Click();

  const view::NodeHandle mover = scene.Create("Mover");
  callOn("BindProbe.Delegates", "Tween", mover);
  for (int i = 0; i < 6; ++i) frame(0.1f);
  EXPECT_EQ(scene.LocalPosition(mover).z, 3.0f);

  const view::NodeHandle skeleton = scene.Create("Skeleton");
  scene.Add<view::SpriteRenderer>(skeleton);
  auto* book = scene.Add<view::Flipbook>(skeleton);
  book->SetData(std::make_shared<view::FlipbookData>(*view::ParseFlipbook(kAttack)), view::TextureId{1});
  {
    ScriptObject o = object(skeleton);
    EXPECT_EQ(call("BindProbe.Delegates", "Flip", {std::cref(o), std::string("attack")}), "bool true");
    EXPECT_EQ(call("BindProbe.Delegates", "Flip", {std::cref(o), std::string("dance")}), "bool false");
  }
  for (int i = 0; i < 4; ++i) frame(0.1f);

  EXPECT_EQ(call("BindProbe.Delegates", "Alert", {std::string("leave the battle?")}), "none");
  EXPECT_EQ(AlertRequest::Instance().AlertText, "leave the battle?");
  AlertRequest::Instance()._c();

  // A socket's callbacks come from its own thread: they reach the script on
  // the main thread, at the dispatcher's next drain.
  auto received = Convert<HostDelegate::TcpReceiveData>(host, probe("Receiver"));
  auto inited = Convert<HostDelegate::TcpInited>(host, probe("Inited"));
  std::thread([&] {
    const std::uint8_t bytes[] = {0x0a, 0xff, 0x01};
    inited(true);
    received(Packet::ByteView(bytes));
  }).join();
  EXPECT_EQ(recorder.count("script: received"), 0u);
  Loom::Current()->Update();

  std::vector<ScriptObject> named;
  for (const char* n : {"carol", "al", "bob"}) named.push_back(made(callStatic("BindProbe.Delegates", "Make", {std::string(n)})));
  auto nameOf = [&](const ScriptObject& o) {
    auto getter = host->FindMethod(type("BindProbe.Named"), "get_Name", 0);
    return show(host->Invoke(*getter, &o)).substr(5);
  };
  SortScriptObjects(named, Convert<HostDelegate::Comparison>(host, probe("ByName")));
  EXPECT_EQ(nameOf(named[0]) + " " + nameOf(named[1]) + " " + nameOf(named[2]), "al bob carol");
  // A comparison of the script's own type takes the host's script objects.
  SortScriptObjects(named, Convert<HostDelegate::Comparison>(host, probe("NamedByLength")));
  EXPECT_EQ(nameOf(named[0]) + " " + nameOf(named[1]) + " " + nameOf(named[2]), "al bob carol");

  EXPECT_EQ(call("BindProbe.Delegates", "Queue", {std::string("later"), 0.0}), "none");
  Loom::Current()->Update();

  EXPECT_EQ(recorder.with("script:"),
            (std::vector<std::string>{"script: slider 0.25", "script: button clicked", "script: tween done",
                                      "script: event hit 7 in attack", "script: complete attack loop False",
                                      "script: ok leave the battle?", "script: inited True",
                                      "script: received 0A-FF-01", "script: queued later"}))
      << recorder.dump();
  EXPECT_EQ(recorder.with("error:"), std::vector<std::string>{"error: Flipbook.SetAnimation: no animation dance"});
}

TEST_F(Delegates, ADelegateOfAnotherSignatureFailsWithAnInvalidCastWhenCalled) {
  const view::NodeHandle node = scene.Create("Button");
  auto* button = scene.Add<view::Button>(node);
  callOn("BindProbe.Delegates", "ListenWrong", node);
  callOn("BindProbe.Delegates", "ListenWithAction", node);
  // Taken as it is: the host checks when it calls.
  EXPECT_TRUE(recorder.with("error:").empty()) << recorder.dump();
  button->Click();
  button->Click();
  const std::string invalid =
      "error: System.InvalidCastException: UI action: a Ostrelle.Host.UIAction`1 (action(System.Int32)) is not an "
      "action()";
  EXPECT_EQ(recorder.with("error:"), (std::vector<std::string>{invalid, invalid})) << recorder.dump();
  // A System.Action is an action(): it runs.
  EXPECT_EQ(recorder.with("script:"), (std::vector<std::string>{"script: action clicked", "script: action clicked"}));

  // The host's own call of a wrong delegate gets the failure back.
  recorder.events.clear();
  auto wrong = Convert<HostDelegate::TcpInited>(host, probe("Counting"));
  wrong(true);
  EXPECT_EQ(recorder.with("error:"),
            (std::vector<std::string>{"error: System.InvalidCastException: TCPClientUtils.OnTCPInitedDelegate: a "
                                      "Ostrelle.Host.UIAction`1 (action(System.Single)) is not an "
                                      "action(System.Boolean)"}));
}

TEST_F(Delegates, AScriptExceptionInAHostCallbackIsReportedAndGoesNoFurther) {
  const view::NodeHandle a = scene.Create("A");
  const view::NodeHandle b = scene.Create("B");
  callOn("BindProbe.Delegates", "ThrowingTween", a);
  callOn("BindProbe.Delegates", "Tween", b);
  for (int i = 0; i < 6; ++i) frame(0.1f);
  EXPECT_EQ(recorder.with("error:"),
            (std::vector<std::string>{"error: tween callback: System.InvalidOperationException: tween refused"}));
  // The tweens went on: the throwing one reached its end, the other its callback.
  EXPECT_EQ(scene.LocalScale(a).x, 2.0f);
  EXPECT_EQ(recorder.with("script:"), std::vector<std::string>{"script: tween done"});
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Delegates, AHostDelegateFreesItsHandleWhenReplacedOrDropped) {
  const std::size_t before = host->LiveHandles();
  EXPECT_EQ(call("BindProbe.Delegates", "Alert", {std::string("first")}), "none");
  const std::size_t withOne = host->LiveHandles();
  EXPECT_EQ(withOne, before + 1);
  // The next alert replaces the callback: the old one's handle goes.
  EXPECT_EQ(call("BindProbe.Delegates", "Alert", {std::string("second")}), "none");
  EXPECT_EQ(host->LiveHandles(), withOne);
  AlertRequest::Instance()._c = nullptr;
  EXPECT_EQ(host->LiveHandles(), before);

  const view::NodeHandle node = scene.Create("Button");
  auto* button = scene.Add<view::Button>(node);
  for (int i = 0; i < 3; ++i) callOn("BindProbe.Delegates", "ListenWithAction", node);
  EXPECT_EQ(host->LiveHandles(), before + 3);
  button->RemoveAllListeners();
  EXPECT_EQ(host->LiveHandles(), before);

  // A finished tween drops its callback; so does a destroyed node's widget.
  callOn("BindProbe.Delegates", "Tween", node);
  callOn("BindProbe.Delegates", "ListenWithAction", node);
  EXPECT_EQ(host->LiveHandles(), before + 2);
  for (int i = 0; i < 6; ++i) frame(0.1f);
  EXPECT_EQ(host->LiveHandles(), before + 1);
  scene.Destroy(node);
  frame();
  EXPECT_EQ(host->LiveHandles(), before);
}

}  // namespace
}  // namespace app
