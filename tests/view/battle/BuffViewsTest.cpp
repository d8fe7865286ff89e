// Buff views on a unit of a headless battle, drawn into a view scene on a
// fake clock: a skin shared by two buffs keeps one view until both have
// ended; a looping view outlives its buff by its closing part (end time
// minus loop time, from its loop events) and plays that part once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "battle/ports/BattleServices.h"
#include "combat/Buff.h"
#include "tests/combat/CombatTestSupport.h"
#include "view/anim/Flipbook.h"
#include "view/assets/Assets.h"
#include "view/assets/AsyncLoads.h"
#include "view/battle/buff/BuffController.h"
#include "view/battle/buff/BuffViews.h"
#include "view/link/SceneLink.h"
#include "view/render/ImageCodec.h"
#include "view/scene/Scene.h"

namespace {

namespace fs = std::filesystem;
using namespace HotFix_Common;
using view::NodeHandle;

// A bundle of two buff templates over one small sheet: "fx_loop" (a
// flipbook whose 0.8 s animation marks its loop start at 0.2 s and its
// loop end at 0.6 s) and "fx_plain" (the same without events).
fs::path WriteBundle() {
  const fs::path root = fs::temp_directory_path() / ("buffviews_" + std::to_string(::getpid()));
  fs::create_directories(root / "fx");
  view::Image sheet;
  sheet.width = 8;
  sheet.height = 1;
  sheet.rgba.assign(8 * 4, 255);
  EXPECT_TRUE(view::WritePng(sheet, root / "fx" / "sheet.png"));
  auto book = [](bool events) {
    return std::string(R"({"flipbook": 1, "sheet": "sheet.png", "columns": 8, "rows": 1, "frameWidth": 1,
      "frameHeight": 1, "fps": 10, "animations": {"animation": {"loop": true, "frames": [0,1,2,3,4,5,6,7])") +
           (events ? R"(, "events": [{"frame": 2, "int": 1}, {"frame": 6, "int": 2}])" : "") + "}}}";
  };
  std::ofstream(root / "fx" / "loop_book.json") << book(true);
  std::ofstream(root / "fx" / "plain_book.json") << book(false);
  auto templ = [](const char* name, const char* bookName) {
    return std::string(R"({"template": 1, "root": {"name": ")") + name +
           R"(", "components": [{"type": "Flipbook", "flipbook": ")" + bookName + R"(", "animation": "animation"}]}})";
  };
  std::ofstream(root / "fx" / "fx_loop.json") << templ("fx_loop", "loop_book");
  std::ofstream(root / "fx" / "fx_plain.json") << templ("fx_plain", "plain_book");
  return root;
}

class BuffViewsTest : public combattest::CombatBattle {
 protected:
  void SetUp() override {
    CombatBattle::SetUp();
    BattleServices::Current().buffViews = views;
  }
  void TearDown() override {
    link.Clear();
    CombatBattle::TearDown();
    fs::remove_all(root);
  }

  // A buff rule of `caster` whose hit skin is `skin` ("loop" as asked).
  SkillTargetData* skinned(BattleUnitObject* caster, const std::string& skin, bool loop) {
    const std::string cell = std::string(R"({"buff":{"skin":[")") + skin + "\"]" + (loop ? R"(,"loop":true)" : "") + "}}";
    return rule(caster, {{combattest::kCatalog, 2},
                         {combattest::kEffects, Json::parse("[[10,5]]")},
                         {4, cell},
                         {combattest::kOverlay, 1}});
  }
  // A unit with a view node and a buff controller on it.
  BattleUnitObject* shown() {
    BattleUnitObject* unit = make(unittest::kFootman, p2);
    node = link.NodeOf(unit->m_sceneObject);
    scene.Add<BuffController>(node, unit, nullptr);
    return unit;
  }
  void Frame(float seconds = 1.0f / 60) {
    loads.Update();
    link.Sync();
    scene.Update(seconds);
    scene.EndFrame();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Frame();
  }
  BuffController& controller() { return *scene.Get<BuffController>(node); }

  fs::path root = WriteBundle();
  view::Scene scene;
  view::TextureRegistry textures;
  view::Assets assets{root, textures};
  view::AsyncLoads loads{assets, scene};
  view::SceneLink link{scene, HotFix_Common::Scene::Current()};
  std::shared_ptr<view::battle::BuffViews> views = std::make_shared<view::battle::BuffViews>(
      view::battle::BuffViewContext{&scene, &loads, "fx", "fx", 0}, link);
  NodeHandle node;
};

TEST_F(BuffViewsTest, ASkinSharedByTwoBuffsKeepsOneViewUntilBothEnd) {
  BattleUnitObject* unit = shown();
  BattleUnitObject* a = make(unittest::kFootman, p1);
  BattleUnitObject* b = make(unittest::kFootman, p1);
  unit->addBuff(skinned(a, "fx_plain", false));
  unit->addBuff(skinned(b, "fx_plain", false));
  ASSERT_EQ(unit->m_listBuff.size(), 2u);
  Run(0.1f);
  ASSERT_EQ(controller().Views().size(), 1u) << "one view for the one skin";
  const auto view = controller().Views().front();
  EXPECT_EQ(view->UseCount(), 2);
  ASSERT_TRUE(scene.Alive(view->Object()));
  EXPECT_EQ(scene.Parent(view->Object()), node) << "under the unit's view";
  EXPECT_TRUE(view->Animation()) << "its template arrived with its flipbook";
  unit->m_listBuff[0]->Stop();
  Run(0.1f);
  EXPECT_EQ(view->UseCount(), 1);
  EXPECT_EQ(controller().Views().size(), 1u);
  EXPECT_TRUE(scene.Alive(view->Object())) << "the other buff still shows it";
  unit->m_listBuff[1]->Stop();
  Frame();
  EXPECT_TRUE(controller().Views().empty());
  EXPECT_FALSE(scene.Alive(view->Object())) << "a view that does not loop goes at once";
  view->UpdateView();  // what the battle still holds of it does nothing
  view->ChangeColor(view::Color::White());
}

TEST_F(BuffViewsTest, ALoopingViewOutlivesItsBuffByItsClosingPart) {
  BattleUnitObject* unit = shown();
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  unit->addBuff(skinned(caster, "fx_loop", true));
  Run(1.0f);  // a whole pass: both loop events seen
  ASSERT_EQ(controller().Views().size(), 1u);
  const auto view = controller().Views().front();
  EXPECT_NEAR(view->LoopTime(), 0.6f, 1e-4f);
  EXPECT_NEAR(view->EndTime(), 0.8f, 1e-4f);
  unit->m_listBuff[0]->Stop();
  Frame();
  EXPECT_TRUE(controller().Views().empty());
  ASSERT_TRUE(scene.Alive(view->Object())) << "the closing part plays first";
  auto* book = scene.Get<view::Flipbook>(view->Animation());
  ASSERT_NE(book, nullptr);
  ASSERT_NE(book->Current(0), nullptr);
  EXPECT_FALSE(book->Current(0)->loop);
  EXPECT_NEAR(book->Current(0)->animationStart, 0.6f, 1e-4f);
  Run(0.15f);
  EXPECT_TRUE(scene.Alive(view->Object()));
  Run(0.1f);
  EXPECT_FALSE(scene.Alive(view->Object())) << "gone 0.2 s (end time - loop time) after its buff";
}

TEST_F(BuffViewsTest, AUnitWhoseObjectGoesTakesItsViewsAndLateLoadsFindNothing) {
  BattleUnitObject* unit = shown();
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  unit->addBuff(skinned(caster, "fx_loop", true));
  Frame();  // the view is made; its template is still on its way
  ASSERT_EQ(controller().Views().size(), 1u);
  const auto view = controller().Views().front();
  HotFix_Common::Scene::Current().Destroy(unit->m_sceneObject);
  Run(0.2f);
  EXPECT_FALSE(scene.Alive(node));
  EXPECT_FALSE(scene.Alive(view->Object()));
  unit->m_listBuff[0]->Stop();  // the battle lets go of a view that went
  EXPECT_EQ(view->UseCount(), 0);
}

}  // namespace
