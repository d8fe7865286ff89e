#include "app/client/BattlePilot.h"

#include "battle/Troop.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/UnitHero.h"

namespace app {
namespace {

// Troop 1 starts on the low x side and faces up the x axis.
float ahead(const HotFix_Common::PlayerLocal& player) {
  return player.troop() && player.troop()->troopId() == 1 ? 1.0f : -1.0f;
}

}  // namespace

std::vector<view::InputEvent> BattlePilot::Before(const view::Scene& scene, view::WindowSize window) {
  std::vector<view::InputEvent> out;
  if (m_drag.Busy()) return m_drag.Next();
  const HotFix_Common::PlayerLocal* player = LocalSeat();
  const bool alive = player && player->Hero() && player->HasLivingHero();
  if (m_wait > 0) {
    // After a drag the hero walks on for a while, then stands.
    --m_wait;
    if (alive && m_wait > kStandFrames)
      m_stick.Steer(scene, window, ahead(*player), 0, out);
    else
      m_stick.Release(out);
    return out;
  }
  // One hand: the stick is let go before a card is taken.
  if (m_stick.Held()) {
    m_stick.Release(out);
    return out;
  }
  m_wait = kRetryAfter;
  if (!alive) return out;
  const auto& at = player->Hero()->m_fixv3LogicPosition;
  const float x = static_cast<float>(at.x) + ahead(*player) * kAhead, z = static_cast<float>(at.z);
  const int slots = static_cast<int>(player->m_cardUiList.size());
  for (int i = 0; i < slots; ++i) {
    const int k = (m_nextSlot + i) % slots;
    const auto& ui = player->m_cardUiList[static_cast<std::size_t>(k)];
    if (!ui || !ui->CanDrag || !ui->m_cardData) continue;
    if (!m_drag.Start(scene, window, *player, *ui->m_cardData, x, z)) continue;
    m_nextSlot = k + 1;
    m_wait = kDragEvery - CardDrag::kFrames - CardDrag::kRestFrames;
    ++m_cardsDragged;
    return m_drag.Next();
  }
  return out;
}

std::vector<view::InputEvent> BattlePilot::LetGo() {
  if (m_drag.Busy()) return m_drag.Next();
  std::vector<view::InputEvent> out;
  m_stick.Release(out);
  return out;
}

}  // namespace app
