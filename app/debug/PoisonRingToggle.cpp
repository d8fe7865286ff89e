/*
 * Start, click and frame update all go through show(), so the label also follows changes made to
 * the flag elsewhere.
 */
#include "app/debug/PoisonRingToggle.h"

#include "battle/GameData.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"

namespace app {

using HotFix_Common::GameData;

void DebugPoisonRingToggle::OnStart() {
  if (toggle)
    toggle->AddListener([this] {
      GameData::g_bPoisonRingShow = !GameData::g_bPoisonRingShow;
      show();
    });
  show();
}

void DebugPoisonRingToggle::OnUpdate(float) { show(); }

void DebugPoisonRingToggle::show() {
  std::string shown = GameData::g_bPoisonRingShow ? "[x] g_bPoisonRingShow" : "[ ] g_bPoisonRingShow";
  // m_shown starts empty, so the first call gets past this; later ones do only after a flip.
  if (shown == m_shown) return;
  m_shown = std::move(shown);
  if (text) text->SetText(m_shown);
}

}  // namespace app
