// Calls across the boundary on the real runtime: values both ways, managed
// exceptions as messages, objects and constructors, delegates, the host
// calls the scripts make, the simulation's port, the thread rule and what
// the loader refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "Runtime.h"
#include "StartRecorder.h"
#include "app/script/host/ScriptHostPort.h"

namespace app {
namespace {

using namespace app::testing;

// The runtime with the probe assembly loaded, for one case.
class HostCalls : public ::testing::Test {
 protected:
  // A failed start ends SetUp at the ASSERT, and loadOrFail throws if the probe cannot be loaded;
  // in both cases GoogleTest skips the case body, so cases can use the host without checking it.
  void SetUp() override {
    host = startRuntime(recorder.scriptServices());
    ASSERT_TRUE(host);
    loadOrFail(*host, kTestAssemblies / "HostProbe.dll", "HostProbe.dll");
  }

  // Throws instead of asserting, since ASSERT_ macros cannot be used in a function that returns a
  // value. A missing probe type so ends the case at once and is reported with its name.
  ScriptType type(std::string_view name) {
    auto found = host->FindType(name);
    if (!found) throw std::runtime_error("no type " + std::string(name));
    return *found;
  }
  // Looks up by name and exact parameter count, so a wrong count already fails here and never
  // reaches Invoke's own check.
  ScriptMethod method(std::string_view typeName, std::string_view name, int parameters) {
    auto found = host->FindMethod(type(typeName), name, parameters);
    if (!found) throw std::runtime_error("no method " + std::string(name));
    return *found;
  }
  // Static methods of Probe.Calls only: the object passed is null. The number of arguments selects
  // the method, so call("Sum", {1, 2, 3}) looks for a Sum with three parameters and throws if
  // there is none.
  std::string call(std::string_view name, std::initializer_list<ScriptArg> args) {
    return show(host->Invoke(method("Probe.Calls", name, static_cast<int>(args.size())), nullptr, args));
  }

  // Declared before the host so that it is destroyed after it: the host was given services that
  // come from this recorder.
  Recorder recorder;
  std::shared_ptr<MonoScriptHost> host;
};

TEST_F(HostCalls, ValuesCrossBothWaysAsTheParametersWant) {
  struct Case {
    const char* method;
    std::vector<ScriptArg> args;
    std::string result;
  };
  // Wide gives back twice its argument: 1 << 40 becomes 2199023255552, more than 32 bits hold, and
  // the plain int 5 is widened and comes back as the long 10. Half takes the int 3 as a double in
  // the same way. 255 is the last value Low accepts; 256 and -1 are just outside on either side.
  // The six decimals come from std::to_string in show.
  const Case cases[] = {
      {"Sum", {1, 2, 3}, "int 6"},
      {"Wide", {std::int64_t{1} << 40}, "long 2199023255552"},
      {"Wide", {5}, "long 10"},
      {"Not", {true}, "bool false"},
      {"Half", {3.0}, "double 1.500000"},
      {"Half", {3}, "double 1.500000"},
      {"Third", {3.0f}, "float 1.000000"},
      {"Low", {255}, "int 255"},
      {"Echo", {std::string("中文")}, "text echo 中文"},
      {"Echo", {nullptr}, "text (null)"},
      {"Describe", {7}, "text System.Int32 7"},
      {"Describe", {std::string("x")}, "text System.String x"},
      {"Describe", {true}, "text System.Boolean True"},
      {"Describe", {nullptr}, "text null"},
      {"Room", {2}, "text ROOM_3V3"},
      {"RoomOf", {5}, "int 5"},
      // Mismatches are refused before anything runs.
      {"Low", {256}, "error: Probe.Calls.Low: argument 1: 256 is out of the parameter's range"},
      {"Low", {-1}, "error: Probe.Calls.Low: argument 1: -1 is out of the parameter's range"},
      {"Sum", {std::string("1"), 2, 3}, "error: Probe.Calls.Sum: argument 1: takes no text"},
      {"Not", {1}, "error: Probe.Calls.Not: argument 1: takes no int"},
      {"Echo", {true}, "error: Probe.Calls.Echo: argument 1: takes no bool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The row's own argument count picks the method, so no row can test a wrong count; that needs
    // the separate call after the loop.
    const int count = static_cast<int>(c.args.size());
    EXPECT_EQ(show(host->Invoke(method("Probe.Calls", c.method, count), nullptr, c.args)), c.result);
  }
  // Found with its true count of 3 and then called with 2 arguments, which is the way to reach the
  // count check inside Invoke.
  const auto sum = method("Probe.Calls", "Sum", 3);
  EXPECT_EQ(show(host->Invoke(sum, nullptr, {1, 2})), "error: Probe.Calls.Sum: takes 3 arguments, not 2");
}

TEST_F(HostCalls, ManagedExceptionsComeBackAsTheirTypeAndMessage) {
  EXPECT_EQ(call("Fail", {std::string("boom 中文")}), "error: System.InvalidOperationException: boom 中文");
  EXPECT_EQ(call("FailDeep", {}),
            "error: System.NullReferenceException: Object reference not set to an instance of an object");
  // Read straight from the result, so the text lacks the "error: " that show puts in front.
  auto thrown = host->Construct(type("Probe.Throwing"));
  EXPECT_EQ(thrown.error(), "System.InvalidOperationException: constructor refused");
  auto thrower = host->Invoke(method("Probe.Calls", "Thrower", 0), nullptr);
  // Must hold before value() is read below: a failed result has no delegate to unwrap.
  ASSERT_TRUE(thrower);
  EXPECT_EQ(show(host->InvokeDelegate(std::get<ScriptObject>(thrower.value()))),
            "error: System.ArgumentException: delegate refused");
  // The runtime is none the worse.
  EXPECT_EQ(call("Sum", {1, 2, 3}), "int 6");
}

TEST_F(HostCalls, ObjectsAreMadeByTheMatchingConstructorAndCalledOnlyOnTheirOwnType) {
  const ScriptType counter = type("Probe.Counter");
  // The parameter count has to match exactly: Add takes one, so asking for none or two finds
  // nothing, just as an unknown name does.
  EXPECT_TRUE(host->FindMethod(counter, "Add", 1));
  EXPECT_FALSE(host->FindMethod(counter, "Add", 0));
  EXPECT_FALSE(host->FindMethod(counter, "Add", 2));
  EXPECT_FALSE(host->FindMethod(counter, "Missing", 0));
  // Inherited from System.Object.
  EXPECT_TRUE(host->FindMethod(counter, "GetHashCode", 0));

  // The argument's type chooses between constructors of one parameter each. The results below show
  // which ran: 5 + 1 gives 6, and the text "7" was read as a number, since 7 + 0 gives 7.
  auto fromInt = host->Construct(counter, {5});
  auto fromText = host->Construct(counter, {std::string("7")});
  ASSERT_TRUE(fromInt && fromText);
  const auto add = method("Probe.Counter", "Add", 1);
  EXPECT_EQ(show(host->Invoke(add, &fromInt.value(), {1})), "int 6");
  EXPECT_EQ(show(host->Invoke(add, &fromText.value(), {0})), "int 7");
  // A bool fits neither the int nor the text constructor, and it is not converted to an int to
  // make it fit.
  EXPECT_EQ(host->Construct(counter, {true}).error(), "Probe.Counter: no constructor takes these 1 arguments");
  EXPECT_EQ(host->Construct(type("Ostrelle.Host.Facade"), {nullptr}).error(), "Ostrelle.Host.Facade is abstract");

  EXPECT_EQ(show(host->Invoke(add, nullptr, {1})), "error: Probe.Counter.Add: an instance method needs its object");
  // A live object of an unrelated type, used to show that the receiver is checked against the
  // method's type and refused with a message before Add can run on it. It serves again below as a
  // wrong argument.
  auto listener = host->Construct(type("Probe.Listener"));
  ASSERT_TRUE(listener);
  EXPECT_EQ(show(host->Invoke(add, &listener.value(), {1})),
            "error: Probe.Counter.Add: a Probe.Listener is not a Probe.Counter");

  // Objects go to the script and come back.
  auto made = host->Invoke(method("Probe.Calls", "MakeCounter", 1), nullptr, {40});
  ASSERT_TRUE(made);
  // A reference into the result, so made has to stay alive and unchanged while held is in use.
  const ScriptObject& held = std::get<ScriptObject>(made.value());
  // 40 + 2 gives 42, and the later Peek and Describe both see 42: the handle stands for one script
  // object whose state lasts between calls, not for a copy.
  EXPECT_EQ(show(host->Invoke(add, &held, {2})), "int 42");
  EXPECT_EQ(call("Peek", {std::cref(held)}), "int 42");
  EXPECT_EQ(call("Peek", {std::cref(listener.value())}),
            "error: Probe.Calls.Peek: argument 1: a Probe.Listener is not a Probe.Counter");
  EXPECT_EQ(show(host->Invoke(method("Probe.Counter", "Describe", 0), &held)), "text Counter 42");
}

TEST_F(HostCalls, DelegatesAreInvokedThroughInvoke) {
  // The returned delegate keeps the 5 it was made with, so invoking it with 10 gives 15.
  auto adder = host->Invoke(method("Probe.Calls", "Adder", 1), nullptr, {5});
  ASSERT_TRUE(adder);
  const ScriptObject& add5 = std::get<ScriptObject>(adder.value());
  EXPECT_EQ(show(host->InvokeDelegate(add5, {10})), "int 15");
  // Delegates get the same argument count check as methods, reported under the delegate type's
  // Invoke.
  EXPECT_EQ(show(host->InvokeDelegate(add5)), "error: System.Func`2.Invoke: takes 1 arguments, not 0");

  auto logger = host->Invoke(method("Probe.Calls", "Logger", 1), nullptr, {std::string("say ")});
  ASSERT_TRUE(logger);
  // A delegate that returns nothing gives the empty value, shown as "none"; its effect is visible
  // only in the recorder, where the bound "say " and the argument "hi" arrive as one line.
  EXPECT_EQ(show(host->InvokeDelegate(std::get<ScriptObject>(logger.value()), {std::string("hi")})), "none");
  EXPECT_EQ(recorder.with("script: say "), std::vector<std::string>{"script: say hi"});

  // Two handles that cannot be invoked: an object that is no delegate, and an empty handle. Both
  // have to come back as errors with different texts.
  auto counter = host->Construct(type("Probe.Counter"), {1});
  ASSERT_TRUE(counter);
  EXPECT_EQ(show(host->InvokeDelegate(counter.value())), "error: a Probe.Counter is not a delegate");
  EXPECT_EQ(show(host->InvokeDelegate(ScriptObject())), "error: no delegate to invoke");
}

TEST_F(HostCalls, ScriptsReachTheHostThroughTheGeneratedCalls) {
  // Both lists have to be empty. The names are printed on failure, and the case goes on, so the
  // calls below can still show which of them misbehave.
  const NativeBindingCheck bindings = host->CheckNativeBindings();
  EXPECT_TRUE(bindings.unresolved.empty()) << ::testing::PrintToString(bindings.unresolved);
  EXPECT_TRUE(bindings.undeclared.empty()) << ::testing::PrintToString(bindings.undeclared);

  // Set before the script runs, because the script reads the frame back and logs it as the last
  // expected line, "frame 7".
  recorder.frame = 7;
  EXPECT_EQ(call("CallEveryNative", {}), "none");
  // The whole list is compared, so order counts and an extra event fails too. The blank at the end
  // of "notify PROBE_EMPTY " is what remains when the body is empty.
  const std::vector<std::string> expected = {
      "script: probe log",          "script error: probe error",  "notify PROBE_NOTE body text",
      "notify PROBE_EMPTY ",        "scene ProbeScene additive", "scene NoScene single",
      "script: scene True False",   "script: frame 7",
  };
  EXPECT_EQ(recorder.events, expected) << recorder.dump();

  // The facade framework hands a notification to the script mediators
  // that listen, then to the host.
  recorder.events.clear();
  // Has to come before the sends: PROBE_HEARD then reaches the listener first and the host second.
  EXPECT_EQ(call("RegisterListener", {}), "none");
  EXPECT_EQ(call("Send", {std::string("PROBE_HEARD"), std::string("x")}), "none");
  // The listener does not log this one, so only the host line appears, and the null body is
  // recorded as empty text after the name.
  EXPECT_EQ(call("Send", {std::string("PROBE_OTHER"), nullptr}), "none");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"script: listener heard PROBE_HEARD x",
                                                        "notify PROBE_HEARD x", "notify PROBE_OTHER "}))
      << recorder.dump();
}

TEST_F(HostCalls, TheSimulationsPortCallsStaticScriptMethodsAndLogsTheirFailures) {
  // Loaded on top of the probe assembly from SetUp, since the calls below use types of both.
  loadOrFail(*host, kPackagedHotfix / "HotFix_Common.dll", "hotfix/HotFix_Common.dll");
  ScriptHostPort port(host);
  const std::string upload = "HotFix_Common.BattleResultUpload";
  // The check needs the exact parameter count, and an unknown type answers false instead of
  // throwing.
  EXPECT_TRUE(port.HasMethod(upload, "Save", 5));
  EXPECT_FALSE(port.HasMethod(upload, "Save", 4));
  EXPECT_FALSE(port.HasMethod("HotFix_Common.NoSuchType", "Save", 5));
  // Instance methods are not the port's.
  EXPECT_FALSE(port.HasMethod("Probe.Counter", "Add", 1));

  // The port hands nothing back to check, so outcomes are read from the recorder: one line for
  // each call, in order. The fifth argument, the int 2, is taken as the room and logged as
  // ROOM_3V3. The second call throws in the script and the third finds no method, and neither
  // keeps the next step from running.
  port.InvokeStatic(upload, "Save", {7, 1, 2, 3, std::int32_t{2}});
  port.InvokeStatic("Probe.Upload", "Save", {0, 0, 0, 0, std::int32_t{4}});
  port.InvokeStatic(upload, "Save", {1, 2});
  const std::vector<std::string> expected = {
      "script: BattleResultUpload.Save opponent=7 win=1 race=2 opponentRace=3 room=ROOM_3V3",
      "error: Probe.Upload.Save: System.InvalidOperationException: upload refused",
      "error: HotFix_Common.BattleResultUpload.Save: no static method with 2 parameters",
  };
  EXPECT_EQ(recorder.events, expected) << recorder.dump();
}

TEST_F(HostCalls, OnlyTheStartingThreadMayUseTheRuntime) {
  auto counter = host->Construct(type("Probe.Counter"), {1});
  ASSERT_TRUE(counter);
  const auto add = method("Probe.Counter", "Add", 1);
  std::string offThread;
  // Starts as true so that the false expected later proves the lookup ran on the other thread and
  // was refused.
  bool foundType = true;
  std::thread([&] {
    foundType = host->FindType("Probe.Counter").has_value();
    // Refused with an error result before the script runs. FindType has no room for a message, so
    // there the refusal looks like an unknown type.
    offThread = show(host->Invoke(add, &counter.value(), {1}));
    // Dropped here, freed by the starting thread's next call.
    ScriptObject dropped = std::move(counter).value();
  }).join();
  // Checked only after join, which makes the other thread's writes visible here. GoogleTest checks
  // stay out of the thread itself.
  EXPECT_FALSE(foundType);
  EXPECT_EQ(offThread, "error: the script host is used off the thread that started it");
  EXPECT_EQ(call("Sum", {1, 1, 1}), "int 3");
  // Refused although the arguments include no services: the running runtime is what the message
  // reports.
  EXPECT_EQ(MonoScriptHost::Start({kPackagedHotfix, nullptr}).error(),
            "the script runtime is running already: it starts once per process");
}

TEST_F(HostCalls, TheLoaderRefusesBrokenImagesAndForeignReferences) {
  // Kept whole because the same bytes are loaded at the end as the good image.
  std::vector<std::byte> sample = readBytes(kPackagedHotfix / "HotFix_Common.dll");
  // The first half still has the headers, so the image is recognised and fails only where a
  // section's data would lie beyond the cut.
  std::vector<std::byte> half(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2));
  EXPECT_EQ(host->LoadAssembly(half, "hotfix/HotFix_Common.dll").error(),
            "File does not contain a valid CIL image (section 1 runs past the end of the data)");
  const std::string junk = "not an assembly at all, just text of some length to pass the first checks......";
  EXPECT_EQ(host->LoadAssembly(std::as_bytes(std::span(junk)), "junk.dll").error(),
            "File does not contain a valid CIL image (no DOS header)");

  // The referenced assembly sits beside the bytes, and CTest names its
  // folder in MONO_PATH: neither is a place references come from.
  const fs::path beside = fs::temp_directory_path() / ("ostrelle_refs_" + std::to_string(::getpid()));
  // The process id in the folder's name keeps test processes that run at the same time out of each
  // other's files.
  fs::create_directories(beside / "hotfix");
  fs::copy_file(kTestAssemblies / "stubs" / "Missing.Lib.dll", beside / "hotfix" / "Missing.Lib.dll");
  fs::copy_file(kTestAssemblies / "missing_reference" / "HotFix_Common.dll", beside / "hotfix" / "HotFix_Common.dll");
  EXPECT_EQ(host->LoadAssembly(readBytes(beside / "hotfix" / "HotFix_Common.dll"), "hotfix/HotFix_Common.dll").error(),
            "HotFix_Common.dll: reference 'Missing.Lib' is in neither the packaged folder nor the runtime's class "
            "library");
  fs::remove_all(beside);

  // Types listed from the definition table, nested ones under their outer type.
  auto probe = host->LoadAssembly(readBytes(kTestAssemblies / "HostProbe.dll"), "HostProbe.dll");
  ASSERT_TRUE(probe);
  // The probe was already loaded in SetUp, so this result names an assembly in use. Nested types
  // are listed as outer name, slash, inner name, which is why a "Probe.Calls/" prefix is enough
  // below.
  const auto names = host->TypeNames(probe.value());
  EXPECT_NE(std::find(names.begin(), names.end(), "Probe.Calls"), names.end());
  EXPECT_NE(std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("Probe.Calls/"); }),
            names.end())
      << ::testing::PrintToString(names);

  // A good image loads, and again gives the same assembly.
  auto first = host->LoadAssembly(sample, "hotfix/HotFix_Common.dll");
  auto again = host->LoadAssembly(sample, "hotfix/HotFix_Common.dll");
  // This name was refused twice above, once for the cut image and once for the missing reference.
  // Neither refusal may keep the good image from loading under it.
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first.value(), again.value());
  EXPECT_TRUE(host->FindType("HotFix_View.StartAppFacade"));
}

}  // namespace
}  // namespace app
