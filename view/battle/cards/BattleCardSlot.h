#pragma once
// One slot of the local player's card bar. The player owns it (its list of
// slots) and fills it every rendered frame; its picture is a node of the
// battle canvas, and a small input component on that node hands the
// pointer's clicks and drags to it. A card is played by dragging it onto the
// ground, or by tapping it (it rises) and then tapping the ground; the bar
// (CardBar) draws the reach decal, the place zone and the preview while it
// is placed.
//
// The preview is the bar's own drawing: nothing of it is made in the
// simulation (no unit, no id, no random draw, no battle list), and the marks
// of the would-be targets are kept by the bar, not written on the units.

#include <climits>
#include <memory>

#include "battle/ports/PlayerViews.h"
#include "view/battle/cards/PlaceRules.h"
#include "view/scene/Component.h"
#include "view/scene/Scene.h"
#include "view/ui/PointerEvents.h"

namespace view::battle {

class CardBar;

class BattleCardSlot final : public HotFix_Common::BattleCardUI {
 public:
  static constexpr int kNoPointer = INT_MAX;

  BattleCardSlot(std::weak_ptr<CardBar> bar, Scene& scene, NodeHandle node, int index);
  ~BattleCardSlot() override;

  // --- called by the player ---
  void SetCardData(HotFix_Common::PlayerLocal* player, HotFix_Common::CardData* card) override;
  // Placing stops, nothing is placed (the hero died).
  void CancelPlace() override;

  // --- pointer events, from the slot's node ---
  void OnClick(const PointerEvent& e);
  void OnBeginDrag(const PointerEvent& e);
  void OnDrag(const PointerEvent& e);
  void OnEndDrag(const PointerEvent& e);
  bool IsRaycastLocationValid() const { return isray; }

  // Every rendered frame, after the player refreshed the bar: the rise of a
  // selected slot and the payable look; a card that stopped being payable
  // while it was being placed stops being placed.
  void Update();
  // Places the card at a screen point (or cancels); only while payable.
  void PlaceCard(Vec2 screen, bool cancel);

  int Index = 0;      // 1-based
  bool canDrag = true;  // false: clicks and drags are ignored
  int m_nPointerId = kNoPointer;
  bool isray = true;
  float m_fInitY = 0;
  NodeHandle Node() const { return m_node; }
  bool Dragging() const { return m_nPointerId != kNoPointer; }

 private:
  void show(bool shown);
  void setGrey(bool grey);

  std::weak_ptr<CardBar> m_bar;
  Scene* m_scene;
  NodeHandle m_node;
  NodeHandle m_root;  // the card's picture
  HotFix_Common::PlayerLocal* m_player = nullptr;
  // The payable state the slot last acted on (CanDrag is the player's to set).
  bool m_bCanDrag = false;
  bool m_bSelectedShown = false;
  // A placed card stays hidden until it leaves the hand.
  HotFix_Common::CardData* m_placed = nullptr;
  int m_shownCardId = 0;
  // Lets the input component outlive the slot safely.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// On the slot's node: hands its pointer events to the slot while the slot lives.
class CardSlotInput final : public Component, public PointerClickHandler, public DragHandler, public RaycastFilter {
 public:
  CardSlotInput(BattleCardSlot* slot, std::weak_ptr<bool> alive) : m_slot(slot), m_alive(std::move(alive)) {}
  void OnPointerClick(const PointerEvent& e) override {
    if (live()) m_slot->OnClick(e);
  }
  void OnBeginDrag(const PointerEvent& e) override {
    if (live()) m_slot->OnBeginDrag(e);
  }
  void OnDrag(const PointerEvent& e) override {
    if (live()) m_slot->OnDrag(e);
  }
  void OnEndDrag(const PointerEvent& e) override {
    if (live()) m_slot->OnEndDrag(e);
  }
  // The dragged slot lets hits through to what lies under it.
  bool IsRaycastLocationValid(Vec2) const override { return !live() || m_slot->IsRaycastLocationValid(); }

 private:
  bool live() const { return !m_alive.expired(); }
  BattleCardSlot* m_slot;
  std::weak_ptr<bool> m_alive;
};

}  // namespace view::battle
