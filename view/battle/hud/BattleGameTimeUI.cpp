/*
 * Shows the logic clock in the "Text" child found at start, touching the label only when the whole
 * second differs from the cached one.
 */
#include "view/battle/hud/BattleGameTimeUI.h"

#include <cstdio>

#include "battle/GameData.h"
#include "view/scene/Scene.h"
#include "view/ui/Text.h"

namespace HotFix_Common {

std::string BattleGameTimeUI::ToMinuteSeconds(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

void BattleGameTimeUI::OnStart() { m_text = GetScene().Find(Node(), "Text"); }

void BattleGameTimeUI::OnUpdate(float) {
  if (GameData::g_bBattleEnd) return;
  // The shift drops the 12 fraction bits of the fixed-point time: raw 10240 is 2.5 s and gives 2.
  const int whole = static_cast<int>(GameData::g_fixGameLogicTime.m_rawValue >> 12);
  if (whole == m_nCacheTime) return;
  m_nCacheTime = whole;
  if (auto* text = GetScene().Get<view::Text>(m_text)) text->SetText(ToMinuteSeconds(whole));
}

}  // namespace HotFix_Common
