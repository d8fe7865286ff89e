/*
 * Runs the local player's card bar and draws what placing a card shows on the ground. Wire must
 * come first: it finds the card list that Attach hangs the slots on, and it builds the decals.
 * After that, Update refreshes the slots and the place zone, while OnInput passes a tap on the
 * ground to the selected slot. MoveReach does the work of a drag: it picks the ground, tests the
 * range, then redraws the ring and the unit marks. Positions are read from the simulation and
 * drawn into quad batches of the view scene.
 */
#include "view/battle/cards/CardBar.h"

#include <cmath>

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/PlayerLocal.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "view/battle/cards/BattleCardSlot.h"
#include "view/battle/cards/GroundMarks.h"
#include "view/battle/cards/GroundPick.h"
#include "view/battle/cards/PlaceZoneView.h"
#include "view/battle/hud/ScreenDrag.h"
#include "view/battle/world/BattleLayers.h"
#include "view/ui/RectTransform.h"
#include "view/ui/UiImage.h"

namespace view::battle {
namespace {

constexpr Color kInReach{0.25f, 0.55f, 1.0f, 0.85f};
constexpr Color kOutOfReach{0.95f, 0.25f, 0.2f, 0.85f};
constexpr Color kZoneIn{0.3f, 0.8f, 1.0f, 0.55f};
constexpr Color kZoneOut{1.0f, 0.45f, 0.3f, 0.55f};
constexpr Color kMarkOwn{0.3f, 0.6f, 1.0f, 0.9f};
constexpr Color kMarkOther{1.0f, 0.3f, 0.25f, 0.9f};
constexpr Color kCancelOut{0.5f, 0.19f, 0.19f, 0.56f};
constexpr Color kCancelIn{0.85f, 0.2f, 0.2f, 0.85f};
// Decals lie a little above the ground so it does not hide them.
constexpr float kDecalHeight = 0.05f;

Vec3 FromSim(const LockStep::Vector3f& v) { return {v.x, v.y, v.z}; }

}  // namespace

CardBar::CardBar(Scene& view, Assets& assets, HotFix_Common::Scene& sim) : m_view(&view), m_assets(&assets), m_sim(&sim) {}

// The view scene must still exist here, and so must an attached player, whose slot list Clear
// walks.
CardBar::~CardBar() { Clear(); }

void CardBar::Wire(NodeHandle canvas, NodeHandle battleCamera) {
  m_cardList = m_view->Find(canvas, "RightPlayerInfo/cardList");
  m_cancel = m_view->Find(canvas, "cardCancel");
  m_cancelRange = m_cancel ? m_view->Find(m_cancel, "range1") : NodeHandle{};
  if (m_cancel) m_view->SetActive(m_cancel, false);
  m_camera = battleCamera;
  if (!m_view->Alive(m_root)) {
    m_root = m_view->Create("CardPlacing");
    m_view->SetLayer(m_root, kUnitLayer);
    for (NodeHandle* node : {&m_reach, &m_zone, &m_marksNode}) {
      *node = m_view->Create("decal", m_root);
      m_view->SetLayer(*node, kUnitLayer);
      m_view->Add<QuadBatch>(*node);
      m_view->SetActive(*node, false);
    }
    m_view->SetName(m_reach, "AttackDistance");
    m_view->SetName(m_zone, "Projection");
    m_view->SetName(m_marksNode, "Targets");
  }
}

void CardBar::Attach(HotFix_Common::PlayerLocal* player) {
  m_player = player;
  // The player is taken over even when no slots are made: a null one leaves the bar idle, and one
  // that has slots keeps them.
  if (!player || !player->m_cardUiList.empty() || !m_view->Alive(m_cardList)) return;
  for (int i = 0; i < HotFix_Common::GameData::g_nMaxCards; ++i) {
    const NodeHandle node = m_view->Create("card" + std::to_string(i + 1), m_cardList);
    m_view->SetLayer(node, kUiLayer, true);
    auto* rect = m_view->Add<RectTransform>(node);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
    rect->sizeDelta = {kSlotWidth, kSlotHeight};
    // Slots run right to left at 660, 495, 330 and so on; the step of 165 leaves 5 units between
    // slots 160 wide.
    m_view->SetLocalPosition(node, {kFirstSlotX - kSlotStep * static_cast<float>(i), 0, 0});
    // The slot's own picture takes the hits; the card lies on it.
    auto* hit = m_view->Add<UiImage>(node);
    hit->colour = {0, 0, 0, 0.25f};
    // weak_from_this yields an empty pointer unless a shared_ptr owns the bar, so the bar has to
    // be created as one. The slot's link does not keep the bar alive.
    auto slot = std::make_unique<BattleCardSlot>(weak_from_this(), *m_view, node, i + 1);
    slot->playerLocal = player;
    player->m_cardUiList.push_back(std::move(slot));
  }
}

BattleCardSlot* CardBar::selected() const {
  return m_player ? dynamic_cast<BattleCardSlot*>(m_player->SelectedCardUI()) : nullptr;
}

SpriteFrame CardBar::CardPicture(int cardId) const {
  return m_assets->SpriteOrPlaceholder("assets/cards", "card_" + std::to_string(cardId));
}

bool CardBar::JoystickDraggedWithOneTouch() const { return joystickOneTouch && joystickOneTouch(); }

void CardBar::Update(WindowSize window) {
  m_window = window;
  if (!m_player) return;
  for (auto& slot : m_player->m_cardUiList)
    if (auto* s = dynamic_cast<BattleCardSlot*>(slot.get())) s->Update();
  // A tap-selected card is dropped when the joystick is dragged with one finger.
  if (BattleCardSlot* s = selected(); s && s->m_cardData && !s->Dragging() && JoystickDraggedWithOneTouch())
    m_player->SetSelectedCard(nullptr);
  drawZone();
}

// Tap placing needs a release of pointer 0, a selected slot holding a card and a visible place
// zone. A slot being dragged is left out because it has its own end-of-drag event.
void CardBar::OnInput(const InputEvent& event, WindowSize window) {
  m_window = window;
  if (event.kind != InputKind::PointerUp || event.pointerId != 0 || !m_player) return;
  BattleCardSlot* s = selected();
  if (!s || !s->m_cardData || s->Dragging() || !m_player->PlaceZoneVisible()) return;
  // A release over the card bar is a tap on the bar (the selection's own).
  ScreenRect bar;
  const Vec2 at{event.x, event.y};
  if (m_view->Alive(m_cardList) && ScreenRectOf(*m_view, m_cardList, window, bar) && bar.Contains(at)) return;
  s->PlaceCard(at, false);
}

// Only the slots' nodes are destroyed; the slot objects stay in the player's list, which owns
// them. The drop records stay too, so Drops can still be read afterwards.
void CardBar::Clear() {
  if (m_player)
    for (auto& slot : m_player->m_cardUiList)
      if (auto* s = dynamic_cast<BattleCardSlot*>(slot.get())) {
        if (m_view->Alive(s->Node())) m_view->Destroy(s->Node());
      }
  m_player = nullptr;
  m_marks.clear();
  if (m_view->Alive(m_root)) m_view->Destroy(m_root);
  m_root = m_reach = m_zone = m_marksNode = {};
}

// Uses the window size from the last Update or OnInput, so the ray fits the screen only once one
// of them has run. Empty when the camera is gone or the ray meets no ground.
std::optional<Vec3> CardBar::PickGround(Vec2 screen) const {
  const auto* camera = m_view->Alive(m_camera) ? m_view->Get<Camera>(m_camera) : nullptr;
  if (!camera) return std::nullopt;
  return view::battle::PickGround(camera->ScreenPointToRay(screen, m_window), *m_sim);
}

bool CardBar::ReachShown() const { return m_view->Alive(m_reach) && m_view->ActiveSelf(m_reach); }

bool CardBar::CancelShown() const { return m_view->Alive(m_cancel) && m_view->ActiveSelf(m_cancel); }

void CardBar::ShowReach() {
  if (!m_view->Alive(m_reach)) return;
  m_view->SetActive(m_reach, false);  // until the pointer has a ground point
  auto& batch = *m_view->Get<QuadBatch>(m_reach);
  batch.Clear();
  m_reachInRange = false;
}

bool CardBar::MoveReach(const HotFix_Common::CardData& card, Vec2 screen) {
  const std::optional<Vec3> hit = PickGround(screen);
  bool inRange = false;
  if (hit && m_player) {
    // The same conversion and range test as in Drop, so the ring's colour and the drop agree about
    // a point. Blue is no promise, though: Drop also asks about the hand, the hero, the map and
    // the player's permit.
    const FixPoint p = ToFixPoint(*hit);
    inRange = CheckPositionInRange(*m_player, card, p.x, p.z);
  }
  m_reachInRange = inRange;
  if (m_player) m_player->ChangePlaceZone(inRange);
  // drawMarks only adds to the map, so without this a unit that fell out of reach would keep its
  // mark.
  ClearMarks();
  if (!m_view->Alive(m_reach)) return inRange;
  auto& batch = *m_view->Get<QuadBatch>(m_reach);
  batch.Clear();
  if (!hit) {
    // Off the ground there is nothing to show under the pointer.
    m_view->SetActive(m_reach, false);
    return false;
  }
  // The minimum keeps a ring visible for a card with little or no attack distance: 0 is drawn as
  // 0.5, while 3 stays 3. The marks use the same raised radius.
  const float reach = std::max(static_cast<float>(card.AttackDistance()), 0.5f);
  const Vec3 at{hit->x, hit->y + kDecalHeight, hit->z};
  const Color colour = inRange ? kInReach : kOutOfReach;
  AddGroundRing(batch, at, reach, 0.18f, colour, kRingOrder + 2);
  // The preview's own spot: where the card's unit would stand.
  AddGroundRing(batch, at, 0.35f, 0.3f, colour, kRingOrder + 2, 16);
  m_view->SetActive(m_reach, true);
  drawMarks(*hit, reach);
  return inRange;
}

void CardBar::HideReach() {
  if (m_view->Alive(m_reach)) m_view->SetActive(m_reach, false);
  ClearMarks();
}

void CardBar::drawMarks(Vec3 at, float radius) {
  auto* manager = HotFix_Common::GameData::g_troopManager;
  if (!manager || !m_player) return;
  // Every live unit within the preview's reach, by side; kept here, never on
  // the units themselves.
  for (const HotFix_Common::Troop* troop : manager->listTroops())
    for (const HotFix_Common::Player* p : troop->m_listPlayer)
      for (const HotFix_Common::BattleUnitObject* unit : p->listUnits()) {
        if (unit->m_bKilled) continue;
        const Vec3 pos = FromSim(m_sim->GetLocalPosition(unit->m_sceneObject));
        // Distance on the ground plane, height ignored, edge included: with radius 5, a unit 3
        // away in x and 4 in z is at exactly 5 and gets a mark.
        if (std::hypot(pos.x - at.x, pos.z - at.z) > radius) continue;
        // The side is the troop, so units of other players in the local troop count as own.
        m_marks[unit] = troop == m_player->troop() ? Mark::Own : Mark::Other;
      }
  // Leaving here keeps the node hidden, since MoveReach called ClearMarks just before.
  if (m_marks.empty() || !m_view->Alive(m_marksNode)) return;
  auto& batch = *m_view->Get<QuadBatch>(m_marksNode);
  batch.Clear();
  for (const auto& [unit, mark] : m_marks) {
    const Vec3 pos = FromSim(m_sim->GetLocalPosition(unit->m_sceneObject));
    AddGroundRing(batch, {pos.x, pos.y + kDecalHeight, pos.z}, 0.6f, 0.15f, mark == Mark::Own ? kMarkOwn : kMarkOther,
                  kRingOrder + 1, 20);
  }
  m_view->SetActive(m_marksNode, true);
}

void CardBar::ClearMarks() {
  m_marks.clear();
  if (!m_view->Alive(m_marksNode)) return;
  m_view->Get<QuadBatch>(m_marksNode)->Clear();
  m_view->SetActive(m_marksNode, false);
}

void CardBar::drawZone() {
  if (!m_view->Alive(m_zone)) return;
  auto* zone = m_player ? dynamic_cast<PlaceZoneView*>(m_player->m_placeZone.get()) : nullptr;
  const HotFix_Common::UnitHero* hero = m_player ? m_player->Hero() : nullptr;
  // The zone needs a living hero as its centre and a positive size, which is the ring's radius.
  // The ring is rebuilt on each call because the hero may have moved.
  const bool shown = zone && zone->m_bShow && hero && !hero->m_bKilled && zone->m_fSize > 0;
  m_view->SetActive(m_zone, shown);
  if (!shown) return;
  auto& batch = *m_view->Get<QuadBatch>(m_zone);
  batch.Clear();
  const Vec3 pos = FromSim(m_sim->GetLocalPosition(hero->m_sceneObject));
  AddGroundRing(batch, {pos.x, pos.y + kDecalHeight, pos.z}, zone->m_fSize, 0.12f,
                zone->m_bInRange ? kZoneIn : kZoneOut, kRingOrder, 64);
}

void CardBar::ShowCancel(bool shown) {
  if (!m_view->Alive(m_cancel)) return;
  // Flag and colour are reset together, because CheckPointInCancel repaints only when the flag
  // changes; a stale flag would leave the wrong colour.
  m_cancelInside = false;
  if (auto* image = m_view->Alive(m_cancelRange) ? m_view->Get<UiImage>(m_cancelRange) : nullptr)
    image->colour = kCancelOut;
  m_view->SetActive(m_cancel, shown);
}

bool CardBar::CheckPointInCancel(Vec2 screen) {
  ScreenRect rect;
  const bool inside = m_view->Alive(m_cancelRange) && ScreenRectOf(*m_view, m_cancelRange, m_window, rect) &&
                      rect.Contains(screen);
  if (inside != m_cancelInside) {
    m_cancelInside = inside;
    if (auto* image = m_view->Get<UiImage>(m_cancelRange)) image->colour = inside ? kCancelIn : kCancelOut;
  }
  return inside;
}

void CardBar::Record(Vec2 screen, const HotFix_Common::CardData* card, const DropResult& result) {
  DropRecord r;
  r.frame = static_cast<int>(HotFix_Common::GameData::g_uGameLogicFrame);
  r.screen = screen;
  if (const auto* camera = m_view->Alive(m_camera) ? m_view->Get<Camera>(m_camera) : nullptr) {
    r.viewProjection = camera->ViewProjection(m_window);
    r.viewport = camera->Viewport(m_window);
  }
  r.cardId = HotFix_Common::cardIdOf(card);
  r.result = result;
  // Stored before the callback, so a handler that reads Drops already finds this one. The handler
  // gets the local copy, which stays valid even if the vector grows.
  m_drops.push_back(r);
  if (onDrop) onDrop(r);
}

}  // namespace view::battle
