// The base map's rule of every logic step: the poison ring, the treasure
// spots and the centre energy box, surrender and the timed victory.

#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/CardData.h"
#include "battle/defs/CardManager.h"
#include "battle/units/UnitTreasure.h"

namespace maptest {
namespace {

Fix64 Seconds(int s) { return Fix64(s); }
// One raw unit is the smallest step of Fix64, so this is the first moment that passes a strict
// "later than" comparison.
Fix64 JustAfter(int s) { return Fix64::FromRaw(Fix64(s).m_rawValue + 1); }

class Logic : public MapState {
 protected:
  // Two sides with one player each, the map set up with the given towers.
  MapObject& start(const std::vector<FixVector3>& towers = {}) {
    // The tower objects go into the scene before the map is made. With an empty list the scene
    // gets no TowerList at all.
    if (!towers.empty()) numbered("TowerList", towers);
    MapObject& map = makeMap();
    // Init comes before the troops and players are added, and OnBattleInited after them, so that
    // it finds both sides.
    map.Init();
    p1 = addPlayer(addTroop(1), 1001);
    p2 = addPlayer(addTroop(2), 2001);
    map.OnBattleInited();
    return map;
  }
  void step(MapObject& map, Fix64 time) {
    // The clock is set by hand and one logic step follows, so a test can jump to any time without
    // running the steps between.
    GameData::g_fixGameLogicTime = time;
    map.OnLogic();
  }
  Player* p1 = nullptr;
  Player* p2 = nullptr;
};

// ---- the poison ring ----

TEST_F(Logic, TheRingWaitsUntilJustAfter270Seconds) {
  MapObject& map = start();
  const Fix64 full = GameData::g_fixPoisonRing;
  step(map, Seconds(270));
  EXPECT_EQ(GameData::g_fixPoisonRing, full) << "exactly 270 s: no tick yet";
  EXPECT_EQ(map.m_fixNextLogic, Seconds(270));
  step(map, JustAfter(270));
  EXPECT_EQ(GameData::g_fixPoisonRing, full - GameData::g_fixPoisonRingStep);
  // The next tick is counted from the last due time, 270 + 1, and not from the current clock,
  // which stands slightly later.
  EXPECT_EQ(map.m_fixNextLogic, Seconds(271));
}

TEST_F(Logic, AClockThatJumpedStillTicksOncePerStep) {
  MapObject& map = start();
  const Fix64 full = GameData::g_fixPoisonRing;
  for (int i = 1; i <= 3; ++i) {
    // The clock stays at 300 while the due time climbs from 271 to 273: each call runs one tick,
    // however far the clock is ahead.
    step(map, Seconds(300));
    EXPECT_EQ(GameData::g_fixPoisonRing, full - GameData::g_fixPoisonRingStep * i) << i;
    EXPECT_EQ(map.m_fixNextLogic, Seconds(270 + i));
  }
}

// Radius 10 shrinking by 2.5 a tick, hurt 20 + round(10 - radius) x 10. The
// distance shrunk is rounded half to even: 2.5 gives 2 and 7.5 gives 8, where
// rounding halves away from zero would give 3 and 8.
TEST_F(Logic, TheRingShrinksAndHurtsByTheRoundedDistance) {
  MapObject& map = start();
  // Base and current radius start equal, so the distance shrunk begins at 0 and grows by 2.5 with
  // each tick.
  GameData::g_fixPoisonRingBase = Fix64(10);
  GameData::g_fixPoisonRing = Fix64(10);
  GameData::g_fixPoisonRingStep = Fix64(2.5f);
  GameData::g_fixPoisonRingHurt = Fix64(20);
  GameData::g_fixPoisonRingHurtStep = Fix64(10);
  BattleUnitObject* far = addUnit(p1, kFootman, At(7, 0));     // outside from the second tick
  BattleUnitObject* edge = addUnit(p2, kFootman, At(0, -5));   // exactly on the ring at the second tick
  BattleUnitObject* centre = addUnit(p2, kFootman, At(0, 0));  // never outside
  BattleUnitObject* near = addUnit(p1, kFootman, At(1, 0));
  BattleUnitObject* neutral = addUnit(map.TreasurePlayer(), kFootman, At(9, 0));
  // No unit may die on the way: the far one loses the most, 70 + 100 + 120 + 120 = 410 of its
  // 1000.
  for (BattleUnitObject* u : {far, edge, centre, near, neutral}) u->m_fixHp = Fix64(1000);

  struct Tick {
    Fix64 radius;
    int hurt;
    int far, edge, near;  // hit points after the tick
  };
  // The ring shrinks first and then hurts by its new radius. At tick 2 it goes from 7.5 to 5, so
  // the unit at distance 7 is outside and loses 20 + 5 x 10 = 70.
  const std::vector<Tick> ticks = {
      {Fix64(7.5f), 40, 1000, 1000, 1000},  // 2.5 -> 2
      {Fix64(5), 70, 930, 1000, 1000},      // the unit on the ring is spared
      {Fix64(2.5f), 100, 830, 900, 1000},   // 7.5 -> 8
      {Fix64(0), 120, 710, 780, 880},       // anything off the origin is outside
      {Fix64(0), 120, 590, 660, 760},       // the radius stays at 0
  };
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    step(map, JustAfter(270 + static_cast<int>(i)));
    EXPECT_EQ(GameData::g_fixPoisonRing, ticks[i].radius) << "tick " << i + 1;
    EXPECT_EQ(far->m_fixHp, Fix64(ticks[i].far)) << "tick " << i + 1;
    EXPECT_EQ(edge->m_fixHp, Fix64(ticks[i].edge)) << "tick " << i + 1;
    EXPECT_EQ(near->m_fixHp, Fix64(ticks[i].near)) << "tick " << i + 1;
    // At radius 0 a unit on the origin is still spared, because only a distance greater than the
    // radius counts as outside.
    EXPECT_EQ(centre->m_fixHp, Fix64(1000)) << "tick " << i + 1;
    EXPECT_EQ(neutral->m_fixHp, Fix64(1000)) << "the treasure side is never hurt";
  }
}

// With the shipped tuning the ring reaches 0 at the 136th tick; the distance
// shrunk is then exactly 26.5, which rounds to 26: a hurt of 280, not 290.
TEST_F(Logic, TheShippedRingEndsAtAHurtOf280) {
  MapObject& map = start();
  BattleUnitObject* unit = addUnit(p1, kFootman, At(20, 0));
  int tick = 0;
  Fix64 before;
  while (GameData::g_fixPoisonRing > Fix64::Zero) {
    // Refilled before each tick, so the unit survives and the difference after the loop is the
    // last tick's hurt alone.
    unit->m_fixHp = Fix64(100000);
    before = unit->m_fixHp;
    step(map, JustAfter(270 + tick++));
    // Stops the loop if the ring never reaches 0.
    ASSERT_LT(tick, 1000);
  }
  EXPECT_EQ(tick, 136);
  EXPECT_EQ(before - unit->m_fixHp, Fix64(280));
}

TEST_F(Logic, KilledUnitsAreNotHurt) {
  MapObject& map = start();
  GameData::g_fixPoisonRing = Fix64::Zero;
  BattleUnitObject* dead = addUnit(p1, kFootman, At(3, 3));
  BattleUnitObject* weak = addUnit(p1, kFootman, At(4, 4));
  // The hit points are left above 0 on purpose: the killed flag alone must keep the ring away from
  // this unit.
  dead->m_fixHp = Fix64(5);
  dead->m_bKilled = true;
  weak->m_fixHp = Fix64(5);
  step(map, JustAfter(270));
  EXPECT_EQ(dead->m_fixHp, Fix64(5));
  // The hurt is far more than 5, yet the hit points stop at 0 and do not go negative.
  EXPECT_EQ(weak->m_fixHp, Fix64::Zero);
}

// ---- treasures ----

TEST_F(Logic, TreasureSpotsAndTheCentreBoxSpawnOnceTheClockHasStarted) {
  MapObject& map = start({At(-8, -12), At(8, 12)});
  ASSERT_EQ(map.TreasureList().size(), 2u);
  // A claim is set in advance so that the respawn has something to clear.
  map.TreasureList()[0]->OrderPlayer = p1;
  step(map, Fix64::Zero);
  EXPECT_EQ(map.TreasureList()[0]->Unit(), nullptr) << "next respawn 0 is not before time 0";
  EXPECT_EQ(map.m_mtCenterEnergyBox->Unit(), nullptr);
  EXPECT_FALSE(map.CheckHasTreasureBox());

  step(map, Fix64::FromRaw(1));
  Player* owner = map.TreasurePlayer();
  ASSERT_EQ(owner->listUnits().size(), 3u) << "the centre box, then the spots in order";
  EXPECT_EQ(map.m_mtCenterEnergyBox->Unit(), owner->listUnits()[0]);
  EXPECT_EQ(owner->listUnits()[0]->unitId(), 4004);
  EXPECT_EQ(owner->listUnits()[0]->m_fixv3LogicPosition, FixVector3::Zero);
  for (std::size_t i = 0; i < 2; ++i) {
    const MapTreasure& spot = *map.TreasureList()[i];
    // The centre box takes index 0 in the owner's list, so spot i is unit i + 1.
    EXPECT_EQ(spot.Unit(), owner->listUnits()[i + 1]);
    EXPECT_EQ(spot.Unit()->unitId(), spot.UnitId());
    EXPECT_EQ(spot.Unit()->m_fixv3LogicPosition, spot.RespawnPosition());
    EXPECT_EQ(spot.OrderPlayer, nullptr) << "a respawn clears the claim";
  }
  EXPECT_TRUE(map.CheckHasTreasureBox());

  // A living unit is never replaced.
  step(map, Seconds(5));
  EXPECT_EQ(owner->listUnits().size(), 3u);
}

TEST_F(Logic, ATakenSpotWaitsItsIntervalFromThePick) {
  MapObject& map = start({At(-8, -12)});
  step(map, Seconds(1));
  MapTreasure& spot = *map.TreasureList()[0];
  auto* treasure = dynamic_cast<UnitTreasure*>(spot.Unit());
  ASSERT_NE(treasure, nullptr) << "a treasure row makes a treasure";
  // Moves only the clock, without a logic step, so the pick falls at exactly 10 s.
  GameData::g_fixGameLogicTime = Seconds(10);
  map.OnPickTreasure(treasure, p1);
  // 10 s for the pick plus an interval of 60 s.
  EXPECT_EQ(spot.NextRespawn(), Seconds(70));
  // The test marks the unit as killed itself, since a spot is refilled only when its unit is no
  // longer alive.
  treasure->m_bKilled = true;
  EXPECT_FALSE(map.CheckHasTreasureBox()) << "the centre box does not count";

  step(map, Seconds(70));
  // The comparison is strict, so at exactly 70 s the old unit is still there.
  EXPECT_EQ(spot.Unit(), treasure) << "not before the time has passed";
  step(map, JustAfter(70));
  ASSERT_NE(spot.Unit(), treasure);
  EXPECT_FALSE(spot.Unit()->m_bKilled);

  // The centre box is looked up first; an unknown treasure changes nothing.
  auto* box = dynamic_cast<UnitTreasure*>(map.m_mtCenterEnergyBox->Unit());
  ASSERT_NE(box, nullptr);
  map.OnPickTreasure(box, p2);
  // The clock still stands where the last step put it, one raw unit after 70 s, and the interval
  // is added to that.
  EXPECT_EQ(map.m_mtCenterEnergyBox->NextRespawn(), JustAfter(70) + 60);
  map.OnPickTreasure(nullptr, p2);
  // Still 70 after the respawn: a pick moves this time, the respawn itself does not.
  EXPECT_EQ(spot.NextRespawn(), Seconds(70));
}

TEST_F(Logic, TheSpellCacheIsRefusedToAHolderOfAMagicCardInASingleRoom) {
  MapObject& map = start();
  BattleUnitObject* cache = addUnit(map.TreasurePlayer(), 4005, At(1, 1));
  BattleUnitObject* crate = addUnit(map.TreasurePlayer(), 4001, At(2, 1));
  auto* spell = dynamic_cast<UnitTreasure*>(cache);
  auto* box = dynamic_cast<UnitTreasure*>(crate);
  ASSERT_TRUE(spell && box);
  using R = MapObject::PickCheckResult;
  EXPECT_EQ(map.CanPickupTreasure(spell, p1, 5), R::OK);
  // The same call gave OK just before; this card in the magic hand is the only change.
  p1->cardsInHands().AddToMagic(GameData::Arena().make<CardData>(1, CardManager::Instance().getCardById(501), 1, 0));
  EXPECT_EQ(map.CanPickupTreasure(spell, p1, 5), R::NO_Card);
  EXPECT_EQ(map.CanPickupTreasure(box, p1, 5), R::OK);
  // Only the room type changes here, and the same holder may pick the cache up again.
  GameData::g_GameType = Room2V2;
  EXPECT_EQ(map.CanPickupTreasure(spell, p1, 5), R::OK);
}

// ---- surrender and the timed victory ----

TEST_F(Logic, ASurrenderEndsTheBattleAndLosesForThatPlayerAlone) {
  MapObject& map = start();
  Player* mate = addPlayer(troops().getTroop(2), 2002);
  // Every player gets a living hero, so no side counts as fallen and a loss can come only from the
  // surrender.
  addHero(p1, At(-3, 0));
  addHero(p2, At(3, 0));
  addHero(mate, At(4, 0));
  p2->m_bSurrender = true;
  step(map, Seconds(20));
  EXPECT_TRUE(GameData::g_bBattleEnd);
  const auto& result = exchange->GameResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->scores_size(), 3);
  EXPECT_EQ(result->scores(0).playerid(), 1001);
  EXPECT_EQ(result->scores(0).win(), 1);
  EXPECT_EQ(result->scores(1).win(), 0);
  EXPECT_EQ(result->scores(2).win(), 1) << "a team-mate's surrender does not change the others";
}

TEST_F(Logic, TimedConditionsWinOrLoseOnTheirTime) {
  struct Case {
    int type;
    int time;
    int checkAt;
    bool ends;
    int win;
  };
  // Both kinds fire on the time itself: 99 of 100 is too early and 100 ends the battle. This
  // differs from the ring and the respawns, which wait until just after.
  const std::vector<Case> cases = {
      {2, 100, 99, false, 0}, {2, 100, 100, true, 1}, {1, 50, 49, false, 0}, {1, 50, 50, true, 0},
      {1, 0, 500, false, 0},  // a time limit of 0 is no limit
      {3, 10, 500, false, 0},  // an unknown type is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(c.time) + ", checked at " +
                 std::to_string(c.checkAt));
    // The end flag and the clock are global, so each case rebuilds the fixture by hand. The
    // framework's own SetUp and TearDown still pair up around the loop.
    TearDown();
    SetUp();
    MapInfo info;
    MapVictoryCondition::Condition condition;
    condition.id = 1;
    condition.type = c.type;
    condition.time = Fix64(c.time);
    info.victory = std::make_shared<MapVictoryCondition>(std::vector<MapVictoryCondition::Condition>{condition});
    MapObject& map = makeMap(info);
    map.Init();
    addPlayer(addTroop(1), 1001);
    map.OnBattleInited();
    step(map, Fix64(c.checkAt));
    EXPECT_EQ(GameData::g_bBattleEnd, c.ends);
    // A battle that goes on has handed over no result to read.
    if (!c.ends) continue;
    ASSERT_TRUE(exchange->GameResult());
    ASSERT_EQ(exchange->GameResult()->scores_size(), 1);
    EXPECT_EQ(exchange->GameResult()->scores(0).win(), c.win);
  }
}

TEST_F(Logic, WithoutConditionsNothingEndsTheBattle) {
  MapObject& map = start();
  addHero(p1, At(-3, 0));
  addHero(p2, At(3, 0));
  // Long past the ring's start, but one step runs a single tick, which leaves the heroes near the
  // centre unhurt.
  step(map, Seconds(10000));
  EXPECT_FALSE(GameData::g_bBattleEnd);
}

}  // namespace
}  // namespace maptest
