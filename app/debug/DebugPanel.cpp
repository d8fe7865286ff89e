/*
 * Runs the shared cycle of the panels: compose this frame's lines, compare them with those on
 * screen, and touch the text nodes only when something differs. Row nodes are made on demand and
 * hidden, not destroyed, when the text gets shorter.
 */
#include "app/debug/DebugPanel.h"

#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"

namespace app {

std::vector<std::string> DebugPanel::Texts() const {
  std::vector<std::string> texts;
  for (const PanelLine& line : m_lines) texts.push_back(line.text);
  return texts;
}

void DebugPanel::OnUpdate(float) {
  m_next.clear();
  // When the battle is not ready m_next stays empty, so the old lines are replaced by none and the
  // rows disappear.
  const bool ready = NeedsComputer() ? m_lookup.Find() : DebugLookup::TroopsExist();
  if (ready) Compose(m_next);
  if (m_next == m_lines) return;
  // Swapping hands the old lines' storage to m_next, to be reused next frame.
  m_lines.swap(m_next);
  show();
}

view::NodeHandle DebugPanel::RowNode(std::size_t index) {
  view::Scene& scene = GetScene();
  while (m_rows.size() <= index) {
    const std::size_t i = m_rows.size();
    const view::NodeHandle row = scene.Create("row" + std::to_string(i), Node());
    // The layout is read only while a row is made; changing it later does not move existing rows.
    auto* rect = scene.Add<view::RectTransform>(row);
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = {layout.columnWidth - 4, layout.rowHeight};
    const auto column = static_cast<float>(static_cast<int>(i) / layout.rowsPerColumn);
    const auto line = static_cast<float>(static_cast<int>(i) % layout.rowsPerColumn);
    scene.SetLocalPosition(row, {4 + column * layout.columnWidth, -2 - line * layout.rowHeight, 0});
    auto* text = scene.Add<view::Text>(row);
    text->style.size = layout.fontSize;
    text->style.wrap = false;
    m_rows.push_back(row);
  }
  return m_rows[index];
}

void DebugPanel::show() {
  view::Scene& scene = GetScene();
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const view::NodeHandle row = RowNode(i);
    scene.SetActive(row, true);
    auto* text = scene.Get<view::Text>(row);
    text->SetText(m_lines[i].text);
    text->colour = m_lines[i].colour;
  }
  for (std::size_t i = m_lines.size(); i < m_rows.size(); ++i) scene.SetActive(m_rows[i], false);
}

}  // namespace app
