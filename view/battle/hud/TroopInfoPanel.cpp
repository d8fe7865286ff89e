/*
 * Writes each side's player names into a text node found by name under the panel, creating that
 * node on first use and reusing it afterwards.
 */
#include "view/battle/hud/TroopInfoPanel.h"

#include "battle/Troop.h"
#include "battle/players/Player.h"
#include "view/battle/world/BattleLayers.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"

namespace view::battle {

// A null troop empties the text, though the node is still made.
void TroopInfoPanel::SetTroop(HotFix_Common::Troop* troop, const char* parent) {
  if (!m_scene->Alive(m_panel)) return;
  NodeHandle node = m_scene->Find(m_panel, parent);
  if (!node) {
    node = m_scene->Create(parent, m_panel);
    m_scene->SetLayer(node, kUiLayer);
    const bool local = std::string(parent) == "LocalTroop";
    auto* rect = m_scene->Add<RectTransform>(node);
    // "LocalTroop" takes the left half and any other name the right. In a 400 x 300 panel the text
    // measures 180 x 280 after the sizeDelta.
    rect->anchorMin = {local ? 0.0f : 0.5f, 0};
    rect->anchorMax = {local ? 0.5f : 1.0f, 1};
    rect->sizeDelta = {-20, -20};
    m_scene->Add<Text>(node)->style.size = 24;
  }
  std::string lines;
  if (troop)
    for (const HotFix_Common::Player* p : troop->m_listPlayer) lines += p->PlayerName() + "\n";
  if (auto* text = m_scene->Get<Text>(node)) text->SetText(lines);
}

std::string TroopInfoPanel::Lines(const char* parent) const {
  const NodeHandle node = m_scene->Alive(m_panel) ? m_scene->Find(m_panel, parent) : NodeHandle{};
  const auto* text = node ? m_scene->Get<Text>(node) : nullptr;
  return text ? text->GetText() : std::string();
}

}  // namespace view::battle
