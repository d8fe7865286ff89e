#pragma once
// Placeholder unit views until the unit views come: every unit gets a
// controller that binds the unit's skill notices (so the simulation finds a
// view that listens), shows nothing itself and counts as loaded, and
// enrols its unit with the registry the battle world draws markers from.
// Like every view it reads the unit and never changes it.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/ports/UnitController.h"

namespace view::battle {

// The units that have a view, in the order their views were made. Only
// data: it holds no view, so a unit released after the screen has gone
// finds nothing to tell.
struct UnitMarkerRegistry {
  std::vector<HotFix_Common::BattleUnitObject*> units;
  // Moves with every change of the list.
  std::uint64_t revision = 0;
  void Add(HotFix_Common::BattleUnitObject* unit);
  void Remove(HotFix_Common::BattleUnitObject* unit);
};

class MarkerUnitController final : public HotFix_Common::UnitController {
 public:
  explicit MarkerUnitController(std::weak_ptr<UnitMarkerRegistry> registry) : m_registry(std::move(registry)) {}
  ~MarkerUnitController() override;

  void SetUnit(HotFix_Common::BattleUnitObject* unit) override;

 private:
  std::weak_ptr<UnitMarkerRegistry> m_registry;
};

class MarkerUnitControllerFactory final : public HotFix_Common::UnitControllerFactory {
 public:
  explicit MarkerUnitControllerFactory(std::shared_ptr<UnitMarkerRegistry> registry)
      : m_registry(std::move(registry)) {}
  std::unique_ptr<HotFix_Common::UnitController> Create(HotFix_Common::CardType, int,
                                                        HotFix_Common::BattleUnitObject&) override {
    return std::make_unique<MarkerUnitController>(m_registry);
  }

 private:
  std::weak_ptr<UnitMarkerRegistry> m_registry;
};

}  // namespace view::battle
