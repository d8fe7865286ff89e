// Buff views on the unit views of a running battle on the Null platform:
// a buff given to a unit shows its view on the unit's node, and what its
// skin does to the unit's own view (the visual hidden with the hit point
// and bars moved, or the whole unit gone) holds while the buff lasts, also
// against the per-frame show, and is undone when the buff runs out; a unit
// that dies takes its buff views with it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameData.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Buff.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/buff/BuffController.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/world/BattleWorld.h"

namespace {

using namespace battleview_test;
using HotFix_Common::BattleUnitObject;
using HotFix_Common::BuffController;
using HotFix_Common::CardType;
using HotFix_Common::GameData;
using view::battle::UnitController;

constexpr float kSkinY = 1.75f;  // the skins' "size" y, in world units

struct BuffedBattle : ::testing::Test {
  void SetUp() override {
    h.Open(RoomLaunch("3v3"));
    ASSERT_TRUE(h.PlayUntilPlaying());
    ASSERT_TRUE(h.FramesUntil([&] { return GameData::g_uGameLogicFrame >= 120; }));
  }

  view::Scene& scene() { return h.stage.GetScene(); }
  // A live unit of `kind` whose visual, hit point and bars are there and
  // that shows (not under fog).
  UnitController* Shown(CardType kind) {
    for (UnitController* view : h.Mediator().World().Units().Units()) {
      const BattleUnitObject* unit = view->Unit();
      if (unit && unit->m_type == kind && !unit->m_bKilled && unit->m_bInBattle && !view->CheckViewAnimationIsNull() &&
          scene().Alive(view->HitPointNode()) && scene().Alive(view->BarCanvas()) && !view->FogHidden() &&
          scene().ActiveSelf(view->Frame()))
        return view;
    }
    return nullptr;
  }
  // A buff rule whose hit-skin cell is `skin`, lasting `seconds` (0: until
  // stopped), cast by the first unit with a skill.
  HotFix_Common::SkillTargetData* Rule(const nlohmann::json& skin, float seconds) {
    HotFix_Common::SkillData* skill = nullptr;
    for (UnitController* view : h.Mediator().World().Units().Units())
      if (view->Unit() && !view->Unit()->m_listSkills.empty()) {
        skill = view->Unit()->m_listSkills.front().get();
        break;
      }
    EXPECT_NE(skill, nullptr);
    nlohmann::json r = nlohmann::json::parse(R"([2,2,0,0,"",[],[],0,0,"",1,0,0,0,0,0,0,1,0,0,1,0,9901,0,0,0,"null"])");
    r[4] = nlohmann::json{{"buff", skin}}.dump();
    r[18] = seconds;
    rows.push_back(std::make_unique<HotFix_Common::SkillTargetBase>(990, r.dump()));
    rules.push_back(std::make_unique<HotFix_Common::SkillTargetData>(skill, rows.back().get(), nullptr));
    return rules.back().get();
  }
  static nlohmann::json Skin(const char* name, const char* does) {
    const double ratio = GameData::g_nDistanceRatio;
    return {{"skin", {name}}, {does, true}, {"size", {kSkinY * ratio, 2 * ratio, ratio}}};
  }
  const BuffController* Buffs(const UnitController& view) { return scene().Get<BuffController>(view.UnitNode()); }
  bool ShowsOneView(const UnitController& view) {
    const BuffController* buffs = Buffs(view);
    return buffs && buffs->Views().size() == 1 && scene().ActiveInHierarchy(buffs->Views().front()->Object());
  }
  float HitPointY(const UnitController& view) { return scene().LocalPosition(view.HitPointNode()).y; }
  float BarsY(const UnitController& view) { return scene().LocalPosition(view.BarCanvas()).y; }
  view::NodeHandle Visual(const UnitController& view) {
    return scene().Alive(view.Skeleton()) ? view.Skeleton() : view.ObjectVisual();
  }

  // Declared before the harness: the battle's buffs read them until it closes.
  std::vector<std::unique_ptr<HotFix_Common::SkillTargetBase>> rows;
  std::vector<std::unique_ptr<HotFix_Common::SkillTargetData>> rules;
  ScreenHarness h;
};

TEST_F(BuffedBattle, ASkinsEffectOnTheUnitsViewLastsAsLongAsItsBuff) {
  struct Case {
    const char* skin;
    const char* does;
  };
  for (const Case c : {Case{"fx_vanish", "hide"}, Case{"fx_stealth", "disappear"}}) {
    SCOPED_TRACE(c.skin);
    UnitController* view = Shown(CardType::Hero);
    ASSERT_NE(view, nullptr);
    BattleUnitObject* unit = view->Unit();
    const float hitY = HitPointY(*view), barsY = BarsY(*view);
    unit->addBuff(Rule(Skin(c.skin, c.does), 1.0f));
    ASSERT_TRUE(h.FramesUntil([&] { return Buffs(*view) && !Buffs(*view)->Views().empty(); }, 120));
    ASSERT_EQ(Buffs(*view)->Views().size(), 1u);
    const view::NodeHandle object = Buffs(*view)->Views().front()->Object();
    const bool hides = std::string(c.does) == "hide";
    for (int i = 0; i < 10; ++i) h.Frame();  // every frame shows the unit again unless something holds it
    ASSERT_TRUE(scene().Alive(object));
    if (hides) {
      EXPECT_TRUE(scene().ActiveInHierarchy(object)) << "the view stands in for the unit's visual";
      EXPECT_FALSE(scene().ActiveSelf(Visual(*view))) << "the unit's own visual is hidden";
      EXPECT_TRUE(view->IsUnitInRender()) << "a hidden visual still counts as shown";
      EXPECT_NEAR(HitPointY(*view), kSkinY, 1e-3f) << "the hit point stands at the skin's height";
      EXPECT_GT(std::abs(BarsY(*view) - barsY), 1e-3f) << "the bars moved by the view's offset";
      EXPECT_TRUE(scene().ActiveSelf(view->Frame()));
    } else {
      EXPECT_FALSE(scene().ActiveSelf(view->Frame())) << "the unit stays gone while its buff lasts";
      EXPECT_TRUE(view->BuffHidden());
    }
    // The buff runs out in the simulation: its view goes and the unit's view is itself again.
    ASSERT_TRUE(h.FramesUntil([&] { return Buffs(*view)->Views().empty(); }, 2000));
    h.Frame();
    EXPECT_FALSE(scene().Alive(object));
    EXPECT_TRUE(scene().ActiveSelf(view->Frame()));
    EXPECT_TRUE(scene().ActiveSelf(Visual(*view)));
    EXPECT_FALSE(view->BuffHidden());
    EXPECT_NEAR(HitPointY(*view), hitY, 1e-3f);
    EXPECT_NEAR(BarsY(*view), barsY, 1e-3f);
  }
}

TEST_F(BuffedBattle, AUnitThatDiesTakesItsBuffViewsWithIt) {
  ASSERT_TRUE(h.FramesUntil([&] { return Shown(CardType::Soldier) != nullptr; }, 5000)) << "a soldier in battle";
  UnitController* view = Shown(CardType::Soldier);
  BattleUnitObject* unit = view->Unit();
  unit->addBuff(Rule(Skin("fx_vanish", "hide"), 0));  // until it is stopped
  ASSERT_TRUE(h.FramesUntil([&] { return Buffs(*view) && !Buffs(*view)->Views().empty(); }, 120));
  const view::NodeHandle object = Buffs(*view)->Views().front()->Object();
  const view::NodeHandle node = view->UnitNode();
  HotFix_Common::Buff* buff = unit->m_listBuff.back();
  unit->DoDecHp(unit->m_fixHp + HotFix_Common::Fix64::One, nullptr, "");
  ASSERT_TRUE(h.FramesUntil([&] { return !scene().Alive(node); }, 2000)) << "the dead unit's object goes";
  EXPECT_FALSE(scene().Alive(object)) << "its buff view went with it";
  EXPECT_TRUE(buff->isEnd());
  EXPECT_TRUE(buff->View().empty()) << "the battle holds nothing of the view";
}

}  // namespace
