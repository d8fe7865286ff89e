// Each panel's text from a battle state built with the simulation's own
// fixtures (a computer on side 1, a human on side 2, their cards, counter
// entries, a relation card, units), the Chinese labels included; nothing
// before the sides exist; the log holds only the chosen player's trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AICardRelationData.h"
#include "ai/states/AIStateMoveTo.h"
#include "app/debug/AIDebugLog.h"
#include "app/debug/AgainstListPanel.h"
#include "app/debug/BattleDebugMessage.h"
#include "app/debug/CardListPanel.h"
#include "app/debug/ComputerPanels.h"
#include "app/debug/DebugFormat.h"
#include "app/debug/PlayerGizmosPanel.h"
#include "app/debug/UnitListPanel.h"
#include "app/debug/UnitPanels.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/ports/UnitController.h"
#include "tests/ai/AICardTestSupport.h"
#include "tests/app/debug/PanelTexts.h"
#include "view/ui/Slider.h"

namespace {

using namespace aitest;
using app::PanelLine;
namespace colour = app::debugcolour;

std::vector<std::string> Texts(const app::DebugPanel& p) { return p.Texts(); }

// The computer (2001) and the human (1001) with cards in hand and deck, a
// counter entry on each of two human cards, a pending relation card, units
// on both sides and the clocks of the forced treasure walk.
class PanelState : public CardBattle {
 protected:
  // The base fixture runs first, so the values written here are the ones the tests see. They are
  // globals that outlive a single test, which is why each is given a fixed value again before
  // every run.
  void SetUp() override {
    CardBattle::SetUp();
    GameData::g_nMaxCards = 5;
    GameData::g_nPlaceCardSpace = 10;
    GameData::g_nMaxAgainstLiveTimeToPickBox = 20;
    GameData::g_nMaxTreasureLiveTimeToPickBox = 30;
    GameData::g_nPickPurifyBotThreshold = Fix64(30);
    // Frame 450 is read as 30 seconds of battle, 15 frames to the second, and the ages expected in
    // the tests are counted back from it. Changing it shifts the clock texts.
    GameData::g_uGameLogicFrame = 450;
    GameData::g_bBattleEnd = false;
    HotFix_Common::PlayerGizmos::DebugPlayer = 0;
    app::AIDebugLog::Clear();
  }
  void TearDown() override {
    HotFix_Common::PlayerGizmos::DebugPlayer = 0;
    CardBattle::TearDown();
  }

  // Not part of SetUp, because some tests need the fixture without cards or units. The cards come
  // first, since the units, counter entries and relation made afterwards are linked to them.
  void build() {
    const auto computerHand = hand(computer, {201, 202});
    const auto computerDeck = deck(computer, {203});
    const auto humanHand = hand(human, {101, 102});
    // The computer's counter card 201 is on the field; the human's 101 too.
    grunt = make(201, computer, at(2, 0));
    grunt->m_viewController = std::make_unique<HotFix_Common::UnitController>();
    grunt->m_fixHp = Fix64(250);
    computerHand[0]->battleUnitObject = grunt;
    footman = make(101, human, at(10, 0));
    footman->m_fixActuallyDuration = Fix64(25);
    footman->m_AgainstUnitInPlayer = grunt;
    humanHand[0]->battleUnitObject = footman;
    // Its counter entry, pinned first; the second one, without a unit, pinned last.
    first = GameData::Arena().make<AIAgainstCard>(humanHand[0], computerHand[0], 2, 2, AIPlaceType::AIPlace);
    first->setUnit(footman);
    // The sign of the pin picks the arrow in front of the row: 1 gives "↑" and -1 gives "↓".
    first->m_bFixOnTop = 1;
    // The numbers 7 and 99 come out as digits and in the opposite order, ",99,7", while the 2 and
    // 2 of the first entry come out as the names Max_Enemy and Attack_Distance. The two entries
    // together cover both ways of printing.
    second = GameData::Arena().make<AIAgainstCard>(humanHand[1], computerDeck[0], 7, 99,
                                                   AIPlaceType::MovePlaceOrClearCard);
    second->m_bFixOnTop = -1;
    human->m_listPlacedCardsToAgainst = {first, second};
    computer->m_lockedAgainstCard = first;
    // The relation partner of the grunt: the spear thrower in hand.
    relation = GameData::Arena().make<AICardRelationData>(computerHand[0], grunt, computerHand[1], 1, 1);
    // The against-list panel takes its top row from this pointer: when a test sets it to null,
    // that row turns to "-" although the card keeps its own link.
    computer->m_aICardRelationData = relation;
    computerHand[1]->m_cardRelationData = relation;
    // A human crossbowman whose answer died 12 s after it came into vision,
    // and a unit picked from a box 12.5 s ago.
    BattleUnitObject* crossbow = make(102, human, at(12, 0));
    BattleUnitObject* deadAnswer = make(201, computer, at(14, 0));
    deadAnswer->m_bKilled = true;
    crossbow->m_AgainstUnitInPlayer = deadAnswer;
    // Vision began at 18 s and the clock stands at 30 s, so the counter clock reads 12.00s.
    crossbow->m_fixTargetInVisionLogicTime = Fix64(18);
    BattleUnitObject* boxed = make(203, human, at(16, 0));
    boxed->m_fixActuallyDuration = Fix64(12.5);
    human->m_listPickFromBox = {boxed};
    // The last card was placed at 27.75 s, so 30 - 27.75 gives the 2.25s that both the card-space
    // panel and the treasure panel show.
    computer->LastPlaceCardStamp = Fix64(27.75);
    // These 5 seconds are added to each of the three limits from SetUp in the treasure panel's
    // text, so 10, 20 and 30 become 15, 25 and 35.
    machine->m_fixForceToPickTreasureTime = Fix64(5);
  }

  // The pointers stay null in a test that does not call build().
  BattleUnitObject* grunt = nullptr;
  BattleUnitObject* footman = nullptr;
  AIAgainstCard* first = nullptr;
  AIAgainstCard* second = nullptr;
  AICardRelationData* relation = nullptr;
};

TEST_F(PanelState, EachPanelShowsItsTextFromTheBattleState) {
  build();
  // Declared ahead of the panels, so it is destroyed after the state panel that was given it, and
  // it already exists when the test sets a state further down.
  app::ComputerStateWatch watch;
  paneltest::Panels panels;
  auto* state = panels.add<app::DebugAIStateManager>(watch);
  auto* detail = panels.add<app::DebugAgainstCardDetail>();
  auto* hero = panels.add<app::DebugHeroStatus>();
  auto* space = panels.add<app::DebugPlaceCardSpace>();
  auto* force = panels.add<app::DebugForcePickTreasureTimes>();
  auto* against = panels.add<app::DebugAgainstList>();
  auto* units = panels.add<app::DebugPlayerListUnits>();
  auto* message = panels.add<app::BattleDebugMessage>();
  panels.frame();

  EXPECT_EQ(Texts(*state), std::vector<std::string>{"当前AI行为空"});
  EXPECT_EQ(Texts(*detail), (std::vector<std::string>{"card: Footman", "unit: Footman"}));
  // The number in brackets is the threshold set in SetUp; the one before it is the current value,
  // still 0 here.
  EXPECT_EQ(Texts(*hero), std::vector<std::string>{"伤害加深: 0(30)"});
  EXPECT_EQ(Texts(*space), std::vector<std::string>{"2.25s"});
  // Each line after the first reads limit -> elapsed. No card placed: 10 + 5 = 15 against 30 -
  // 27.75 = 2.25. Counter card: 20 + 5 = 25 against 30 - 18 = 12. Box: 30 + 5 = 35 against the
  // boxed unit's age of 12.5.
  EXPECT_EQ(Texts(*force), (std::vector<std::string>{" 当前：30.00s", " 未放卡：15.00s -> 2.25s",
                                                     " 应对卡：25.00s -> 12.00s", " 宝箱：35.00s -> 12.50s"}));
  for (const PanelLine& line : force->Lines()) EXPECT_EQ(line.colour, colour::kBlue) << "armed";

  const std::vector<PanelLine> rows = against->Lines();
  // The panel has a fixed number of rows: the relation on top, then the counter entries in list
  // order, then "-" as filler. With one relation and two entries, rows 3 to 9 are filler.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], (PanelLine{"Grunt<-Spear Thrower[250]", colour::kRed}));
  EXPECT_EQ(rows[1], (PanelLine{"↑Footman<-GruntAIPlace,Max_Enemy,Attack_Distance", colour::kBlack}));
  EXPECT_EQ(rows[2], (PanelLine{"↓Crossbowman<-Wolf RiderMovePlaceOrClearCard,99,7", colour::kBlack}));
  for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i].text, "-") << i;

  const std::vector<PanelLine> listed = units->Lines();
  ASSERT_EQ(listed.size(), 15u);
  // The hero comes from the base fixture, so its name and hit points are read from it instead of
  // being written out; only the age of 0.00s is fixed.
  const std::string heroRow = humanHero->m_unitBase->m_unitName + "[" + humanHero->m_fixHp.ToString() + "][0.00s]";
  EXPECT_EQ(listed[0], (PanelLine{heroRow, colour::kBlack})) << "no answer";
  // The 25.00s is the age build() gave the footman, and the name after the arrow is the unit held
  // in m_AgainstUnitInPlayer. The hero above has no such unit, so its row ends after the age and
  // stays black.
  EXPECT_EQ(listed[1], (PanelLine{"Footman[" + footman->m_fixHp.ToString() + "][25.00s]<-Grunt", colour::kRed}))
      << "alive past the counter card's time";
  EXPECT_EQ(listed[2].colour, colour::kBlue) << "young";
  EXPECT_EQ(listed[14].text, "-");

  EXPECT_EQ(Texts(*message), (std::vector<std::string>{"UdpCurrentFrame: -1", "GameLogicFrame: 450", "UdpStep: 0",
                                                       "UdpGameResult: ", "UdpShowResultWindow: False",
                                                       "UdpReconnectTime: 0", "GameEnd: False"}));

  // The walk disarmed: every clock in red. The computer's first state: its text.
  machine->m_bCanForceToPickTreasure = false;
  // Flips only the last line of the message panel. SetUp puts the flag back to false for the next
  // test of this fixture.
  GameData::g_bBattleEnd = true;
  auto* move = GameData::Arena().make<AIStateMoveTo>(computer, at(3, 4));
  machine->SetCurrentAiState(move);
  panels.frame();
  for (const PanelLine& line : force->Lines()) EXPECT_EQ(line.colour, colour::kRed);
  EXPECT_EQ(Texts(*message).back(), "GameEnd: True");
  ASSERT_EQ(Texts(*state).size(), 1u);
  EXPECT_EQ(Texts(*state)[0], move->ToString());
  // rfind with start position 0 can match only at the beginning, so this is a starts-with check;
  // it ties the text to the state's class name as well as to ToString().
  EXPECT_EQ(Texts(*state)[0].rfind("AIStateMoveTo, m_lockPosition: ", 0), 0u);
  machine->ClearCurrentAiState();
  computer->m_lockedAgainstCard = nullptr;
  computer->m_aICardRelationData = nullptr;
  // The panels take up the cleared pointers on this step; a missing locked card or relation has to
  // give dashes, not a stale name.
  panels.frame();
  EXPECT_EQ(Texts(*state), std::vector<std::string>{"当前AI行为空"});
  EXPECT_EQ(Texts(*detail), (std::vector<std::string>{"card: -", "unit: -"}));
  EXPECT_EQ(against->Lines()[0].text, "-");
}

TEST_F(PanelState, TheCardListShowsBothSidesAndJoinsEachCounterCardToTheCardItAnswers) {
  build();
  paneltest::Panels panels;
  auto* cards = panels.add<app::DebugCardList>();
  panels.frame();
  const std::vector<PanelLine> rows = cards->Lines();
  // The computer's side fills rows 0 to 29 and the human's rows 30 to 59. Within a side the hand
  // has the first g_nMaxCards rows, 5 here, and the deck starts after them.
  ASSERT_EQ(rows.size(), 60u) << "30 rows a side";
  struct Row {
    std::size_t index;
    PanelLine line;
  };
  // Wolf Rider, the computer's only deck card, therefore lands on row 5 while rows 2 and 6 are
  // blank. The human's hand starts at row 30, and row 35 is blank because that player has no deck.
  for (const Row& r : {Row{0, {"Grunt(20)[Footman]inited", colour::kBlack}}, Row{1, {"Spear Thrower(20)", colour::kRed}},
                       Row{2, {"", colour::kBlack}}, Row{5, {"Wolf Rider(0)", colour::kBlack}},
                       Row{6, {"", colour::kBlack}}, Row{30, {"Footman(20)[Grunt]", colour::kBlack}},
                       Row{31, {"Crossbowman(20)", colour::kBlack}}, Row{35, {"", colour::kBlack}}})
    EXPECT_EQ(rows[r.index], r.line) << "row " << r.index;
  // Both numbers count rows within their own side, computer first. The first entry joins hand card
  // 0 to hand card 0; the second joins the computer's deck card at row 5 to the human's hand card
  // 1, which is row 31 in the full list.
  EXPECT_EQ(cards->CardLines(), (std::vector<app::DebugCardLine>{{0, 0}, {5, 1}}));
  // The counter card's unit dies: the human card no longer names it.
  grunt->m_bKilled = true;
  panels.frame();
  EXPECT_EQ(cards->Lines()[30].text, "Footman(20)");
}

TEST_F(PanelState, TheToolsOnTheHeroShowTheHandAndEnergyAndMoveTheHitPoint) {
  build();
  computer->setEnergy(7);
  paneltest::Panels panels;
  const view::NodeHandle toolsNode = panels.scene.Create("tools");
  // Added straight to the scene, so it is not collected in panels.all.
  auto* inHand = panels.scene.Add<app::DebugPlayerCardsInHand>(toolsNode);
  const view::NodeHandle unitView = panels.scene.Create("View");
  const view::NodeHandle hitPoint = panels.scene.Create("HitPoint", unitView);
  const view::NodeHandle sliderNode = panels.scene.Create("slider");
  auto* slider = panels.scene.Add<view::Slider>(sliderNode);
  // The range is widened before SetUnit, because SetUnit moves the slider to the unit's m_unitY.
  slider->maxValue = 10;
  auto* hit = panels.scene.Add<app::DebugHitPoint>(panels.scene.Create("hit"));
  hit->slider = slider;
  hit->hitPoint = hitPoint;
  hit->SetUnit(hero);
  EXPECT_FLOAT_EQ(slider->Value(), static_cast<float>(hero->m_unitBase->m_unitY));
  slider->SetValue(1.5f);
  panels.frame();
  // The second frame is deliberate: a tool that made its sphere on each update would have two
  // children under the hit point by now, and the count below would fail.
  panels.frame();
  EXPECT_EQ(inHand->ShownSpheres(), 2) << "two cards in hand";
  EXPECT_EQ(inHand->EnergyText(), "7");
  // There is a node for each of the 5 possible hand cards, named by index, and only the first two
  // are active. The nodes of empty slots exist but are switched off.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(panels.scene.ActiveSelf(panels.scene.Find(toolsNode, "[Runtime]card-" + std::to_string(i))), i < 2) << i;
  EXPECT_FLOAT_EQ(panels.scene.LocalPosition(hitPoint).y, 1.5f);
  ASSERT_EQ(panels.scene.Children(hitPoint).size(), 1u) << "one sphere, made once";
  EXPECT_EQ(panels.scene.LocalPosition(panels.scene.Children(hitPoint)[0]), (view::Vec3{0, 0, -0.5f}));
  const float scale = hero->m_unitBase->m_unitScale;
  // The bracket holds the height times 75 divided by the unit's scale: a scale of 75 would give
  // "1.50(1.50)". A scale of zero or less gives "-" in place of a division.
  EXPECT_EQ(hit->Shown(), "1.50(" + (scale > 0 ? app::debugtext::Fixed2(1.5 * 75 / scale) : std::string("-")) + ")");
}

// Before the battle has its sides the panels wait: nothing shown, nothing
// failed; the frame exchange's panel needs no computer, the others do.
TEST_F(PanelState, BeforeTheSidesExistThePanelsShowNothing) {
  // Kept because every case replaces the global manager; each pass of the loop puts it back before
  // its last check.
  HotFix_Common::TroopManager* troops = GameData::g_troopManager;
  app::ComputerStateWatch watch;
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool exchangeShown;
  };
  for (const Case& c : {Case{"no troop manager", [&] { GameData::g_troopManager = nullptr; }, false},
                        Case{"one side", [&] {
                               GameData::g_troopManager = GameData::Arena().make<HotFix_Common::TroopManager>();
                               GameData::g_troopManager->addTroop(GameData::Arena().make<Troop>(1));
                             }, false},
                        Case{"two sides without a computer", [&] {
                               // Two sides are enough for the frame exchange's panel, so this is
                               // the one case where it has lines while the others, which look for
                               // a computer, stay empty.
                               auto* m = GameData::Arena().make<HotFix_Common::TroopManager>();
                               m->addTroop(enemies);
                               m->addTroop(GameData::Arena().make<Troop>(3));
                               GameData::g_troopManager = m;
                             }, true}}) {
    c.arrange();
    // Built after the case is arranged and afresh for each case, so the first frame these panels
    // see is one without a usable battle.
    paneltest::Panels panels;
    panels.add<app::DebugAIStateManager>(watch);
    panels.add<app::DebugAgainstCardDetail>();
    panels.add<app::DebugHeroStatus>();
    panels.add<app::DebugPlaceCardSpace>();
    panels.add<app::DebugForcePickTreasureTimes>();
    panels.add<app::DebugAgainstList>();
    panels.add<app::DebugCardList>();
    panels.add<app::DebugPlayerListUnits>();
    auto* message = panels.add<app::BattleDebugMessage>();
    auto* inHand = panels.scene.Add<app::DebugPlayerCardsInHand>(panels.scene.Create("tools"));
    panels.frame();
    for (const app::DebugPanel* p : panels.all)
      if (p != message) {
        EXPECT_TRUE(p->Lines().empty()) << c.what << ": " << p->PanelName();
      }
    EXPECT_EQ(message->Lines().empty(), !c.exchangeShown) << c.what;
    EXPECT_EQ(inHand->ShownSpheres(), 0) << c.what;
    // Then the battle's sides come: the panels find the computer.
    GameData::g_troopManager = troops;
    // The same panels are stepped again, not rebuilt: having found no computer on the first frame
    // must not stop them from finding it later.
    panels.frame();
    // Index 0 is the state panel because it was added first; adding another panel before it would
    // break this check.
    EXPECT_EQ(panels.all[0]->Texts(), std::vector<std::string>{"当前AI行为空"}) << c.what;
  }
}

// Only the player the developer picked has its trace logged: the log panel
// and the player's own trace lines; with nobody picked, nobody's.
TEST_F(PanelState, OnlyThePickedPlayersTraceIsLogged) {
  std::vector<std::string> traced;
  HotFix_Common::LogTools::SetVerbose(true);
  // The sink holds a reference to the local vector and copies each line into a string, since a
  // string_view need not outlive the call. It has to be taken out again before the test returns.
  HotFix_Common::LogTools::SetInfoSink([&](std::string_view line) { traced.emplace_back(line); });
  app::ComputerStateWatch watch;
  struct Case {
    int picked;
    bool logged;
  };
  // The computer's state changes in all three cases. With 0 or the human's 1001 picked its trace
  // must stay silent, and only 2001 lets it through.
  for (const Case& c : {Case{0, false}, Case{1001, false}, Case{2001, true}}) {
    HotFix_Common::PlayerGizmos::DebugPlayer = c.picked;
    // Both records are emptied per case, so a line found below can come only from the set and
    // clear that follow.
    app::AIDebugLog::Clear();
    traced.clear();
    machine->SetCurrentAiState(GameData::Arena().make<AIStateMoveTo>(computer, at(3, 4)));
    machine->ClearCurrentAiState();
    const std::string& log = app::AIDebugLog::Builder();
    EXPECT_EQ(log.find("ai state 2001[") != std::string::npos, c.logged) << c.picked << ": " << log;
    bool ownLine = false;
    for (const std::string& line : traced) ownLine = ownLine || line.rfind("2001[", 0) == 0;
    EXPECT_EQ(ownLine, c.logged) << c.picked;
    if (c.logged) {
      // The 450 in the brackets is the logic frame from SetUp. Setting a state is logged in blue
      // and clearing it in red.
      EXPECT_NE(log.find("<color=#0000ff>ai state 2001[450]: set AIStateMoveTo"), std::string::npos) << log;
      EXPECT_NE(log.find("<color=#ff0000>ai state 2001[450]: clear AIStateMoveTo"), std::string::npos) << log;
    }
  }
  HotFix_Common::LogTools::SetInfoSink({});
  HotFix_Common::LogTools::SetVerbose(false);
}

// The tools that only log what they read, and the placeholders that hide
// themselves as they start.
TEST_F(PanelState, TheLoggingToolsSayWhatTheyReadAndThePlaceholdersHide) {
  build();
  std::vector<std::string> logged;
  HotFix_Common::LogTools::SetVerbose(true);
  // Installed after build(), so nothing logged while the battle state is made reaches the exact
  // comparison below.
  HotFix_Common::LogTools::SetInfoSink([&](std::string_view line) { logged.emplace_back(line); });
  paneltest::Panels panels;
  auto* slider = panels.scene.Add<view::Slider>(panels.scene.Create("slider"));
  slider->maxValue = 10;
  auto* hp = panels.scene.Add<app::DebugHpPoint>(panels.scene.Create("hp"));
  hp->slider = slider;
  hp->SetUnit(hero);
  const auto& base = *hero->m_unitBase;
  // SetUnit places the slider 0.1 above the unit's height.
  EXPECT_FLOAT_EQ(slider->Value(), static_cast<float>(base.m_unitHeight) + 0.1f);
  const view::NodeHandle layer = panels.scene.Create("ground");
  panels.scene.SetLayer(layer, 9);
  panels.scene.Add<app::DebugRenderingLayer>(layer);
  const view::NodeHandle place = panels.scene.Create("place"), log = panels.scene.Create("log");
  panels.scene.Add<app::DebugCardPlace>(place);
  panels.scene.Add<app::AIDebugLog>(log);
  panels.frame();
  HotFix_Common::LogTools::SetInfoSink({});
  HotFix_Common::LogTools::SetVerbose(false);
  // The whole list is compared, so an extra line or a different order fails too. Layer 9 is logged
  // as a mask with that bit set: 1 << 9 = 512.
  EXPECT_EQ(logged, (std::vector<std::string>{"m_unit.UnitBase.unitHeight: " + base.m_unitHeight.ToString() +
                                                  ", m_unit.UnitBase.unitScale: " +
                                                  app::debugtext::Number(base.m_unitScale),
                                              "renderingLayerMask: 512"}));
  EXPECT_FALSE(panels.scene.ActiveSelf(place));
  EXPECT_FALSE(panels.scene.ActiveSelf(log));
}

// The selected player's panel: nothing without a selection (or for an id
// nobody has); a person's counts; a computer's state, front order and queue.
TEST_F(PanelState, ThePlayerGizmosPanelShowsTheSelectedPlayer) {
  build();
  computer->setEnergy(7);
  human->setEnergy(3);
  machine->SetCurrentAiState(GameData::Arena().make<AIStateMoveTo>(computer, at(3, 4)));
  // The panel shows the front of this queue on a line of its own and then the whole queue with its
  // length in front. With Move added before Idle, the front is the Move and the length is 2.
  computer->AddLastOperator(AIOperator::Move(at(1, 2)));
  computer->AddLastOperator(AIOperator::Idle());
  // Built as a string while the machine still holds the state. The second number of at() is the z
  // coordinate, so at(3, 4) reads x:3 y:0 z:4.
  const std::string state = machine->CurrentAiState()->ToString() + " to x:3 y:0 z:4";
  const auto units = [](const HotFix_Common::Player* p) { return std::to_string(p->m_listUnits.size()); };
  struct Case {
    int picked;
    std::vector<std::string> lines;
  };
  // Neither 0 nor an id without a player gives any lines. Unit counts and CanMove are read from
  // the live objects, while the card counts follow from build(): two in each hand, one in the
  // computer's deck and none in the human's.
  for (const Case& c : {Case{0, {}}, Case{4242, {}},
                        Case{1001, {"Energy: 3", "UnitAmount: " + units(human), "CardAmount: 2", "DecksAmount: 0"}},
                        Case{2001, {"CanMove: " + std::string(machine->CanMove() ? "True" : "False"),
                                    "CurrentAiState: " + state, "Energy: 7", "UnitAmount: " + units(computer),
                                    "CardAmount: 2", "DecksAmount: 1", "AIOperator: AIOperator:Move x:1 y:0 z:2",
                                    "2[{Move:x:1 y:0 z:2}{Idle:x:0 y:0 z:0}]"}}}) {
    HotFix_Common::PlayerGizmos::DebugPlayer = c.picked;
    paneltest::Panels panels;
    auto* gizmos = panels.add<app::DebugPlayerGizmos>();
    panels.frame();
    EXPECT_EQ(Texts(*gizmos), c.lines) << c.picked;
  }
  machine->ClearCurrentAiState();
  // StateText takes any state, including null, and needs no machine: the walk below is never set
  // as the current state.
  EXPECT_EQ(app::DebugPlayerGizmos::StateText(nullptr), "null");
  // A walk to a unit goes where the unit stands.
  const auto* toUnit = GameData::Arena().make<AIStateMoveTo>(computer, footman);
  EXPECT_EQ(app::DebugPlayerGizmos::StateText(toUnit), toUnit->ToString() + " to x:10 y:0 z:0");
}

TEST(PanelNumbers, TwoDecimalsRoundHalvesAwayFromZero) {
  struct Case {
    std::int64_t raw;
    const char* text;
  };
  // Raw values are in 1/4096: 512 is 0.125 and rounds to 0.13, and -512 mirrors it. -4 is about
  // -0.001 and must lose its minus sign. 40980 and 40981 lie on either side of 10.005, so one raw
  // step changes the text from 10.00 to 10.01.
  for (const Case& c : {Case{0, "0.00"}, Case{2048, "0.50"}, Case{512, "0.13"}, Case{-512, "-0.13"}, Case{-4, "0.00"},
                        Case{4116, "1.00"}, Case{10 * 4096 + 20, "10.00"}, Case{10 * 4096 + 21, "10.01"},
                        Case{505670, "123.45"}})
    EXPECT_EQ(app::debugtext::Fixed2(Fix64::FromRaw(c.raw)), c.text) << c.raw;
  EXPECT_EQ(app::debugtext::Fixed2(2.345), "2.35");
  // Dividing by zero gives negative infinity here, which is shown as a dash and not as a number.
  EXPECT_EQ(app::debugtext::Fixed2(-1.0 / 0.0), "-");
  EXPECT_EQ(app::debugtext::Number(40.0f), "40");
  EXPECT_EQ(app::debugtext::Number(52.5f), "52.5");
}

}  // namespace
