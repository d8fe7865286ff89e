#include "battle/units/UnitArsenalTower.h"

#include <utility>

#include "battle/GameData.h"
#include "battle/ports/UnitController.h"

namespace HotFix_Common {

void UnitArsenalTower::AcceptCard(Player* maker, const UnitCreateParams& ucp, CardLevelEffectPtr effect) {
  if (m_ucp) return;
  m_ucp = ucp;
  m_effect = std::move(effect);
  m_currentPlayer = maker;
  m_ucp->hpRatio = Fix64::One;
  m_ucp->BaseDuration = Fix64(18);
  m_ucp->VisionDistance = Fix64(1200.0f / static_cast<float>(GameData::g_nDistanceRatio));
  SetPlayer(maker, false, false);
  m_fixActuallyDuration = Fix64::Zero;
  if (m_viewController) m_viewController->SetCard(ucp.unitId);
}

void UnitArsenalTower::onCreate() {
  m_type = CardType::ArsenalTower;
  m_movable = false;
  m_currentPlayer = nullptr;
  m_nextMakeTime = Fix64::FromRaw(2048);
}

}  // namespace HotFix_Common
