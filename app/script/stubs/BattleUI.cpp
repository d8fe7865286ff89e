/*
 * Connects two battle scenes to facades made through StubPorts. BattleUI makes its facade once in
 * Create, steps the mediator from OnUpdate and ends in OnDestroy, logging exceptions thrown by the
 * facade; UnitTestUI just calls its maker.
 */
#include "app/script/stubs/BattleUI.h"

#include <exception>

#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

BattleUI::BattleUI(StubPorts ports)
    : m_ports(std::move(ports)),
      m_updateFailures("BattleUI: BattleMediator.update", [](const std::string& line) { LogTools::LogError(line); }) {}

void BattleUI::Create() {
  if (!m_ports.battleScreens) {
    LogTools::LogError("BattleUI: no battle screen in this client");
    return;
  }
  try {
    // A throw leaves facade empty, and OnUpdate and OnDestroy then skip it.
    facade = m_ports.battleScreens->CreateBattleFacade(GetScene(), Node());
  } catch (const std::exception& e) {
    LogTools::LogError(std::string("BattleUI: BattleFacade: ") + e.what());
  }
}

void BattleUI::OnUpdate(float) {
  if (!facade || !facade->HasMediator()) return;
  try {
    facade->UpdateMediator();
    m_updateFailures.Succeeded();
  } catch (const std::exception& e) {
    m_updateFailures.Failed(e.what());
  }
}

void BattleUI::OnDestroy() {
  m_updateFailures.End();
  // Ahead of the facade test, so the time scale is restored even when no facade was made.
  if (m_ports.setTimeScale) m_ports.setTimeScale(1);
  if (!facade) return;
  try {
    facade->OnRemove();
  } catch (const std::exception& e) {
    LogTools::LogError(std::string("BattleUI: BattleFacade.OnRemove: ") + e.what());
  }
}

void UnitTestUI::Create() {
  if (!m_ports.makeUnitTestFacade) {
    LogTools::LogError("UnitTestUI: no unit test facade in this client");
    return;
  }
  m_ports.makeUnitTestFacade(GetScene(), Node());
}

}  // namespace app
