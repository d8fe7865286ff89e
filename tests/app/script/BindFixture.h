#pragma once
// The runtime with the binding probe loaded, a scene, a bus and tweens
// installed for the host calls, and every line the scripts and the host log
// in one recorder. One per test process.

#include <gtest/gtest.h>

#include "Runtime.h"
#include "StartRecorder.h"
#include "app/script/bind/SceneObjectIds.h"
#include "app/script/bind/ScriptBindings.h"
#include "app/script/host/SceneObjects.h"
#include "view/anim/Tweens.h"
#include "view/bus/NotificationBus.h"
#include "view/scene/Scene.h"

namespace app::testing {

class BindFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host = startRuntime(recorder.scriptServices());
    ASSERT_TRUE(host);
    loadOrFail(*host, kTestAssemblies / "BindProbe.dll", "BindProbe.dll");
    ScriptBindings::Current().Install({&scene, &bus, &tweens, nullptr, nullptr});
  }
  void TearDown() override { ScriptBindings::Current().Install({}); }

  ScriptType type(std::string_view name) const {
    auto found = host->FindType(name);
    if (!found) throw std::runtime_error("no type " + std::string(name));
    return *found;
  }
  // A static method of the probe, called with the arguments.
  ScriptResult<ScriptValue> callStatic(std::string_view typeName, std::string_view name,
                                       std::initializer_list<ScriptArg> args) {
    auto method = host->FindMethod(type(typeName), name, static_cast<int>(args.size()));
    if (!method) throw std::runtime_error("no method " + std::string(name));
    return host->Invoke(*method, nullptr, args);
  }
  std::string call(std::string_view typeName, std::string_view name, std::initializer_list<ScriptArg> args) {
    return show(callStatic(typeName, name, args));
  }
  // A static method that takes a scene object, called with the node's.
  std::string callOn(std::string_view typeName, std::string_view name, view::NodeHandle node) {
    ScriptObject o = object(node);
    return call(typeName, name, {std::cref(o)});
  }
  // A node as the scripts hold it.
  ScriptObject object(view::NodeHandle node) { return WrapSceneObject(*host, IdOf(node)).value(); }
  ScriptObject made(ScriptResult<ScriptValue> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::get<ScriptObject>(std::move(result).value());
  }
  // One frame of the scene: updates, tweens, frees.
  void frame(float seconds = 0.1f) {
    scene.Update(seconds);
    tweens.Update(seconds);
    scene.EndFrame();
  }

  Recorder recorder;
  std::shared_ptr<MonoScriptHost> host;
  view::Scene scene;
  view::NotificationBus bus;
  view::Tweens tweens{scene};
};

}  // namespace app::testing
