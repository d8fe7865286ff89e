// The end of a battle on the base map: the result list, the score, the
// hand-over to the frame exchange, a fallen side, and leaving.

#include <memory>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/FloatingTexts.h"
#include "battle/ports/UnitController.h"

namespace maptest {
namespace {

class RecordingTips : public FloatTextUtils {
 public:
  void ShowImageTips(const std::string& path) override { shown.push_back(path); }
  std::vector<std::string> shown;
};

class SlowedView : public UnitController {
 public:
  explicit SlowedView(bool loaded) : m_loaded(loaded) {}
  void SetTimeScale(float scale) override { timeScale = scale; }
  bool CheckViewAnimationIsNull() const override { return !m_loaded; }
  float timeScale = 1.0f;

 private:
  bool m_loaded;
};

class End : public MapState {
 protected:
  void SetUp() override {
    MapState::SetUp();
    tips = std::make_shared<RecordingTips>();
    BattleServices services = BattleServices::Headless();
    services.floatTexts = tips;
    BattleServices::Install(services);
  }
  // Troop 1: a player and its team-mate; troop 2: one player; then the
  // treasure side. A crystal player joins troop 3 (a side without a hero,
  // which therefore never counts as all dead).
  MapObject& start() {
    MapObject& map = makeMap();
    map.Init();
    Troop* t1 = addTroop(1);
    a = addPlayer(t1, 1001);
    mate = addPlayer(t1, 1002);
    b = addPlayer(addTroop(2), 2001);
    crystal = addPlayer<PlayerCrystal>(addTroop(3), PlayerCrystal::ID);
    a->m_raceType = RaceType::Human;
    mate->m_raceType = RaceType::Orc;
    b->m_raceType = RaceType::Demon;
    map.OnBattleInited();
    heroA = addHero(a, At(-5, 0));
    heroMate = addHero(mate, At(-6, 0));
    heroB = addHero(b, At(5, 0));
    return map;
  }
  struct Entry {
    int playerId, race, win;
    bool operator==(const Entry&) const = default;
  };
  static std::vector<Entry> entries(const MapObject::Scores& scores) {
    std::vector<Entry> out;
    for (const auto& s : scores) out.push_back({s.playerid(), s.race(), s.win()});
    return out;
  }

  std::shared_ptr<RecordingTips> tips;
  Player* a = nullptr;
  Player* mate = nullptr;
  Player* crystal = nullptr;
  Player* b = nullptr;
  UnitHero* heroA = nullptr;
  UnitHero* heroMate = nullptr;
  UnitHero* heroB = nullptr;
};

TEST_F(End, TheResultNamesEveryPlayerButTheCrystalAndTreasureSides) {
  MapObject& map = start();
  const int human = static_cast<int>(RaceType::Human);
  const int orc = static_cast<int>(RaceType::Orc);
  const int demon = static_cast<int>(RaceType::Demon);
  // Neither side is all dead: both win, except who gave up or left.
  mate->m_bExit = true;
  EXPECT_EQ(entries(map.GetResult(-1)), (std::vector<Entry>{{1001, human, 1}, {1002, orc, 0}, {2001, demon, 1}}));
  // A given value is every side's value.
  EXPECT_EQ(entries(map.GetResult(0)), (std::vector<Entry>{{1001, human, 0}, {1002, orc, 0}, {2001, demon, 0}}));
  EXPECT_EQ(entries(map.GetResult(1)), (std::vector<Entry>{{1001, human, 1}, {1002, orc, 0}, {2001, demon, 1}}));
  mate->m_bExit = false;

  // A side is dead when every player's hero is; then both can be.
  heroB->m_bKilled = true;
  heroA->m_bKilled = true;
  EXPECT_EQ(entries(map.GetResult(-1)), (std::vector<Entry>{{1001, human, 1}, {1002, orc, 1}, {2001, demon, 0}}));
  heroMate->m_bKilled = true;
  EXPECT_EQ(entries(map.GetResult(-1)), (std::vector<Entry>{{1001, human, 0}, {1002, orc, 0}, {2001, demon, 0}}));
  heroB->m_bKilled = false;
  EXPECT_EQ(entries(map.GetResult(-1)), (std::vector<Entry>{{1001, human, 0}, {1002, orc, 0}, {2001, demon, 1}}));
  for (const auto& s : map.GetResult(-1)) {
    EXPECT_EQ(s.killtimes(), 0) << "the base map sets nothing else";
    EXPECT_EQ(s.score(), 0);
    EXPECT_EQ(s.mvp(), 0);
  }
}

TEST_F(End, TheScoreCountsCardsLeftAndLivingHeroes) {
  MapObject& map = start();
  // 3 in hand and 2 in the deck, 1 in hand, none, and the crystal player's
  // and treasure player's cards, which do not count.
  for (int i = 0; i < 3; ++i) a->addCardToDecks(101, 1, 0, 1, true);
  for (int i = 0; i < 2; ++i) a->addCardToDecks(102, 1, 0, 1, false);
  mate->addCardToDecks(201, 1, 0, 1, true);
  crystal->addCardToDecks(101, 1, 0, 1, true);
  map.TreasurePlayer()->addCardToDecks(101, 1, 0, 1, false);
  heroA->m_fixHp = Fix64(9500) + Fix64(0.75f);  // the whole part counts
  heroMate->m_fixHp = Fix64(120);
  heroB->m_fixHp = Fix64(777);
  heroB->m_bKilled = true;  // a fallen hero adds nothing
  EXPECT_EQ(map.GetScore(), 6 * 200 + 9500 + 120);

  // The whole part is taken through a float, as every client takes it: below
  // 4096 it is exact, above it the float has already rounded the low bits.
  heroA->m_fixHp = Fix64::FromRaw(9500LL * 4096 - 1);
  heroMate->m_fixHp = Fix64::FromRaw(120LL * 4096 - 1);
  EXPECT_EQ(map.GetScore(), 6 * 200 + 9500 + 119);
}

TEST_F(End, AFallenSideEndsTheBattleWithTheResultAndScore) {
  MapObject& map = start();
  Scene& scene = Scene::Current();
  const SceneObjectHandle lines = scene.Create("die_lines", scene.Create("Canvas"));
  scene.SetActive(lines, false);

  heroMate->m_bKilled = true;
  map.OnHeroDie(heroMate);
  EXPECT_FALSE(GameData::g_bBattleEnd) << "a team-mate still stands";
  EXPECT_FALSE(exchange->GameResult());
  EXPECT_FALSE(scene.IsActive(lines));

  heroB->m_fixv3LogicPosition = At(7, 2);
  heroB->m_bKilled = true;
  map.OnHeroDie(heroB);
  EXPECT_TRUE(GameData::g_bBattleEnd);
  const auto& result = exchange->GameResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->playerid(), 1001);
  EXPECT_EQ(result->score(), map.GetScore());
  EXPECT_EQ(exchange->Score(), map.GetScore());
  ASSERT_EQ(result->scores_size(), 3);
  EXPECT_EQ(result->scores(0).win(), 1);
  EXPECT_EQ(result->scores(1).win(), 1);
  EXPECT_EQ(result->scores(2).win(), 0);
  EXPECT_EQ(exchange->EndStep(), 2) << "no match: the end goes straight to the result";
  EXPECT_TRUE(exchange->ShowResult());
  EXPECT_TRUE(scene.IsActive(lines));
  ASSERT_NE(scene.GetComponent(lines, "Animator"), nullptr);
  EXPECT_EQ((*scene.GetComponent(lines, "Animator"))["speed"], 0.3);
  EXPECT_TRUE(tips->shown.empty()) << "no surrender";
}

TEST_F(End, TheEndSlowsTheLoadedViews) {
  MapObject& map = start();
  auto loadedView = std::make_unique<SlowedView>(true);
  auto loadingView = std::make_unique<SlowedView>(false);
  const SlowedView* loaded = loadedView.get();
  const SlowedView* loading = loadingView.get();
  heroA->m_viewController = std::move(loadedView);
  heroB->m_viewController = std::move(loadingView);
  map.GameToEnd(1, false);
  EXPECT_EQ(loaded->timeScale, 0.2f);
  EXPECT_EQ(loading->timeScale, 1.0f) << "a view still loading has no animation to slow";
}

TEST_F(End, ASurrenderShowsItsTipToTheOthers) {
  MapObject& map = makeMap();
  map.Init();
  Player* local = addPlayer<PlayerLocal>(addTroop(1), 1001);
  addPlayer(addTroop(2), 2001);
  map.OnBattleInited();
  ASSERT_TRUE(local->IsLocal());

  map.GameToEnd(-1, true);
  EXPECT_EQ(tips->shown, std::vector<std::string>{"bt_surrender_1"});
  local->m_bSurrender = true;
  map.GameToEnd(-1, true);
  EXPECT_EQ(tips->shown.size(), 1u) << "not to the player who gave up";
  GameData::g_bRplayMode = true;
  map.GameToEnd(-1, true);
  EXPECT_EQ(tips->shown.back(), "bt_surrender_2");
}

TEST_F(End, LeavingHandsTheResultWithoutAScore) {
  MapObject& map = start();
  a->m_bExit = true;
  map.GameToExit();
  const auto& result = exchange->GameResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->score(), 0);
  EXPECT_TRUE(result->playerdata().empty());
  ASSERT_EQ(result->scores_size(), 3);
  EXPECT_EQ(result->scores(0).win(), 0);
  EXPECT_EQ(result->scores(2).win(), 1);
  EXPECT_FALSE(GameData::g_bBattleEnd) << "leaving is not the end of the others' battle";
}

}  // namespace
}  // namespace maptest
