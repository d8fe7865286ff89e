/*
 * Runs one slot of the card bar: its picture, its selection and the dragging of a card onto the
 * field. Pointer events select the card or start a drag, and a drag's end, a cancel or the loss of
 * CanDrag leads to PlaceCard, which clears up and tries the drop. Update compares the public flags
 * with what is shown and acts on changes only. The bar is held weakly and locked on each use.
 */
#include "view/battle/cards/BattleCardSlot.h"

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/BattleServices.h"
#include "view/battle/cards/CardBar.h"
#include "view/battle/world/BattleLayers.h"
#include "view/ui/RectTransform.h"
#include "view/ui/UiImage.h"

namespace view::battle {

using HotFix_Common::BattleServices;
using HotFix_Common::CardType;
using HotFix_Common::GameData;
using HotFix_Common::Vector3f;

namespace {

// Silent when no audio service is set.
void PlaySound(const char* name) {
  if (auto* audio = BattleServices::Current().audio.get()) audio->PlaySound(name);
}

}  // namespace

// The picture sits on a child, so it can be hidden while the slot's node, which carries the input,
// stays active. It takes no raycasts, leaving the pointer to the slot.
BattleCardSlot::BattleCardSlot(std::weak_ptr<CardBar> bar, Scene& scene, NodeHandle node, int index)
    : m_bar(std::move(bar)), m_scene(&scene), m_node(node) {
  Index = index;
  m_root = scene.Create("root", node);
  scene.SetLayer(m_root, kUiLayer);
  auto* rect = scene.Add<RectTransform>(m_root);
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {-8, -8};
  auto* picture = scene.Add<UiImage>(m_root);
  picture->raycastTarget = false;
  scene.SetActive(m_root, false);
  scene.Add<CardSlotInput>(node, this, std::weak_ptr<bool>(m_alive));
  // The resting height that Update raises the slot from.
  m_fInitY = scene.LocalPosition(node).y;
}

BattleCardSlot::~BattleCardSlot() = default;

void BattleCardSlot::show(bool shown) {
  if (m_scene->Alive(m_root)) m_scene->SetActive(m_root, shown);
}

void BattleCardSlot::setGrey(bool grey) {
  if (auto* picture = m_scene->Alive(m_root) ? m_scene->Get<UiImage>(m_root) : nullptr)
    picture->material = grey ? Material::Grey : Material::Textured;
}

// Gives the slot a card, or empties it on null. m_shownCardId outlives an emptied slot, so when a
// card of the same id comes next its picture is still right and is not fetched again.
void BattleCardSlot::SetCardData(HotFix_Common::PlayerLocal* player, HotFix_Common::CardData* card) {
  m_player = player;
  if (!card) {
    m_cardData = nullptr;
    m_placed = nullptr;
    show(false);
    return;
  }
  // A drawn card's fly-in start is taken once (the bar shows it in place).
  const Vector3f& from = card->FlipStartPosition;
  // Compares the squared length, so a start point closer than 1e-5 to the origin counts as unset.
  if (from.x * from.x + from.y * from.y + from.z * from.z >= 1e-10f) card->FlipStartPosition = {};
  // A placed card stays hidden while the hand still holds it.
  if (card == m_placed) return;
  m_placed = nullptr;
  show(true);
  if (card == m_cardData) return;
  m_cardData = card;
  const int id = HotFix_Common::cardIdOf(card);
  if (id == m_shownCardId) return;
  m_shownCardId = id;
  auto bar = m_bar.lock();
  auto* picture = m_scene->Get<UiImage>(m_root);
  if (bar && picture) picture->sprite = bar->CardPicture(id);
}

void BattleCardSlot::Update() {
  if (!m_scene->Alive(m_node)) return;
  // The rise of a selected slot.
  if (Selected != m_bSelectedShown) {
    m_bSelectedShown = Selected;
    Vec3 at = m_scene->LocalPosition(m_node);
    // Counted from the resting height and not from the present one, so repeated selection cannot
    // add up: a rest at 5 gives 15, then 5 again.
    at.y = m_fInitY + (Selected ? 10.0f : 0.0f);
    m_scene->SetLocalPosition(m_node, at);
  }
  if (CanDrag == m_bCanDrag) return;
  setGrey(!CanDrag);
  if (!CanDrag) {
    // No longer payable: whatever placing was under way stops here.
    if (auto bar = m_bar.lock()) bar->ShowCancel(false);
    // PlaceCard returns at once while m_bCanDrag is false, so the old value must stand until this
    // call is done. That is why the member is updated last.
    PlaceCard({}, true);
    m_nPointerId = kNoPointer;
  }
  m_bCanDrag = CanDrag;
}

void BattleCardSlot::CancelPlace() { PlaceCard({0, 0}, true); }

// Toggles the selection and tells the player. On an empty slot only the flag is cleared.
void BattleCardSlot::OnClick(const PointerEvent& e) {
  // The release of this slot's own drag is not a tap.
  if (GameData::g_bRplayMode || !canDrag || m_nPointerId == e.pointerId) return;
  if (!playerLocal) return;
  if (!m_cardData) {
    Selected = false;
    return;
  }
  Selected = !Selected;
  playerLocal->SetSelectedCard(Selected ? this : nullptr);
}

// One pointer at a time: while a drag is under way, a second finger cannot begin another on this
// slot.
void BattleCardSlot::OnBeginDrag(const PointerEvent& e) {
  if (GameData::g_bRplayMode || !m_cardData || !canDrag || !m_bCanDrag || m_nPointerId != kNoPointer) return;
  auto bar = m_bar.lock();
  if (!bar || !playerLocal) return;
  m_nPointerId = e.pointerId;
  Selected = true;
  playerLocal->SetSelectedCard(this);
  isray = false;
  bar->ShowReach();
  bar->ShowCancel(true);
  // Places the reach marker at once, without waiting for the first move. OnDrag checks the pointer
  // id, so that had to be set above.
  OnDrag(e);
}

void BattleCardSlot::OnDrag(const PointerEvent& e) {
  if (e.pointerId != m_nPointerId || !m_cardData) return;
  auto bar = m_bar.lock();
  if (!bar) return;
  bar->CheckPointInCancel(e.position);
  bar->MoveReach(*m_cardData, e.position);
}

// Letting go over the cancel area gives the card up. The pointer id is cleared only after
// PlaceCard, which reads it to tell that a placing was under way.
void BattleCardSlot::OnEndDrag(const PointerEvent& e) {
  if (e.pointerId != m_nPointerId) return;
  auto bar = m_bar.lock();
  const bool cancel = bar && bar->CheckPointInCancel(e.position);
  if (bar) bar->ShowCancel(false);
  PlaceCard(e.position, cancel);
  m_nPointerId = kNoPointer;
}

// Ends a placing, dropped or cancelled. The selection, the reach and the place zone are cleared
// either way, before the drop is tried.
void BattleCardSlot::PlaceCard(Vec2 screen, bool cancel) {
  if (!m_bCanDrag) return;
  auto bar = m_bar.lock();
  // Has to be read before Selected is reset in the next step.
  const bool placing = Selected || m_nPointerId != kNoPointer;
  Selected = false;
  if (playerLocal) playerLocal->SetSelectedCard(nullptr);
  if (bar) bar->HideReach();
  if (playerLocal) playerLocal->HidePlaceZone();
  if (playerLocal && bar && (!cancel)) {
    HotFix_Common::CardData* card = m_cardData;
    const DropResult result = Drop(*playerLocal, card, bar->PickGround(screen), false);
    switch (result.outcome) {
      case DropOutcome::Placed:
        // Remembered so that SetCardData keeps the slot hidden while the hand still reports this
        // card.
        m_placed = card;
        show(false);
        // Magic cards get no push sound here.
        if (!card->m_cardBase || card->m_cardBase->m_cardType != CardType::Magic) PlaySound("battle_card_push.wav");
        break;
      case DropOutcome::NoGround:
      case DropOutcome::OutOfRange:
      case DropOutcome::MapRefused:
        PlaySound("battle_card_push_error.wav");
        break;
      default:
        break;
    }
    bar->Record(screen, card, result);
  } else if (bar && placing) {
    // A cancel is recorded with an empty result, but only if something was being placed; a cancel
    // on an idle slot leaves no record.
    bar->Record(screen, m_cardData, DropResult{});
  }
  isray = true;
  if (bar) bar->ClearMarks();
}

}  // namespace view::battle
