// The card bar and the status panel on the Null platform, with the screen's
// own pointer events: what a release does in the cases a window cannot
// easily reach (a dead hero, a card gone from the hand, a second drop in
// one send tick, a card that stops being payable mid-drag), the ground ray
// and the slot's range test, the conversion of a ground point, and the
// status panel, delay box, detail rows and keys.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/PlayerLocal.h"
#include "maps/MapObject.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/units/UnitHero.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/cards/BattleCardSlot.h"
#include "view/battle/cards/CardBar.h"
#include "view/battle/cards/GroundPick.h"
#include "view/battle/cards/PlaceRules.h"
#include "view/battle/hud/BattleDetailView.h"
#include "view/battle/hud/HeroJoystick.h"
#include "view/battle/hud/PlayerHud.h"
#include "view/battle/hud/UDPDelay.h"

namespace battleview_test {
namespace {

using HotFix_Common::FrameExchange;
using LockStep::Fix64;
using HotFix_Common::GameData;
using view::battle::DropOutcome;

// Prepares a battle from the resource folder and moves its set-up and session into the launch, so
// each call yields a launch for one battle. keepLocalPerson leaves a seat to a person, which the
// tests then steer; a catalog left out stays unset in the options.
HotFix_View::BattleLaunch PersonLaunch(const std::string& room, std::optional<int> catalog = std::nullopt) {
  HotFix_Common::RunnerOptions options;
  options.room = room;
  options.catalog = catalog;
  options.keepLocalPerson = true;
  HotFix_Common::PreparedBattle battle = HotFix_Common::PrepareBattle(options, HotFix_Common::SimpleLoader::ResourceRoot());
  return {std::move(battle.setUp), std::move(battle.session)};
}

// A battle with a person in the first seat, played until operations count.
class CardBar : public ::testing::Test {
 protected:
  void SetUp() override {
    m = &h.Open(PersonLaunch("single"));
    // Closes the path the pointer tests use: an event pushed into the platform comes out of the
    // stage here and goes on to the mediator. The lambda reads m when an event arrives.
    h.stage.onInput = [this](const view::InputEvent& e, bool) { m->HandleInput(e); };
    ASSERT_TRUE(h.PlayUntilPlaying());
    ASSERT_TRUE(h.FramesUntil([] { return GameData::g_uGameLogicFrame >= 80; }));
    local = m->Hud().Local();
    ASSERT_NE(local, nullptr);
    // Slot() indexes this list without a check of its own, so the size is settled here once for
    // every test.
    ASSERT_EQ(local->m_cardUiList.size(), static_cast<std::size_t>(GameData::g_nMaxCards));
  }
  // The index must lie from 0 to g_nMaxCards - 1, and SetUp must have passed. The player keeps its
  // slots under a general type; the cast reaches the view's slot with its drag state.
  view::battle::BattleCardSlot& Slot(int i) {
    return *dynamic_cast<view::battle::BattleCardSlot*>(local->m_cardUiList[static_cast<std::size_t>(i)].get());
  }
  // Gives the hand's own object, not a copy. That matters to Drop, which turns away an equal card
  // that is not the one in the hand.
  HotFix_Common::CardData* Card(int i) { return local->m_cardsInHands.ListNormalCard()[static_cast<std::size_t>(i)]; }
  // A ground point about 1.8 units from the hero (1.5 along x, -1 along z), worked out anew at
  // each call because the hero may have moved since the last frame.
  view::Vec3 NearHero() const {
    const auto& at = local->Hero()->m_fixv3LogicPosition;
    return {static_cast<float>(at.x) + 1.5f, 0, static_cast<float>(at.z) - 1.0f};
  }
  // Each event gets a frame of its own, so its effects can be checked as soon as this returns, and
  // a press and the moves after it are never handled in the same frame.
  void Push(view::InputKind kind, float x, float y) {
    view::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    h.platform.Push(e);
    h.Frame();
  }

  // The harness owns the battle; m and local only borrow from it and are valid from SetUp until it
  // closes.
  ScreenHarness h;
  HotFix_View::BattleMediator* m = nullptr;
  HotFix_Common::PlayerLocal* local = nullptr;
};

// The order matters: the refused drops come first, while the exchange is still empty, because an
// accepted placement stays there and would change the outcome of every later drop.
TEST_F(CardBar, ADropGivesOneOperationAndNoneForADeadHeroACardGoneOrASecondDropInTheSameTick) {
  HotFix_Common::IFrameExchange& exchange = FrameExchange::Current();
  ASSERT_FALSE(exchange.PlacedCard());
  HotFix_Common::UnitHero* hero = local->Hero();
  // The flag is set back before any frame runs, so the simulation never sees a dead hero; only
  // Drop does.
  hero->m_bKilled = true;  // for this one call
  EXPECT_EQ(view::battle::Drop(*local, Card(0), NearHero(), false).outcome, DropOutcome::HeroDead);
  hero->m_bKilled = false;
  EXPECT_FALSE(exchange.PlacedCard()) << "a dead hero places nothing";

  // Equal in content but at another address. The NoCard result shows that the hand is searched for
  // the object itself, so a card kept by value cannot be dropped.
  HotFix_Common::CardData stray = *Card(0);  // the same card, but not the hand's
  EXPECT_EQ(view::battle::Drop(*local, &stray, NearHero(), false).outcome, DropOutcome::NoCard);
  EXPECT_EQ(view::battle::Drop(*local, nullptr, NearHero(), false).outcome, DropOutcome::NoCard);
  EXPECT_EQ(view::battle::Drop(*local, Card(0), std::nullopt, false).outcome, DropOutcome::NoGround);
  // The card and the point are both good here, so the last argument alone turns the drop into a
  // cancelled one.
  EXPECT_EQ(view::battle::Drop(*local, Card(0), NearHero(), true).outcome, DropOutcome::Cancelled);
  EXPECT_FALSE(exchange.PlacedCard());

  // Plenty of energy, so that the card's cost cannot be what decides the next two outcomes.
  local->setEnergy(99);
  const auto placed = view::battle::Drop(*local, Card(0), NearHero(), false);
  ASSERT_EQ(placed.outcome, DropOutcome::Placed);
  ASSERT_TRUE(exchange.PlacedCard());
  // The operation carries raw fixed-point numbers of the ground plane: world x goes into m_lX and
  // world z into m_lY, while the height is not compared.
  EXPECT_EQ(exchange.PlacedCard()->m_lX, placed.point->x.m_rawValue);
  EXPECT_EQ(exchange.PlacedCard()->m_lY, placed.point->z.m_rawValue);
  // No frame runs between the two drops, so the first placement is still waiting in the exchange
  // when the second one arrives.
  EXPECT_EQ(view::battle::Drop(*local, Card(0), NearHero(), false).outcome, DropOutcome::NotAccepted)
      << "one placement waits per send tick";
  for (const HotFix_Common::CardData* card : local->m_cardsInHands.ListNormalCard())
    if (card) {
      EXPECT_TRUE(view::battle::InHand(*local, card)) << "every card the bar shows counts as in the hand";
    }
}

TEST_F(CardBar, ACardThatStopsBeingPayableMidDragStopsBeingPlacedAndItsReleaseDoesNothing) {
  local->setEnergy(99);
  // A frame after the energy changes lets the player's refresh bring the slot's CanDrag up to date
  // before the press.
  h.Frame();
  view::battle::BattleCardSlot& slot = Slot(0);
  ASSERT_TRUE(slot.m_cardData);
  // The press has to land on slot 0 and the moves have to lead away from it; the Dragging check
  // below fails if the bar's layout moves.
  const float x = 1190, y = 610;
  Push(view::InputKind::PointerDown, x, y);
  Push(view::InputKind::PointerMove, x - 60, y - 60);
  Push(view::InputKind::PointerMove, 640, 380);
  ASSERT_TRUE(slot.Dragging());
  EXPECT_TRUE(slot.Selected);
  EXPECT_TRUE(m->Hud().Bar().CancelShown());
  // Counted while the drag is still on, so the checks below can tell one new entry from none.
  const std::size_t drops = m->Hud().Bar().Drops().size();
  slot.CanDrag = false;  // as the player's refresh sets it when the energy falls
  // Updates the slot alone instead of running a frame: the energy is still 99, so the player's
  // refresh could make the card draggable again before the slot noticed.
  slot.Update();
  EXPECT_FALSE(slot.Dragging());
  EXPECT_FALSE(slot.Selected);
  EXPECT_FALSE(m->Hud().Bar().ReachShown());
  EXPECT_FALSE(m->Hud().Bar().CancelShown());
  ASSERT_EQ(m->Hud().Bar().Drops().size(), drops + 1);
  // A drag that is broken off still leaves an entry in the list of drops, so code that reads the
  // list must look at the outcome and not just the count.
  EXPECT_EQ(m->Hud().Bar().Drops().back().result.outcome, DropOutcome::Cancelled);
  Push(view::InputKind::PointerUp, 640, 380);
  EXPECT_EQ(m->Hud().Bar().Drops().size(), drops + 1) << "the release of a cancelled drag places nothing";
  EXPECT_FALSE(FrameExchange::Current().PlacedCard());
}

TEST_F(CardBar, WhileDraggedTheReachDecalAndThePreviewsMarksFollowThePointerAndTouchNoUnit) {
  local->setEnergy(99);
  h.Frame();
  // The baseline is taken before the press. A preview entered into some player's unit list would
  // raise the count taken after the moves.
  std::size_t units = 0;
  for (const auto* troop : GameData::g_troopManager->listTroops())
    for (const auto* p : troop->m_listPlayer) units += p->listUnits().size();
  Push(view::InputKind::PointerDown, 1190, 610);
  Push(view::InputKind::PointerMove, 1130, 550);
  // Over the hero: its own side's mark.
  const auto heroScreen = [&] {
    // Projects the hero's present place in the simulation's scene through the battle camera, so
    // the test does not depend on where the hero has walked. The hero must be in front of the
    // camera, as the result is used without a check.
    const auto* camera = h.stage.GetScene().Get<view::Camera>(m->World().BattleCameraNode());
    const auto at = HotFix_Common::Scene::Current().GetLocalPosition(local->Hero()->m_sceneObject);
    return *camera->WorldToScreen({at.x, at.y, at.z}, h.platform.Size());
  }();
  Push(view::InputKind::PointerMove, heroScreen.x, heroScreen.y);
  EXPECT_TRUE(m->Hud().Bar().ReachShown());
  EXPECT_TRUE(m->Hud().Bar().ReachInRange());
  ASSERT_TRUE(m->Hud().Bar().Marks().count(local->Hero()));
  EXPECT_EQ(m->Hud().Bar().Marks().at(local->Hero()), view::battle::CardBar::Mark::Own);
  // The mark sits in the bar's own map, keyed by unit. The unit's field must stay untouched, since
  // a local drag is not an operation of the battle.
  EXPECT_EQ(local->Hero()->m_bIsInPlaceRange, HotFix_Common::InPlaceZone::None) << "marks stay in the view";
  // Above the battlefield: nothing under the pointer, red.
  Push(view::InputKind::PointerMove, 150, 150);
  EXPECT_FALSE(m->Hud().Bar().ReachShown());
  EXPECT_FALSE(m->Hud().Bar().ReachInRange());
  std::size_t during = 0;
  for (const auto* troop : GameData::g_troopManager->listTroops())
    for (const auto* p : troop->m_listPlayer) during += p->listUnits().size();
  EXPECT_EQ(during, units) << "the preview is no unit of the battle";
  // Releasing here ends the drag without ground under it: the drop is recorded as NoGround and the
  // marks are cleared along with it.
  Push(view::InputKind::PointerUp, 150, 150);
  EXPECT_EQ(m->Hud().Bar().Drops().back().result.outcome, DropOutcome::NoGround);
  EXPECT_TRUE(m->Hud().Bar().Marks().empty());
}

TEST(GroundPick, RaysMeetTheGroundOnlyWhereThereIsGround) {
  HotFix_Common::Scene sim;
  // The top face lies at y 0 and reaches from -10 to 10 in x and z, which is what the expected
  // hits and misses below are measured against.
  sim.AddBox(HotFix_Common::kGroundLayer, {-10, -1, -10}, {10, 0, 10});
  sim.AddBox(HotFix_Common::kObstacleLayer, {2, 0, -1}, {3, 5, 1});  // a wall is no ground
  // With this value {s, -s, 0} is a unit vector falling at 45 degrees, so a ray from height h
  // lands h further along x. From (-5, 8, 5) that is x 3; from (0, 30, 0) it is x 30, past the
  // edge at 10. From (0, 4, 0) the ray crosses the wall at heights 2 to 1 and still lands at x 4.
  const float s = std::sqrt(0.5f);
  struct Case {
    view::Ray ray;
    std::optional<view::Vec3> hit;
  } cases[] = {
      {{{3.25f, 20, -2.75f}, {0, -1, 0}}, view::Vec3{3.25f, 0, -2.75f}},
      {{{-5, 8, 5}, {s, -s, 0}}, view::Vec3{3, 0, 5}},
      {{{0, 4, 0}, {s, -s, 0}}, view::Vec3{4, 0, 0}},  // through the wall
      {{{0, 10, 0}, {0, 1, 0}}, std::nullopt},         // up into the sky
      {{{40, 10, 0}, {0, -1, 0}}, std::nullopt},       // beside the level
      {{{0, 30, 0}, {s, -s, 0}}, std::nullopt},        // meets y 0 beyond its edge
  };
  for (const Case& c : cases) {
    const auto hit = view::battle::PickGround(c.ray, sim);
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.ray.origin.x << " " << c.ray.origin.y;
    if (!hit) continue;
    // x and z allow for the rounding in s, whereas y has to be the ground's own height.
    EXPECT_NEAR(hit->x, c.hit->x, 1e-4f);
    EXPECT_FLOAT_EQ(hit->y, c.hit->y);
    EXPECT_NEAR(hit->z, c.hit->z, 1e-4f);
  }
}

// Truncation goes toward zero: 0.9999 * 4096 is 4095.59 and gives 4095, and -21.4741 * 4096 is
// -87957.91 and gives -87957. Rounding down would give -87958 there, and -1 instead of 0 for half
// a step below zero.
TEST(PlaceRules, AGroundPointBecomesFix64ByTruncatingEachAxisAt4096ths) {
  struct Case {
    float ground;
    std::int64_t raw;
  } cases[] = {{1.0f, 4096}, {2.5f, 10240}, {-1.75f, -7168}, {1.0f / 4096, 1}, {-0.5f / 4096, 0}, {0.9999f, 4095},
               {-21.4741f, -87957}};
  for (const Case& c : cases) {
    // z gets the negated value, so each row checks both signs and both axes at once.
    const auto p = view::battle::ToFixPoint({c.ground, 7, -c.ground});
    EXPECT_EQ(p.x.m_rawValue, c.raw) << c.ground;
    EXPECT_EQ(p.z.m_rawValue, -c.raw) << c.ground;
  }
}

TEST_F(CardBar, TheSlotsRangeIsThePlaceRadiusAroundTheHeroOnThePathGrid) {
  const HotFix_Common::CardData& card = *Card(0);
  const auto& at = local->Hero()->m_fixv3LogicPosition;
  const Fix64 radius = local->PlaceCardSizeUnit();
  EXPECT_TRUE(view::battle::CheckPositionInRange(*local, card, at.x, at.z));
  // The edge itself counts as inside; 64 raw units more, which is 1/64 of a world unit, is already
  // outside.
  EXPECT_TRUE(view::battle::CheckPositionInRange(*local, card, at.x + radius, at.z));
  EXPECT_FALSE(view::battle::CheckPositionInRange(*local, card, at.x + radius + Fix64::FromRaw(64), at.z));
  EXPECT_FALSE(view::battle::CheckPositionInRange(*local, card, Fix64(5000), at.z)) << "far off the grid";
}

// Opens its own battle because the fixture's is a single room, and this rule belongs to catalogue
// 6.
TEST(CardBarFaceToFace, CatalogueSixPlacesInsideTheBandWhateverTheHerosState) {
  ScreenHarness h;
  h.Open(PersonLaunch("adventure", 6));
  ASSERT_TRUE(h.PlayUntilPlaying());
  ASSERT_TRUE(h.FramesUntil([] { return GameData::g_uGameLogicFrame >= 60; }));
  ASSERT_EQ(GameData::g_map->Catalog, 6);
  auto* local = h.Mediator().Hud().Local();
  ASSERT_NE(local, nullptr);
  HotFix_Common::CardData* card = local->m_cardsInHands.ListNormalCard().front();
  // The band's x and y are used as its lower and upper limits along the world's x axis, not as a
  // corner point.
  const auto band = GameData::g_map->GetPlaceRect(local);
  ASSERT_LT(band.x, band.y);
  const Fix64 z = Fix64::Zero;
  EXPECT_FALSE(view::battle::CheckPositionInRange(*local, *card, band.y + Fix64(1), z)) << "beyond the band";
  EXPECT_FALSE(view::battle::CheckPositionInRange(*local, *card, band.x - Fix64(1), z)) << "before the band";
  // This battle may have no hero for the player, hence the test for one. The flag is put back
  // before any frame runs.
  if (local->Hero()) local->Hero()->m_bKilled = true;  // for this one call
  const auto r = view::battle::Drop(*local, card, view::Vec3{static_cast<float>(band.x) + 1, 0, 0}, false);
  if (local->Hero()) local->Hero()->m_bKilled = false;
  // Only the HeroDead outcome is ruled out. The energy is not raised here, so other outcomes are
  // left open.
  EXPECT_NE(r.outcome, DropOutcome::HeroDead) << "catalogue 6 does not ask after the hero";
}

TEST_F(CardBar, TheStatusPanelFollowsThePlayerAndTheChangeButtonGreysOnceForGood) {
  view::battle::PlayerStatusPanel* status = m->Hud().Status();
  ASSERT_NE(status, nullptr);
  for (int energy : {0, 7, 12}) {
    local->setEnergy(energy);
    h.Frame();
    EXPECT_EQ(status->EnergyText(), std::to_string(energy));
    EXPECT_EQ(status->DeckText(), std::to_string(local->getDecksCount()));
    EXPECT_EQ(status->ChangesText(), std::to_string(local->MaxChangeCardTimes() - local->ChangeCardTimes()));
    // The fill runs backwards: full just after a point of energy is gained, and shrinking to empty
    // as the next one comes due.
    EXPECT_FLOAT_EQ(status->EnergyFill(), 1.0f - static_cast<float>(local->nextAddEnergyPrecent()));
  }
  ASSERT_TRUE(status->ChangeButtonEnabled());
  // Both counts are kept so that the used one can be restored below, which gives the player
  // changes again and shows that the button does not come back with them.
  const int max = local->m_nMaxChangeCardTimes, used = local->m_nChangeCardTimes;
  local->m_nChangeCardTimes = max;
  h.Frame();
  EXPECT_FALSE(status->ChangeButtonEnabled());
  EXPECT_EQ(status->ChangesText(), "0");
  local->m_nChangeCardTimes = used;
  h.Frame();
  EXPECT_FALSE(status->ChangeButtonEnabled()) << "a greyed change button stays so";
  EXPECT_EQ(status->SoldierText(), "") << "the single room shows no soldier count";
}

TEST(ReplayStatusPanel, EachSidesPanelMirrorsItsReplayedPlayerAndFloatsOutThePlacedCards) {
  ScreenHarness h;
  h.Open(ReplayLaunch("single", std::nullopt, 600));
  ASSERT_TRUE(h.PlayUntilPlaying());
  const auto& panels = h.Mediator().Hud().ReplayPanels();
  ASSERT_EQ(panels.size(), 2u);
  std::size_t flying = 0;
  // Stops at logic frame 560; the bound of 5000 drawn frames keeps a stalled battle from hanging
  // the test.
  for (int frame = 0; GameData::g_uGameLogicFrame < 560 && frame < 5000; ++frame) {
    h.Frame();
    for (const auto& panel : panels) {
      const HotFix_Common::Player* p = panel->player();
      ASSERT_NE(p, nullptr);
      // The link has to hold both ways: the panel knows its player, and the player points back at
      // this same panel.
      ASSERT_EQ(p->playerStatusView, panel.get());
      ASSERT_EQ(panel->EnergyText(), std::to_string(p->Energy())) << "frame " << GameData::g_uGameLogicFrame;
      ASSERT_EQ(panel->DeckText(), std::to_string(p->getDecksCount()));
      ASSERT_EQ(panel->ChangesText(), std::to_string(p->MaxChangeCardTimes() - p->ChangeCardTimes()));
      const auto& hand = p->m_cardsInHands.ListNormalCard();
      const std::vector<int> shown = panel->SlotCards();
      // A panel may have more slots than the hand has cards; a slot past the end of the hand must
      // read 0 rather than keep its last card.
      for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i], i < hand.size() ? HotFix_Common::cardIdOf(hand[i]) : 0) << "slot " << i;
      // Takes the highest count over all frames, because a card floats only for a while and may be
      // gone by the last one.
      flying = std::max(flying, panel->FlyingCards());
    }
  }
  EXPECT_GE(flying, 1u) << "a placed card floats out of its player's panel";
  // panels refers into the HUD and must not be used after this.
  h.Close();
}

TEST(UDPDelay, OneToAThousandMillisecondsShowTheBoxAnythingElseHidesIt) {
  struct Case {
    std::int64_t ms;
    std::optional<std::string> text;
  } cases[] = {{0, std::nullopt},        {1, "1ms"},           {57, "57ms"},
               {1000, "1000ms"},         {1001, std::nullopt}, {-3, std::nullopt}};
  // Compares optionals, so a hidden box (no value) is told apart from a box with empty text.
  for (const Case& c : cases) EXPECT_EQ(HotFix_Common::UDPDelay::DelayText(c.ms), c.text) << c.ms;
}

TEST(BattleDetailView, RowsPerSideByRoomType) {
  EXPECT_EQ(HotFix_Common::BattleDetailView::RowsPerSide(HotFix_Common::Room2V2), 2);
  EXPECT_EQ(HotFix_Common::BattleDetailView::RowsPerSide(HotFix_Common::Room3V3Treasure), 3);
  // Four rows for three against three: the extra one is the crystal player, which the next test
  // finds as the row without a hero.
  EXPECT_EQ(HotFix_Common::BattleDetailView::RowsPerSide(HotFix_Common::Room3V3), 4);
  EXPECT_EQ(HotFix_Common::BattleDetailView::RowsPerSide(Packet::ROOM_SINGLE), 0);
  EXPECT_EQ(HotFix_Common::BattleDetailView::RowsPerSide(Packet::ROOM_ADVENTURE), 0);
}

TEST(BattleDetailView, ThreeAgainstThreeShowsFourRowsASideAndACrystalPlayerIsNeverKilled) {
  ScreenHarness h;
  HotFix_View::BattleMediator& m = h.Open(RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  view::Scene& scene = h.stage.GetScene();
  const view::NodeHandle panel = scene.Find(m.Root(), "pnlDetail");
  // Switched on before the wait so that the panel's component has frames in which to set itself
  // up; m_bInited is checked afterwards.
  scene.SetActive(panel, true);
  ASSERT_TRUE(h.FramesUntil([] { return GameData::g_uGameLogicFrame >= 60; }));
  auto* detail = scene.Get<HotFix_Common::BattleDetailView>(panel);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->m_bInited);
  for (const auto* list : {&detail->list_leftBattleDetailPlayerView, &detail->list_rightBattleDetailPlayerView}) {
    int shown = 0, heroless = 0;
    for (const auto& row : *list) {
      // The lists may hold more rows than the room needs; inactive ones are left out and need not
      // have a player.
      if (!scene.ActiveSelf(row.node)) continue;
      ++shown;
      ASSERT_NE(row.player, nullptr);
      EXPECT_EQ(HotFix_Common::BattleDetailView::TextOf(scene, row.LabelKill), std::to_string(row.player->KillTimes()));
      if (!row.player->Hero()) {
        ++heroless;
        EXPECT_FALSE(scene.ActiveSelf(row.LabelRespawnTime)) << "no hero, no countdown";
      }
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(heroless, 1) << "each side's crystal player";
  }
}

TEST(HeroJoystick, TheKeysGiveADirectionAndEachChangeReachesThePlayer) {
  view::Scene scene;
  view::battle::HeroJoystick stick(scene, {});
  std::vector<view::Vec2> sent;
  stick.onValueChanged = [&](float x, float y) { sent.push_back({x, y}); };
  // Follows each key with an Update, so every change of direction is reported on its own instead
  // of being merged with the next.
  auto key = [&](view::InputKind kind, const char* name) {
    view::InputEvent e;
    e.kind = kind;
    std::snprintf(e.key, sizeof e.key, "%s", name);
    stick.OnKey(e);
    stick.Update();
  };
  key(view::InputKind::KeyDown, "W");
  key(view::InputKind::KeyDown, "Right");
  key(view::InputKind::KeyDown, "Q");  // not a steering key
  key(view::InputKind::KeyDown, "S");
  key(view::InputKind::KeyUp, "W");
  key(view::InputKind::KeyUp, "S");
  key(view::InputKind::KeyUp, "Right");
  // Seven keys give six reports, as Q changes nothing. S pressed while W is held cancels it to (1,
  // 0), and letting W go leaves (1, -1). Diagonals are not scaled to length 1.
  const std::vector<view::Vec2> expected = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {1, 0}, {0, 0}};
  ASSERT_EQ(sent.size(), expected.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].x, expected[i].x) << i;
    EXPECT_EQ(sent[i].y, expected[i].y) << i;
  }
}

}  // namespace
}  // namespace battleview_test
