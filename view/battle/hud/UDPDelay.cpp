/*
 * Samples a delay source on a timer and shows or hides the box by the result. OnStart fills in
 * only what has not been set, so nodes and a `delay` assigned earlier are kept.
 */
#include "view/battle/hud/UDPDelay.h"

#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/exchange/LocalFrameExchange.h"
#include "view/scene/Scene.h"
#include "view/ui/Text.h"

namespace HotFix_Common {

std::optional<std::string> UDPDelay::DelayText(std::int64_t milliseconds) {
  if (milliseconds < 1 || milliseconds > 1000) return std::nullopt;
  return std::to_string(milliseconds) + "ms";
}

void UDPDelay::OnStart() {
  view::Scene& scene = GetScene();
  if (!scene.Alive(background)) background = scene.Find(Node(), "background");
  if (!scene.Alive(text)) text = scene.Find(Node(), "Text");
  if (!delay)
    delay = [] {
      // The current exchange is asked at each call, so a later change of exchange is followed. One
      // that is not a LocalFrameExchange yields 0, which hides the box.
      const auto* exchange = dynamic_cast<const LocalFrameExchange*>(&FrameExchange::Current());
      return exchange ? exchange->GetUDPDelay() : std::int64_t{0};
    };
}

void UDPDelay::OnUpdate(float seconds) {
  view::Scene& scene = GetScene();
  if (GameData::g_bRplayMode) {
    if (scene.Alive(background)) scene.SetActive(background, false);
    return;
  }
  // Tested before the frame's time is added, and the excess is dropped: with frames of 0.25 s the
  // refresh comes every fifth frame, 1.25 s apart.
  if (t > 1.0f) {
    const std::optional<std::string> shown = DelayText(delay ? delay() : 0);
    if (auto* label = scene.Alive(text) ? scene.Get<view::Text>(text) : nullptr) label->SetText(shown.value_or(""));
    if (scene.Alive(background)) scene.SetActive(background, shown.has_value());
    t = 0;
  }
  t += seconds;
}

}  // namespace HotFix_Common
