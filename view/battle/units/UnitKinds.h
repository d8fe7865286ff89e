#pragma once
// The views of the other unit kinds. Buildings, crystals and arsenal towers
// show an object visual (the flipbook of their skin as a standing picture,
// tinted by ChangeColor, skinned by side by ChangeMaterial); magic shows its
// effect object; treasures a skeleton in the neutral side's gold. An arsenal
// tower shows, above it, the unit it now produces.

#include <string>

#include "view/battle/units/SoldierController.h"

namespace view::battle {

class BuildingController : public UnitController {
 public:
  using UnitController::UnitController;
  void UpdateSkin() override;
  void OnDie() override;

 protected:
  void createAnimation() override;
  // The visual's flipbook: the unit's skin.
  virtual std::string VisualName() const { return UnitSkin(); }
  // After the visual arrived.
  virtual void OnVisual() {}
};

class CrystalController final : public BuildingController {
 public:
  using BuildingController::BuildingController;

 protected:
  // The map's crystal visual when it names one.
  std::string VisualName() const override;
};

class ArsenalTowerController final : public BuildingController {
 public:
  using BuildingController::BuildingController;
  // The unit the tower now produces (none for 0 or an unknown id).
  void SetCard(int unitId) override;
  int CardShown() const { return m_cardId; }
  NodeHandle CardPicture() const { return m_card; }

 protected:
  void OnVisual() override;

 private:
  void showCard();
  int m_cardId = 0;
  NodeHandle m_card;
};

class MagicController final : public UnitController {
 public:
  using UnitController::UnitController;
  void UpdateSkin() override;
  void OnDie() override;

 protected:
  void createAnimation() override;
};

class TreasureController final : public SoldierController {
 public:
  using SoldierController::SoldierController;
  void OnDie() override;

 protected:
  // The map's treasure visual when it names one.
  std::string VisualName() const override;
  // Gold for the neutral side, else by side.
  std::string SkeletonSkinName() const override;
};

}  // namespace view::battle
