#pragma once
// The local player's card bar on the battle canvas, and what placing a card
// draws on the battlefield: the reach decal under the pointer (blue where
// the card may go, red where not), the place zone around the hero, the
// cancel area on the screen and the preview's marks on the units it would
// reach. It reads the simulation and never writes it: the only way a drop
// reaches the battle is the player's placement command (PlaceRules).

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle/scene/Scene.h"
#include "view/assets/Assets.h"
#include "view/battle/cards/PlaceRules.h"
#include "view/core/Matrix.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Camera.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {
class BattleUnitObject;
class CardData;
class PlayerLocal;
}  // namespace HotFix_Common

namespace view::battle {

class BattleCardSlot;
class PlaceZoneView;

// One release of a card, as the bar saw it.
struct DropRecord {
  int frame = 0;  // the logic frame of the release
  Vec2 screen;
  Mat4 viewProjection;  // the battle camera the ray was cast with
  PixelRect viewport;
  int cardId = 0;
  DropResult result;
};

class CardBar : public std::enable_shared_from_this<CardBar> {
 public:
  // Slot layout: 160 x 205, from x 660 leftwards in steps of 165.
  static constexpr float kSlotWidth = 160, kSlotHeight = 205, kFirstSlotX = 660, kSlotStep = 165;
  // Mark of a would-be target: on the local side, or another.
  enum class Mark { Own = 1, Other = 2 };

  CardBar(Scene& view, Assets& assets, HotFix_Common::Scene& sim);
  ~CardBar();
  CardBar(const CardBar&) = delete;
  CardBar& operator=(const CardBar&) = delete;

  // The canvas' card list and cancel area, the battle camera's node, and
  // where the battlefield's marks go.
  void Wire(NodeHandle canvas, NodeHandle battleCamera);
  // Gives the local player its slots, unless it has some already.
  void Attach(HotFix_Common::PlayerLocal* player);
  // Every rendered frame, after the battle's step.
  void Update(WindowSize window);
  // Every input event of the frame (tap placing: the release on the ground).
  void OnInput(const InputEvent& event, WindowSize window);
  // The battle goes: nothing of the bar stays.
  void Clear();

  HotFix_Common::PlayerLocal* Player() const { return m_player; }
  const std::vector<DropRecord>& Drops() const { return m_drops; }
  std::function<void(const DropRecord&)> onDrop;
  // The would-be targets' marks (empty unless a card is being dragged).
  const std::unordered_map<const HotFix_Common::BattleUnitObject*, Mark>& Marks() const { return m_marks; }
  bool ReachShown() const;
  bool ReachInRange() const { return m_reachInRange; }
  bool CancelShown() const;
  NodeHandle CardList() const { return m_cardList; }

  // --- for the slots ---
  std::optional<Vec3> PickGround(Vec2 screen) const;
  // The decal waits for the pointer's first ground point.
  void ShowReach();
  // Moves the decal and the preview to the ground under the point; true
  // when the card may go there.
  bool MoveReach(const HotFix_Common::CardData& card, Vec2 screen);
  void HideReach();
  void ShowCancel(bool shown);
  // Whether the point lies in the cancel area (and its look follows).
  bool CheckPointInCancel(Vec2 screen);
  void ClearMarks();
  void Record(Vec2 screen, const HotFix_Common::CardData* card, const DropResult& result);
  bool JoystickDraggedWithOneTouch() const;
  // The generated picture of a card.
  SpriteFrame CardPicture(int cardId) const;
  std::function<bool()> joystickOneTouch;  // set by the HUD

 private:
  BattleCardSlot* selected() const;
  void drawZone();
  void drawMarks(Vec3 at, float radius);

  Scene* m_view;
  Assets* m_assets;
  HotFix_Common::Scene* m_sim;
  NodeHandle m_cardList, m_cancel, m_cancelRange, m_camera, m_root, m_reach, m_zone, m_marksNode;
  HotFix_Common::PlayerLocal* m_player = nullptr;
  WindowSize m_window;
  bool m_reachInRange = false;
  bool m_cancelInside = false;
  std::unordered_map<const HotFix_Common::BattleUnitObject*, Mark> m_marks;
  std::vector<DropRecord> m_drops;
};

}  // namespace view::battle
