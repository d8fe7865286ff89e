#pragma once
// The local player's status panel ("RightPlayerInfo/status"): energy as a
// number and a bar filling toward the next point, cards left in the deck,
// card changes left (the change button greys once no change is left or the
// deck is empty), the soldier count where the map shows it, and the draw
// button beside the card bar once the deck is empty. Texts are rewritten
// only when their value changes. The buttons' clicks are the player's
// commands, which become operations like any other input.

#include <string>

#include "battle/ports/PlayerViews.h"
#include "view/scene/Scene.h"

namespace view::battle {

class PlayerStatusPanel final : public HotFix_Common::BattlePlayerStatus {
 public:
  // status: the panel; cardList: where the draw button goes.
  PlayerStatusPanel(Scene& scene, NodeHandle status, NodeHandle cardList);

  // The drawn card flies in from the draw button.
  void ShowDrawCard(HotFix_Common::CardData* card) override;
  void Update();
  // The panel's nodes stop calling it (before the player goes).
  void Detach();

  // What the panel shows now (tests compare them with the player).
  std::string EnergyText() const;
  std::string DeckText() const;
  std::string ChangesText() const;
  std::string SoldierText() const;  // "" while hidden
  float EnergyFill() const;
  bool ChangeButtonEnabled() const;
  bool DrawButtonShown() const;
  NodeHandle ChangeButton() const { return m_btnChangeCards; }
  NodeHandle DrawButton() const { return m_drawCard; }

  int m_nCacheEnergy = -1, m_nCacheDecksCount = -1, m_nChangeCardsCount = -1;

 private:
  std::string text(NodeHandle node) const;
  void setText(NodeHandle node, const std::string& value);

  Scene* m_scene;
  NodeHandle m_status, m_textEnergy, m_textCards, m_btnChangeCards, m_textChangeCards, m_soldierAmount,
      m_lblSoldierAmount, m_lblSoldierMax, m_imgEnergyBar, m_floatEnergy, m_drawCard;
};

}  // namespace view::battle
