#include "app/client/BattlePilot.h"

#include <algorithm>

#include "battle/Troop.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/UnitHero.h"

namespace app {

std::vector<view::InputEvent> BattlePilot::Before(const view::Scene& scene, view::WindowSize window) {
  if (m_drag.Busy()) return m_drag.Next();
  if (m_wait > 0) {
    --m_wait;
    return {};
  }
  m_wait = kRetryAfter;
  const HotFix_Common::PlayerLocal* player = LocalSeat();
  if (!player || !player->Hero() || !player->HasLivingHero()) return {};
  const auto& at = player->Hero()->m_fixv3LogicPosition;
  // Troop 1 starts on the low x side and faces up the x axis.
  const float ahead = player->troop() && player->troop()->troopId() == 1 ? kAhead : -kAhead;
  const float x = static_cast<float>(at.x) + ahead, z = static_cast<float>(at.z);
  const int slots = static_cast<int>(player->m_cardUiList.size());
  for (int i = 0; i < slots; ++i) {
    const int k = (m_nextSlot + i) % slots;
    const auto& ui = player->m_cardUiList[static_cast<std::size_t>(k)];
    if (!ui || !ui->CanDrag || !ui->m_cardData) continue;
    if (!m_drag.Start(scene, window, *player, *ui->m_cardData, x, z)) continue;
    m_nextSlot = k + 1;
    m_wait = kDragEvery - static_cast<int>(CardDrag::kRestFrames) - 5;
    ++m_cardsDragged;
    return m_drag.Next();
  }
  return {};
}

}  // namespace app
