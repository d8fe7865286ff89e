#pragma once
// The stub component of a screen scene, driven by its row of the stub table
// (ScreenStubTable.h): the whole host-side code of that screen.
//
// Creation step (Create, once attached to the scene's UI root): the facade
// type is looked up in the process's script domain and made with the root
// object; a stepped row then looks up its "OnUpdate()"; rows with music
// play it. Per frame, every frame or after every frame as the row says, the
// facade's "OnUpdate" runs. Destruction: "OnRemove()" is looked up on the
// facade's type at that moment and run. Nothing else is released.
//
// A missing domain, a facade type the assembly lacks, or a constructor that
// throws is one line in the log: the stub stays idle (no facade), never
// fails. A stepped facade without "OnUpdate" is logged once; one whose
// "OnUpdate" throws is logged at the first failure and the repeats counted.

#include <optional>

#include "app/script/bind/adaptors/FacadeAdaptor.h"
#include "app/script/host/FailureStreak.h"
#include "app/script/stubs/ScreenStubTable.h"
#include "app/script/stubs/StubPorts.h"
#include "view/scene/Component.h"

namespace app {

class ScreenStub final : public view::Component {
 public:
  ScreenStub(const ScreenStubRow& row, StubPorts ports);

  void Create();

  const ScreenStubRow& Row() const { return m_row; }
  // The facade adaptor's object; empty until (unless) created.
  const std::optional<FacadeAdaptor>& Facade() const { return facade; }

 protected:
  void OnStart() override;
  void OnUpdate(float) override {
    if (m_row.hook == StubHook::EveryFrame) step();
  }
  void OnLateUpdate(float) override {
    if (m_row.hook == StubHook::AfterEveryFrame) step();
  }
  void OnDestroy() override;

 private:
  void step();
  void playMusic(std::string_view music) const;

  const ScreenStubRow& m_row;
  StubPorts m_ports;
  std::optional<FacadeAdaptor> facade;
  std::optional<ScriptType> type;
  std::optional<ScriptMethod> methodUpdate;
  FailureStreak m_updateFailures;
};

}  // namespace app
