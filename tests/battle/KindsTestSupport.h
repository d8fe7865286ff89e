#pragma once
// Shared by the unit kind, movement and hero tests: the small battle of
// UnitTestSupport on a path grid drawn as text, with the treasure side, and
// views that record what the simulation tells them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/UnitHero.h"
#include "pathfinding/PathRequestManager.h"
#include "tests/battle/UnitTestSupport.h"
#include "tests/pathfinding/TestGrids.h"

namespace unittest {

// What the units told their views and the battle's floating texts.
struct ViewLog {
  std::vector<std::string> tips;
  std::vector<std::pair<std::string, std::string>> animations;  // name, skin
  std::vector<int> decEnergy;
  std::vector<int> cards;
  int deaths = 0;
};

// A view with a hit point; it binds the unit's skill notices to nothing.
class RecordingController : public UnitController {
 public:
  explicit RecordingController(ViewLog& log) : m_log(log), m_hitPoint(Scene::Current().Create("hit")) {}
  void SetUnit(BattleUnitObject* unit) override {
    UnitController::SetUnit(unit);
    unit->OnSkillStart = [](const char*, BattleUnitObject*, SkillData*) {};
  }
  void ShowDecEnergy(int value) override { m_log.decEnergy.push_back(value); }
  void OnDie() override { ++m_log.deaths; }
  void SetCard(int unitId) override { m_log.cards.push_back(unitId); }
  SceneObjectHandle HitPoint() const override { return m_hitPoint; }

 private:
  ViewLog& m_log;
  SceneObjectHandle m_hitPoint;
};

class RecordingControllers : public UnitControllerFactory {
 public:
  explicit RecordingControllers(ViewLog& log) : m_log(log) {}
  std::unique_ptr<UnitController> Create(CardType, int, BattleUnitObject&) override {
    return std::make_unique<RecordingController>(m_log);
  }

 private:
  ViewLog& m_log;
};

class RecordingTexts : public FloatTextUtils {
 public:
  explicit RecordingTexts(ViewLog& log) : m_log(log) {}
  void ShowImageTips(const std::string& path) override { m_log.tips.push_back(path); }

 private:
  ViewLog& m_log;
};

class RecordingAnimations : public FloatAnimationUtils {
 public:
  explicit RecordingAnimations(ViewLog& log) : m_log(log) {}
  void Show(const std::string& name, SceneObjectHandle) override { m_log.animations.emplace_back(name, ""); }
  void Show(const std::string& name, const std::string& skin, SceneObjectHandle) override {
    m_log.animations.emplace_back(name, skin);
  }

 private:
  ViewLog& m_log;
};

class KindsBattle : public UnitBattle {
 protected:
  void SetUp() override {
    UnitBattle::SetUp();
    GameData::g_bBattleEnd = false;
    treasureTroop = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
    manager->addTroop(treasureTroop);
    neutral = addPlayer(treasureTroop, TroopManager::TreasureTroopId, 0);
  }

  static Fix64 dt() { return Fix64::FromRaw(273); }

  // Views that record; units made afterwards get one.
  void recordViews() {
    BattleServices services = BattleServices::Headless();
    services.unitControllers = std::make_shared<RecordingControllers>(log);
    services.floatTexts = std::make_shared<RecordingTexts>(log);
    services.floatAnimations = std::make_shared<RecordingAnimations>(log);
    BattleServices::Install(std::move(services));
  }

  // The grid of the picture (see TestGrids.h: nodes 1 wide, centred on the
  // origin) becomes the battle's.
  static std::shared_ptr<Terrain> useGrid(const std::vector<std::string>& rows) {
    std::shared_ptr<Terrain> grid = pftest::GridFromPicture(rows);
    PathRequestManager::Init(grid);
    return grid;
  }
  // An open w x h grid.
  static std::shared_ptr<Terrain> openGrid(int w, int h) {
    return useGrid(std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')));
  }

  // The player's hero, made as a hero card and set as its hero.
  UnitHero* makeHero(Player* player, FixVector3 position, int unitId = 3001) {
    auto* hero = dynamic_cast<UnitHero*>(make(unitId, player, position, nullptr, CardType::Hero));
    EXPECT_NE(hero, nullptr);
    player->m_hero = hero;
    return hero;
  }

  static FixVector3 pt(float x, float z) { return FixVector3(Fix64(x), Fix64::Zero, Fix64(z)); }

  Troop* treasureTroop = nullptr;
  Player* neutral = nullptr;
  ViewLog log;
};

}  // namespace unittest
