/*
 * Polls the replayed player every frame and copies its numbers and hand into nodes built here in
 * code. SetLeft has to come before Init, because Init fixes the slot and draw button positions
 * from the side. Init builds only in a replay and sets m_built, without which Update does nothing
 * beyond moving the flying cards. ShowCardPlace queues a card in m_flying, which Update moves and
 * removes. Detach breaks the link with the player and takes the built nodes down.
 */
#include "view/battle/hud/ReplayStatusPanel.h"

#include <algorithm>

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "maps/MapObject.h"
#include "view/battle/world/BattleLayers.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace view::battle {

using HotFix_Common::GameData;

namespace {

// Anchors and pivot share one point, so the node measures exactly `size` whatever its parent's
// size, and `at` is the offset from that point.
NodeHandle Box(Scene& scene, NodeHandle parent, const char* name, Vec2 pivot, Vec2 size, Vec3 at) {
  const NodeHandle n = scene.Create(name, parent);
  scene.SetLayer(n, kUiLayer);
  auto* rect = scene.Add<RectTransform>(n);
  rect->anchorMin = rect->anchorMax = rect->pivot = pivot;
  rect->sizeDelta = size;
  scene.SetLocalPosition(n, at);
  return n;
}

// Seconds a placed card floats out before it goes.
constexpr float kFloatSeconds = 1;

}  // namespace

NodeHandle ReplayStatusPanel::label(const char* name, float x) {
  const NodeHandle n = Box(*m_scene, m_panel, name, {0, 1}, {120, 36}, {x, 40, 0});
  auto* t = m_scene->Add<Text>(n);
  t->style.size = 24;
  return n;
}

// Outside a replay nothing is built, so the handles stay unset and the other methods find no node
// to work on.
void ReplayStatusPanel::Init() {
  if (!m_scene->Alive(m_panel)) return;
  if (!GameData::g_bRplayMode) {
    if (m_left) m_scene->SetActive(m_panel, false);
    return;
  }
  m_built = true;
  m_txtEnergy = label("energy", 10);
  m_txtCards = label("card", 140);
  m_txtChangeTimes = label("btnChangeCards", 270);
  m_cardList = Box(*m_scene, m_panel, "cardList", {0, 0}, {0, 0}, {0, 0, 0});
  // Box pins a node to one point; stretching the anchors from corner to corner with a zero
  // sizeDelta makes the bar cover the panel, so the slots' left-middle anchors refer to the
  // panel's own edge.
  if (auto* rect = m_scene->Get<RectTransform>(m_cardList)) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
  }
  for (int i = 0; i < GameData::g_nMaxCards; ++i) {
    const NodeHandle slot = Box(*m_scene, m_cardList, "card", {0, 0.5f}, {160, 205}, {SlotX(m_left, i), 0, 0});
    m_scene->Add<UiImage>(slot)->raycastTarget = false;
    m_scene->SetActive(slot, false);
    m_cardUiList.push_back(slot);
  }
  // Parallel to m_cardUiList: Update indexes both with the same i, so the sizes must match.
  m_shown.assign(m_cardUiList.size(), 0);
  // One slot step past the last card, the same as SlotX(m_left, g_nMaxCards): with four cards that
  // is 700 on the left and 0 on the right.
  const float drawX = m_left ? 165.0f * GameData::g_nMaxCards + 40 : 660.0f - 165.0f * GameData::g_nMaxCards;
  m_drawCard = Box(*m_scene, m_cardList, "btnDrawCard", {0, 0.5f}, {160, 205}, {drawX, 0, 0});
  m_scene->Add<UiImage>(m_drawCard)->colour = {0.85f, 0.7f, 0.2f, 0.9f};
  m_scene->SetActive(m_drawCard, false);
  // The scale applies to the children too, so the 100 units a placed card floats cover 80 in the
  // panel's parent.
  m_scene->SetLocalScale(m_panel, {0.8f, 0.8f, 0.8f});
}

// Each call makes a separate node, so cards placed in quick succession float side by side in time,
// each with its own clock.
void ReplayStatusPanel::ShowCardPlace(HotFix_Common::CardData* card) {
  if (!GameData::g_bRplayMode || !m_player || !card || !m_scene->Alive(m_panel)) return;
  const Vec2 pivot = m_left ? Vec2{0, 0.5f} : Vec2{1, 0.5f};
  const NodeHandle n = Box(*m_scene, m_panel, "card", pivot, {110, 150}, {m_left ? 80.0f : -80.0f, 250, 0});
  if (auto* rect = m_scene->Get<RectTransform>(n)) rect->anchorMin = rect->anchorMax = pivot;
  auto* image = m_scene->Add<UiImage>(n);
  image->raycastTarget = false;
  image->sprite = m_assets->SpriteOrPlaceholder("assets/cards", "card_" + std::to_string(HotFix_Common::cardIdOf(card)));
  m_flying.push_back({n, 0, m_scene->LocalPosition(n)});
}

// Only records where the card's flight begins; the button's position serves even while the button
// is still inactive.
void ReplayStatusPanel::ShowDrawCard(HotFix_Common::CardData* card) {
  if (!card || !m_scene->Alive(m_drawCard)) return;
  const Vec3 at = m_scene->WorldPosition(m_drawCard);
  card->FlipStartPosition = {at.x, at.y, at.z};
}

std::string ReplayStatusPanel::text(NodeHandle node) const {
  const auto* t = m_scene->Alive(node) ? m_scene->Get<Text>(node) : nullptr;
  return t ? t->GetText() : std::string();
}

void ReplayStatusPanel::Update(float seconds) {
  // The placed cards float 100 outwards over a second, easing out, then go.
  for (auto& f : m_flying) {
    f.t += seconds;
    // Quintic ease-out: halfway through the time, k = 0.5 gives 1 - 0.5^5 = 0.97, so the card has
    // already covered about 97 of its 100 units. The min holds k at 1 when a long frame
    // overshoots.
    const float k = std::min(f.t / kFloatSeconds, 1.0f), ease = 1 - (1 - k) * (1 - k) * (1 - k) * (1 - k) * (1 - k);
    if (m_scene->Alive(f.node)) m_scene->SetLocalPosition(f.node, f.from + Vec3{(m_left ? 100.0f : -100.0f) * ease, 0, 0});
    if (f.t >= kFloatSeconds && m_scene->Alive(f.node)) m_scene->Destroy(f.node);
  }
  // Entries are dropped after the loop, as erasing inside it would invalidate the iteration. A
  // node destroyed elsewhere loses its entry here as well.
  std::erase_if(m_flying, [this](const Flying& f) { return !m_scene->Alive(f.node) || f.t >= kFloatSeconds; });
  if (!m_built || !m_player || !GameData::g_bRplayMode) return;
  const HotFix_Common::Player& p = *m_player;
  auto set = [this](NodeHandle node, const std::string& value) {
    if (auto* t = m_scene->Alive(node) ? m_scene->Get<Text>(node) : nullptr) t->SetText(value);
  };
  set(m_txtEnergy, std::to_string(p.Energy()));
  set(m_txtCards, std::to_string(p.getDecksCount()));
  set(m_txtChangeTimes, std::to_string(p.MaxChangeCardTimes() - p.ChangeCardTimes()));
  const auto& hand = p.m_cardsInHands.ListNormalCard();
  // Slots beyond the hand's size get a null card and are hidden; cards beyond the last slot are
  // not shown.
  for (std::size_t i = 0; i < m_cardUiList.size(); ++i) {
    const HotFix_Common::CardData* card = i < hand.size() ? hand[i] : nullptr;
    const int id = HotFix_Common::cardIdOf(card);
    m_scene->SetActive(m_cardUiList[i], card != nullptr);
    // The sprite is looked up only when the slot's id changes. An emptied slot records its id too,
    // so the same card coming back loads its sprite again.
    if (id == m_shown[i]) continue;
    m_shown[i] = id;
    if (auto* image = m_scene->Get<UiImage>(m_cardUiList[i]); image && card)
      image->sprite = m_assets->SpriteOrPlaceholder("assets/cards", "card_" + std::to_string(id));
  }
  // Update only ever turns the button on; it stays on even if the deck count rises again.
  if (m_scene->Alive(m_drawCard) && !m_scene->ActiveSelf(m_drawCard) && GameData::g_map &&
      GameData::g_map->ShowDrawCard() && p.getDecksCount() == 0)
    m_scene->SetActive(m_drawCard, true);
}

// The player's view pointer is cleared only if it still names this panel, so a view that has since
// replaced it stays connected.
void ReplayStatusPanel::Detach() {
  if (m_player && m_player->playerStatusView == this) m_player->playerStatusView = nullptr;
  m_player = nullptr;
  for (const auto& f : m_flying)
    if (m_scene->Alive(f.node)) m_scene->Destroy(f.node);
  m_flying.clear();
  for (NodeHandle n : {m_txtEnergy, m_txtCards, m_txtChangeTimes, m_cardList})
    if (m_scene->Alive(n)) m_scene->Destroy(n);
  m_cardUiList.clear();
  m_built = false;
}

}  // namespace view::battle
