#pragma once
// One side's panel in a replay ("LeftPlayerInfo", "RightPlayerInfo"): the
// replayed player's energy, cards left and changes left, a card bar that
// mirrors the replayed hand, the draw button once the deck is empty, and
// the card just placed floating out of the panel. Outside a replay the
// left-hand panel hides itself and neither panel shows anything.

#include <string>
#include <vector>

#include "battle/ports/PlayerViews.h"
#include "view/assets/Assets.h"
#include "view/scene/Scene.h"

namespace view::battle {

class ReplayStatusPanel final : public HotFix_Common::PlayerStatusView {
 public:
  // Slots of the mirrored bar: 160 x 205 at 40 + 165 i on the left panel,
  // 660 - 165 i on the right.
  static float SlotX(bool left, int i) { return left ? 40.0f + 165.0f * i : 660.0f - 165.0f * i; }

  ReplayStatusPanel(Scene& scene, Assets& assets, NodeHandle panel) : m_scene(&scene), m_assets(&assets), m_panel(panel) {}

  void SetLeft(bool left) override { m_left = left; }
  void Init() override;
  void ShowCardPlace(HotFix_Common::CardData* card) override;
  void ShowDrawCard(HotFix_Common::CardData* card) override;
  // Every rendered frame.
  void Update(float seconds);
  // Nothing of the panel calls back into the battle any more.
  void Detach();

  std::string EnergyText() const { return text(m_txtEnergy); }
  std::string DeckText() const { return text(m_txtCards); }
  std::string ChangesText() const { return text(m_txtChangeTimes); }
  // The card id each slot shows (0: none).
  std::vector<int> SlotCards() const { return m_shown; }
  std::size_t FlyingCards() const { return m_flying.size(); }

 private:
  struct Flying {
    NodeHandle node;
    float t = 0;
    Vec3 from;
  };
  std::string text(NodeHandle node) const;
  NodeHandle label(const char* name, float x);

  Scene* m_scene;
  Assets* m_assets;
  NodeHandle m_panel, m_txtChangeTimes, m_txtEnergy, m_txtCards, m_cardList, m_drawCard;
  std::vector<NodeHandle> m_cardUiList;
  std::vector<int> m_shown;
  std::vector<Flying> m_flying;
  bool m_left = false;
  bool m_built = false;
};

}  // namespace view::battle
