/*
 * Ties one row of the screen table to a script facade. Create builds the facade from the domain
 * and the node's wrapped scene object, step invokes its OnUpdate, and OnDestroy its OnRemove. An
 * empty facade or methodUpdate is how a failed or unneeded part is remembered, and the later calls
 * return early on it.
 */
#include "app/script/stubs/ScreenStub.h"

#include "app/script/bind/SceneObjectIds.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

ScreenStub::ScreenStub(const ScreenStubRow& row, StubPorts ports)
    : m_row(row),
      m_ports(std::move(ports)),
      m_updateFailures(std::string(row.facade) + ".OnUpdate",
                       [](const std::string& line) { LogTools::LogError(line); }) {}

void ScreenStub::Create() {
  const std::string stub(m_row.stub);
  auto domain = m_ports.domain ? m_ports.domain() : nullptr;
  if (!domain) {
    // Rows marked domainOptional stay quiet here, but they get no facade and no creation music
    // either.
    if (!m_row.domainOptional) LogTools::LogError(stub + ": no script domain (the start scene has not run)");
    return;
  }
  auto root = WrapSceneObject(*domain, IdOf(Node()));
  if (!root) {
    LogTools::LogError(stub + ": " + root.error());
    return;
  }
  auto made = FacadeAdaptor::Create(domain, m_row.facade, root.value());
  if (!made) {
    LogTools::LogError(stub + ": " + made.error());
    return;
  }
  facade = std::move(made).value();
  type = facade->Type();
  // With StubHook::None methodUpdate stays empty, so step does nothing for such a row.
  if (m_row.hook != StubHook::None) {
    methodUpdate = domain->FindMethod(*type, "OnUpdate", 0);
    if (!methodUpdate)
      LogTools::LogError(stub + ": " + std::string(m_row.facade) + " has no OnUpdate(): the facade is not stepped");
  }
  // Reached only with a facade made; the returns above skip the music.
  playMusic(m_row.music);
}

// Does not look at the facade, so start music plays even when Create failed.
void ScreenStub::OnStart() { playMusic(m_row.startMusic); }

void ScreenStub::step() {
  if (!facade || !methodUpdate) return;
  auto result = facade->Host().Invoke(*methodUpdate, &facade->Instance());
  if (result)
    m_updateFailures.Succeeded();
  else
    m_updateFailures.Failed(result.error());
}

void ScreenStub::OnDestroy() {
  m_updateFailures.End();
  if (!facade) return;
  // Looked up now, not at creation: the facade's end is its own business.
  auto onRemove = facade->Host().FindMethod(*type, "OnRemove", 0);
  if (!onRemove) {
    LogTools::Log(std::string(m_row.stub) + ": " + std::string(m_row.facade) + " has no OnRemove(): nothing to tell");
    return;
  }
  auto result = facade->Host().Invoke(*onRemove, &facade->Instance());
  if (!result) LogTools::LogError(std::string(m_row.facade) + ".OnRemove: " + result.error());
}

void ScreenStub::playMusic(std::string_view music) const {
  if (!music.empty() && m_ports.playMusic) m_ports.playMusic(music);
}

}  // namespace app
