/*
 * Plans a whole card drag at once and then plays it back one frame per call. Start finds the
 * card's slot, projects the ground point through the battle camera and queues the pointer events;
 * Next hands them out, then counts down the rest. Start only appends to the queue, so the caller
 * checks Busy first, as BattlePilot does.
 */
#include "app/client/CardDrag.h"

#include "app/client/ScreenSpot.h"
#include "battle/CardData.h"
#include "battle/players/PlayerLocal.h"
#include "maps/navhelp/MapNavHelp.h"
#include "view/battle/cards/BattleCardSlot.h"
#include "view/scene/Camera.h"

namespace app {

using view::InputKind;

HotFix_Common::PlayerLocal* LocalSeat() {
  return dynamic_cast<HotFix_Common::PlayerLocal*>(HotFix_Common::MapNavHelp::LocalPlayer());
}

bool CardDrag::Start(const view::Scene& scene, view::WindowSize window, const HotFix_Common::PlayerLocal& player,
                     const HotFix_Common::CardData& card, float x, float z) {
  const view::battle::BattleCardSlot* slot = nullptr;
  // The card is matched by address, so `card` must be the object the bar's entry holds; an equal
  // copy finds no slot.
  for (const auto& ui : player.m_cardUiList)
    if (ui && ui->m_cardData == &card && ui->CanDrag)
      slot = dynamic_cast<const view::battle::BattleCardSlot*>(ui.get());
  if (!slot) return false;
  const view::NodeHandle nodes[] = {slot->Node()};
  const auto from = ScreenSpot(scene, nodes, window, 8);
  const auto* camera = scene.Get<view::Camera>(scene.Find("BattleWorld/Main Camera"));
  if (!from || !camera) return false;
  const auto to3 = camera->WorldToScreen({x, 0, z}, window);
  if (!to3) return false;
  const view::Vec2 to{to3->x, to3->y};
  const float s = LayoutScale(window);
  const view::Vec2 lift{from->x - 20 * s, from->y - 20 * s};
  const view::Vec2 mid{(from->x + to.x) / 2, (from->y + to.y) / 2};
  // Nothing is queued before this point, so a false return leaves the drag idle.
  m_frames.push_back({PointerAt(InputKind::PointerDown, *from)});
  m_frames.push_back({PointerAt(InputKind::PointerMove, lift)});
  m_frames.push_back({PointerAt(InputKind::PointerMove, mid)});
  m_frames.push_back({PointerAt(InputKind::PointerMove, to)});
  m_frames.push_back({PointerAt(InputKind::PointerUp, to)});
  m_rest = kRestFrames;
  return true;
}

std::vector<view::InputEvent> CardDrag::Next() {
  std::vector<view::InputEvent> out;
  if (!m_frames.empty()) {
    out = std::move(m_frames.front());
    m_frames.pop_front();
  } else if (m_rest > 0) {
    // The rest shrinks only once the queue is empty: 5 + 20 = 25 calls until Busy is false.
    --m_rest;
  }
  return out;
}

}  // namespace app
