/*
 * Shows one player's energy, deck, card changes and soldier count, and passes its two buttons on
 * as player commands. The constructor looks up the nodes under the status node once and adds a
 * hidden draw button to the card list. m_player is set afterwards by the owner; until then Update
 * and the buttons do nothing. Update compares the main figures with cached ones and rewrites a
 * text only on a change. Detach has to run before the panel goes, because both button listeners
 * capture it.
 */
#include "view/battle/hud/PlayerStatusPanel.h"

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "maps/MapObject.h"
#include "view/battle/world/BattleLayers.h"
#include "view/ui/Button.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace view::battle {

using HotFix_Common::GameData;

namespace {

// The step of 165 is the slot's width of 160 and a gap of 5.
constexpr float kSlotWidth = 160, kSlotHeight = 205, kFirstSlotX = 660, kSlotStep = 165;

}  // namespace

PlayerStatusPanel::PlayerStatusPanel(Scene& scene, NodeHandle status, NodeHandle cardList)
    : m_scene(&scene), m_status(status) {
  // With no status node the other handles stay empty, no draw button is made, and Update returns
  // at once.
  if (!scene.Alive(status)) return;
  auto find = [&](const char* path) { return scene.Find(status, path); };
  m_textEnergy = find("energy/Text");
  m_floatEnergy = find("energy/floatEnergy");
  if (m_floatEnergy) scene.SetActive(m_floatEnergy, false);
  m_textCards = find("card/Text");
  m_soldierAmount = find("soldierAmount");
  if (m_soldierAmount) {
    m_lblSoldierAmount = scene.Find(m_soldierAmount, "lblAmount");
    m_lblSoldierMax = scene.Find(m_soldierAmount, "lblMax");
  }
  m_btnChangeCards = find("btnChangeCards");
  m_textChangeCards = find("btnChangeCards/Text");
  if (const NodeHandle slider = find("btnChangeCards/Slider")) scene.SetActive(slider, false);
  m_imgEnergyBar = find("energy/Scrollbar/Sliding Area/Handle");
  if (auto* button = m_btnChangeCards ? scene.Get<Button>(m_btnChangeCards) : nullptr)
    button->AddListener([this] {
      // The player is read at the click, not when the listener is added, as it isn't known yet at
      // that point.
      if (m_player) m_player->ChangeCardCommand();
    });
  // The draw button, left of the card bar's last slot.
  if (scene.Alive(cardList)) {
    // This node is made by the panel, not found on the canvas, so Detach destroys it. Its place
    // moves left one step for each card a hand can hold: 4 cards put it at 0, 3 at 165.
    m_drawCard = scene.Create("btnDrawCard", cardList);
    scene.SetLayer(m_drawCard, kUiLayer);
    auto* rect = scene.Add<RectTransform>(m_drawCard);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
    rect->sizeDelta = {kSlotWidth, kSlotHeight};
    scene.SetLocalPosition(m_drawCard,
                           {kFirstSlotX - kSlotStep * static_cast<float>(GameData::g_nMaxCards), 0, 0});
    scene.Add<UiImage>(m_drawCard)->colour = {0.85f, 0.7f, 0.2f, 0.9f};
    scene.Add<Button>(m_drawCard)->AddListener([this] {
      if (m_player) m_player->DrawCardCommand();
    });
    scene.SetActive(m_drawCard, false);
  }
}

// Hands the draw button's world position to the card as the start of its flip. Without a card or a
// draw button nothing is changed.
void PlayerStatusPanel::ShowDrawCard(HotFix_Common::CardData* card) {
  if (!card || !m_scene->Alive(m_drawCard)) return;
  const Vec3 at = m_scene->WorldPosition(m_drawCard);
  card->FlipStartPosition = {at.x, at.y, at.z};
}

std::string PlayerStatusPanel::text(NodeHandle node) const {
  const auto* t = m_scene->Alive(node) ? m_scene->Get<Text>(node) : nullptr;
  return t ? t->GetText() : std::string();
}

void PlayerStatusPanel::setText(NodeHandle node, const std::string& value) {
  if (auto* t = m_scene->Alive(node) ? m_scene->Get<Text>(node) : nullptr) t->SetText(value);
}

std::string PlayerStatusPanel::EnergyText() const { return text(m_textEnergy); }
std::string PlayerStatusPanel::DeckText() const { return text(m_textCards); }
std::string PlayerStatusPanel::ChangesText() const { return text(m_textChangeCards); }
// Reads as "3/5" for three units, and is empty while the counter is hidden.
std::string PlayerStatusPanel::SoldierText() const {
  if (!m_scene->Alive(m_soldierAmount) || !m_scene->ActiveSelf(m_soldierAmount)) return "";
  return text(m_lblSoldierAmount) + "/" + text(m_lblSoldierMax);
}
float PlayerStatusPanel::EnergyFill() const {
  const auto* bar = m_scene->Alive(m_imgEnergyBar) ? m_scene->Get<UiImage>(m_imgEnergyBar) : nullptr;
  return bar ? bar->fillAmount : 0;
}
bool PlayerStatusPanel::ChangeButtonEnabled() const {
  const auto* button = m_scene->Alive(m_btnChangeCards) ? m_scene->Get<Button>(m_btnChangeCards) : nullptr;
  return button && button->interactable;
}
bool PlayerStatusPanel::DrawButtonShown() const {
  return m_scene->Alive(m_drawCard) && m_scene->ActiveSelf(m_drawCard);
}

// The change button belongs to the canvas and outlives the panel, so its listeners are removed,
// whoever added them; the draw button is destroyed whole. Emptying m_status makes a later Update
// return at its first check, even if the player still holds the panel.
void PlayerStatusPanel::Detach() {
  if (auto* button = m_scene->Alive(m_btnChangeCards) ? m_scene->Get<Button>(m_btnChangeCards) : nullptr)
    button->RemoveAllListeners();
  if (m_scene->Alive(m_drawCard)) m_scene->Destroy(m_drawCard);
  m_status = m_drawCard = {};
}

void PlayerStatusPanel::Update() {
  if (!m_player || !m_scene->Alive(m_status)) return;
  const HotFix_Common::Player& p = *m_player;
  if (p.Energy() != m_nCacheEnergy) {
    m_nCacheEnergy = p.Energy();
    setText(m_textEnergy, std::to_string(m_nCacheEnergy));
  }
  if (p.getDecksCount() != m_nCacheDecksCount) {
    m_nCacheDecksCount = p.getDecksCount();
    setText(m_textCards, std::to_string(m_nCacheDecksCount));
  }
  if (p.ChangeCardTimes() != m_nChangeCardsCount) {
    m_nChangeCardsCount = p.ChangeCardTimes();
    // The label shows the changes left, not those used: 1 used of 3 reads "2". It is rewritten
    // only when the number used moves.
    setText(m_textChangeCards, std::to_string(p.MaxChangeCardTimes() - m_nChangeCardsCount));
  }
  if (!p.CanChangeCard() || p.getDecksCount() == 0) {
    auto* button = m_scene->Alive(m_btnChangeCards) ? m_scene->Get<Button>(m_btnChangeCards) : nullptr;
    // Testing interactable first means the button is switched off and greyed once, not again every
    // frame.
    if (button && button->interactable) {
      button->interactable = false;
      if (auto* image = m_scene->Get<UiImage>(m_btnChangeCards)) image->material = Material::Grey;
    }
  }
  const auto* map = GameData::g_map;
  if (m_scene->Alive(m_soldierAmount)) {
    // Asked of the map every frame, so the counter is hidden whenever there is no map.
    const bool shown = map && map->ShowSoldierAmount();
    m_scene->SetActive(m_soldierAmount, shown);
    if (shown) {
      setText(m_lblSoldierAmount, std::to_string(p.getUnitAmount()));
      setText(m_lblSoldierMax, "5");
    }
  }
  // The bar runs against the player's value: 0.25 fills it to 0.75, and it is empty at 1.
  if (auto* bar = m_scene->Alive(m_imgEnergyBar) ? m_scene->Get<UiImage>(m_imgEnergyBar) : nullptr)
    bar->fillAmount = 1.0f - static_cast<float>(p.nextAddEnergyPrecent());
  // Shown once the deck is empty, on maps that allow it. The check on ActiveSelf skips a button
  // already shown, and Update never hides it again.
  if (m_scene->Alive(m_drawCard) && !m_scene->ActiveSelf(m_drawCard) && map && map->ShowDrawCard() &&
      p.getDecksCount() == 0)
    m_scene->SetActive(m_drawCard, true);
}

}  // namespace view::battle
