// The adaptors that are not components: script mediators on the host's
// bus, proxies, enumerators (script routines), messages and equality, and
// the registrations that check them all in their order.

#include <gtest/gtest.h>

#include "BindFixture.h"
#include "app/dispatch/Loom.h"
#include "app/routine/RoutineManager.h"
#include "app/script/bind/CrossBindingAdaptors.h"
#include "app/script/bind/DelegateConvertors.h"
#include "app/script/bind/Registrations.h"
#include "app/script/bind/ScriptValues.h"
#include "app/script/bind/adaptors/EquatableAdaptor.h"
#include "app/script/bind/adaptors/MessageAdaptor.h"
#include "net/wire/NetPacket.pb.h"

namespace app {
namespace {

using namespace app::testing;

// A mediator of the host's own, beside the scripts'.
class HostMediator final : public view::Mediator {
 public:
  // The recorder is held by reference and must outlive this mediator; BindFixture declares it
  // before the bus, so it is destroyed after the bus has let its mediators go.
  explicit HostMediator(Recorder& r) : view::Mediator("HostMediator"), m_r(r) {}
  // HOST_SAYS is not among the interests, so the host's own sends below leave no "host heard"
  // line.
  std::vector<std::string> ListNotificationInterests() const override { return {"SCRIPT_SAYS"}; }
  void HandleNotification(const view::Notification& n) override {
    // Stays "?" for a body of a type not tried below, so an unexpected conversion shows up in the
    // expected list instead of passing as "none".
    std::string body = "?";
    if (!n.body.has_value()) body = "none";
    // The pointer form of any_cast gives null on another type instead of throwing. It matches the
    // exact type: a 64-bit number would not pass as std::int32_t and would stay "?".
    if (auto* text = std::any_cast<std::string>(&n.body)) body = "text " + *text;
    if (auto* number = std::any_cast<std::int32_t>(&n.body)) body = "int " + std::to_string(*number);
    if (std::any_cast<ScriptBody>(&n.body)) body = "script object";
    m_r.add("host heard ", n.name + " " + body + " type " + n.type);
  }

 private:
  Recorder& m_r;
};

using Adaptors = BindFixture;

TEST_F(Adaptors, ScriptMediatorsLiveOnTheHostsBus) {
  // Registered before the scripts' mediators, which puts its line first for every SCRIPT_SAYS in
  // the expected list.
  bus.RegisterMediator(std::make_shared<HostMediator>(recorder));
  EXPECT_EQ(call("BindProbe.Mediators", "Register", {}), "none");
  EXPECT_EQ(call("BindProbe.Mediators", "RegisterRenamed", {}), "none");
  EXPECT_TRUE(bus.HasMediator("ProbeMediator"));
  EXPECT_TRUE(bus.HasMediator("Renamed"));
  EXPECT_EQ(call("BindProbe.Mediators", "Query", {std::string("ProbeMediator")}),
            "text ProbeMediator: has True, script ProbeMediator");
  // The host's mediator is there for the scripts, but it is not theirs.
  EXPECT_EQ(call("BindProbe.Mediators", "Query", {std::string("HostMediator")}),
            "text HostMediator: has True, script none");

  // The host's notifications reach the script with their bodies.
  Packet::PlayerInitProgressPacket progress;
  // A protobuf message has no counterpart among the script's values here; the script is expected
  // to get it as JSON text, {"players":[{"progress":42}]}.
  progress.add_players()->set_progress(42);
  bus.SendNotification("HOST_SAYS", std::string("hello"), "greeting");
  // Sent without a type: the script sees null for it, not an empty string.
  bus.SendNotification("HOST_SAYS", 7);
  bus.SendNotification("HOST_SAYS", progress);
  bus.SendNotification("HOST_SAYS");
  // The scripts' reach both, in the order registered.
  call("BindProbe.Mediators", "Send", {std::string("SCRIPT_SAYS"), std::string("ready")});
  // The number crosses as a 32-bit integer in both directions: "int 3" at the host, System.Int32
  // at the script.
  call("BindProbe.Mediators", "Send", {std::string("SCRIPT_SAYS"), 3});
  // An object of the script's own class stays opaque to the host, which sees a ScriptBody, while
  // the script's mediator gets it back as BindProbe.Payload. The missing type reads as empty text
  // at the host and as null in the script.
  call("BindProbe.Mediators", "SendPayload", {std::string("SCRIPT_SAYS"), 5});
  // Four host sends give one line each. Three script sends give three lines each: the host's
  // mediator, the probe's, then the "notify" line. That makes 13 lines, compared in exact order.
  const std::vector<std::string> heard = {
      "script: heard HOST_SAYS System.String hello type greeting",
      "script: heard HOST_SAYS System.Int32 7 type null",
      "script: heard HOST_SAYS System.String {\"players\":[{\"progress\":42}]} type null",
      "script: heard HOST_SAYS null type null",
      "host heard SCRIPT_SAYS text ready type probe",
      "script: heard SCRIPT_SAYS System.String ready type probe",
      "notify SCRIPT_SAYS ready",
      "host heard SCRIPT_SAYS int 3 type probe",
      "script: heard SCRIPT_SAYS System.Int32 3 type probe",
      "notify SCRIPT_SAYS 3",
      "host heard SCRIPT_SAYS script object type ",
      "script: heard SCRIPT_SAYS BindProbe.Payload Payload 5 type null",
      "notify SCRIPT_SAYS Payload 5",
  };
  std::vector<std::string> got;
  // The recorder also holds other lines, such as the mediators' "registered" ones; only the three
  // kinds that tell of a delivery are compared.
  for (const auto& e : recorder.events)
    if (e.starts_with("script: heard") || e.starts_with("host heard") || e.starts_with("notify")) got.push_back(e);
  EXPECT_EQ(got, heard) << recorder.dump();

  // Registered again under its name: the old one is told it goes first.
  recorder.events.clear();
  // ProbeMediator is still on the bus from the first Register, so this call replaces it.
  call("BindProbe.Mediators", "Register", {});
  EXPECT_EQ(call("BindProbe.Mediators", "Remove", {std::string("ProbeMediator")}), "text ProbeMediator");
  // Removing a name that is no longer there answers none and adds no second "removed" line to the
  // list below.
  EXPECT_EQ(call("BindProbe.Mediators", "Remove", {std::string("ProbeMediator")}), "text none");
  EXPECT_FALSE(bus.HasMediator("ProbeMediator"));
  // The first "removed" comes from the replacement, before the new one's "registered"; the last
  // comes from the explicit Remove.
  EXPECT_EQ(recorder.with("script: ProbeMediator"),
            (std::vector<std::string>{"script: ProbeMediator removed", "script: ProbeMediator registered",
                                      "script: ProbeMediator removed"}));
}

TEST_F(Adaptors, ProxiesRoutinesMessagesAndEquality) {
  // The proxy is registered and removed twice over, and the recorded lines must alternate: the
  // second registration comes after the first removal.
  EXPECT_EQ(call("BindProbe.Mediators", "Proxies", {}), "text found 4, removed 4, after False");
  EXPECT_EQ(recorder.with("script: proxy"),
            (std::vector<std::string>{"script: proxy Scores registered", "script: proxy Scores removed",
                                      "script: proxy Scores registered", "script: proxy Scores removed"}));

  // A script routine: its first step now, the next a frame later, the last
  // once half a second has passed; disposed at its end.
  recorder.events.clear();
  // A started routine has an id other than 0; 0 is the answer for a refused one, as below.
  EXPECT_NE(call("BindProbe.ScriptRoutines", "StartSteps", {}), "long 0");
  // No Step has run yet, so step 1 must have run inside the start call itself.
  EXPECT_EQ(recorder.with("script: "), std::vector<std::string>{"script: step 1"});
  RoutineManager::Step(0.1);
  EXPECT_EQ(recorder.count("script: step 2"), 1u);
  // The time stepped is now 0.4 seconds in total, still short of the half second, so step 3 must
  // wait. The next 0.3 takes it past, whether counted from the start or from step 2.
  RoutineManager::Step(0.3);
  EXPECT_EQ(recorder.count("script: step 3"), 0u);
  RoutineManager::Step(0.3);
  // The whole list is compared, so a step run twice or a disposal before the last step would fail
  // here.
  EXPECT_EQ(recorder.with("script: "), (std::vector<std::string>{"script: step 1", "script: step 2", "script: step 3",
                                                                  "script: routine disposed"}));
  // A finished routine leaves the manager; one that stayed would be stepped again by the later
  // calls.
  EXPECT_EQ(RoutineManager::Count(), 0u);
  // One that fails ends with its message; one that is no enumerator is refused.
  recorder.events.clear();
  call("BindProbe.ScriptRoutines", "StartFailing", {});
  // The script's exception does not come out of the host's calls: it ends as an error line in the
  // recorder, and the test goes on.
  RoutineManager::Step(0.1);
  EXPECT_EQ(call("BindProbe.ScriptRoutines", "StartNotAnEnumerator", {}), "long 0");
  EXPECT_EQ(recorder.with("error:"),
            (std::vector<std::string>{
                "error: BindProbe.ScriptRoutines/<Failing>c__Iterator1.MoveNext: System.InvalidOperationException: "
                "routine refused",
                "error: Routines.Start: not an enumerator"}))
      << recorder.dump();

  // The first and third objects are made separately from the same number, so a comparison by
  // reference would tell them apart and fail the equality checks below.
  ScriptObject v1 = MakeManaged(*host, "BindProbe.Version", {0x0102}).value();
  ScriptObject v2 = MakeManaged(*host, "BindProbe.Version", {0x0305}).value();
  ScriptObject v1again = MakeManaged(*host, "BindProbe.Version", {0x0102}).value();
  // The adaptor gets a reference of its own, which leaves v1 usable for the equatable adaptor
  // further down.
  MessageAdaptor message(host, AnotherReference(*host, v1));
  // Only the sign counts: 0x0102 comes before 0x0305.
  EXPECT_LT(message.CompareTo(v2).value(), 0);
  EXPECT_EQ(message.CompareTo(v1again).value(), 0);
  // The high byte comes first: 0x0102 gives 1, then 2.
  EXPECT_EQ(message.Bytes().value(), (std::vector<std::byte>{std::byte{1}, std::byte{2}}));
  EquatableAdaptor equatable(host, AnotherReference(*host, v1));
  EXPECT_TRUE(equatable.Equals(v1again).value());
  EXPECT_FALSE(equatable.Equals(v2).value());
  // An empty object is answered with false, a proper result and not an error.
  EXPECT_FALSE(equatable.Equals(ScriptObject()).value());
}

TEST_F(Adaptors, RegistrationsCheckEveryBaseInTheirOrder) {
  const RegistrationRecord record = RegisterScriptHost(*host);
  // The order is part of the check: the same names in another order would fail.
  EXPECT_EQ(record.adaptors, (std::vector<std::string_view>{"facade", "mediator", "proxy", "component", "enumerator",
                                                            "message", "event trigger", "equatable"}));
  std::vector<std::string_view> convertors;
  // The expected names come from the table itself, in table order and without the entries not
  // marked as registered, so the record is held against its source and not a second list.
  for (const DelegateConvertor& c : kDelegateConvertors)
    if (c.registered) convertors.push_back(c.hostDelegate);
  EXPECT_EQ(record.convertors, convertors);
  // The fixed number guards the comparison above, which would also pass if table and record lost
  // the same entry. A change in the registered convertors has to change it too.
  EXPECT_EQ(convertors.size(), 11u);
  EXPECT_EQ(record.redirections, (std::vector<std::string_view>{"AddComponent", "GetComponent"}));
  EXPECT_TRUE(record.bindings);

  // Every host call the host assembly declares has its function, and every
  // function is declared.
  const NativeBindingCheck bindings = host->CheckNativeBindings();
  // A failure prints the names concerned: here declarations without a function, on the next line
  // functions without a declaration.
  EXPECT_TRUE(bindings.unresolved.empty()) << ::testing::PrintToString(bindings.unresolved);
  EXPECT_TRUE(bindings.undeclared.empty()) << ::testing::PrintToString(bindings.undeclared);
}

}  // namespace
}  // namespace app
