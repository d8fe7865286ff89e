// The box walks of the treasure-pick and three-against-three treasure maps:
// to the spot the map promised the computer player, until its treasure is
// gone or another player has claimed it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ai/states/AIStateMapBoxWalk.h"
#include "ai/states/AIStateMoveToTreasure_BoxAT3v3Treasure.h"
#include "ai/states/AIStateMoveToTreasure_BoxATPickTreasure.h"
#include "maps/Map3V3Treasure.h"
#include "maps/MapPick.h"
#include "maps/MapTreasure.h"
#include "tests/ai/AIStatesTestSupport.h"

namespace aitest {
namespace {

using K = AIStateKind;

// One map type to run the suite on. make builds the map in the battle's arena, kind names the
// state whose builder has to answer on that map, and name ends up in the test's name.
struct MapKind {
  std::string name;
  std::function<MapObject*()> make;
  K kind;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the struct, std::function included, as raw bytes.
void PrintTo(const MapKind& k, std::ostream* os) { *os << k.name; }

class MapBox : public StatesBattle, public ::testing::WithParamInterface<MapKind> {
 public:
  void SetUp() override {
    StatesBattle::SetUp();
    GameData::g_GameType = Room3V3Treasure;  // no pre-emption
    openGrid();
    GameData::g_map = GetParam().make();
    GameData::g_map->m_player = keeper;
    computer->setEnergy(10);
    // Emptied so that later frames do not put a state of the machine's own choosing in place of
    // the one walk() enters.
    machine->builders.clear();
  }
  // A treasure spot with its unit.
  MapTreasure* spot(int unitId, FixVector3 position) {
    auto record = std::make_unique<MapTreasure>(unitId, position, 30);
    record->m_unit = treasure(unitId, position);
    // Taken before the move, since record is null afterwards. The pointer stays good while the
    // map's list holds the record, even if the vector grows.
    MapTreasure* raw = record.get();
    GameData::g_map->m_listTreasure.push_back(std::move(record));
    return raw;
  }
  // Asks the builder and enters the result by hand, because the machine's own list is empty.
  // Returns null when the builder yields nothing or a state of another type, so callers assert on
  // it first.
  AIStateMapBoxWalk* walk() {
    auto* state = dynamic_cast<AIStateMapBoxWalk*>(create(GetParam().kind));
    if (state) machine->SetCurrentAiState(state);
    return state;
  }
};

TEST_P(MapBox, ThePromisedSpotIsTheNearestThatMayBeTaken) {
  // The far spot goes into the list first, so a builder that simply took the first entry would
  // fail here.
  MapTreasure* far = spot(4001, at(15, 0));
  MapTreasure* near = spot(4002, at(-6, 0));
  AIStateMapBoxWalk* state = walk();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_lockBox, near);
  EXPECT_EQ(near->OrderPlayer, computer) << "claimed for the computer";
  EXPECT_EQ(far->OrderPlayer, nullptr);
  EXPECT_TRUE(state->CanCancel());
  EXPECT_FALSE(machine->CanMove());
}

TEST_P(MapBox, WalksThereAndStandsWhileOpening) {
  MapTreasure* box = spot(4001, at(8, 0));
  ASSERT_NE(walk(), nullptr);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_LT(distance(*hero, *box->m_unit), Fix64(8));
  EXPECT_FALSE(machine->CanAttack());
  // Marks the box as being opened without waiting for the hero to arrive. The position is read
  // after this call, so the next frame has to leave it unchanged.
  hero->AddTreasure(dynamic_cast<UnitTreasure*>(box->m_unit));
  const FixVector3 there = hero->m_fixv3LogicPosition;
  frame();
  EXPECT_EQ(hero->m_fixv3LogicPosition, there);
  EXPECT_TRUE(machine->CanAttack());
}

TEST_P(MapBox, EndsWhenAnotherPlayerClaimsTheSpot) {
  MapTreasure* box = spot(4001, at(8, 0));
  ASSERT_NE(walk(), nullptr);
  frame();
  box->OrderPlayer = human;
  const FixVector3 before = hero->m_fixv3LogicPosition;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_EQ(hero->m_fixv3LogicPosition, before) << "and does nothing more";
}

TEST_P(MapBox, EndsWhenTheSpotsTreasureIsGone) {
  MapTreasure* box = spot(4001, at(8, 0));
  ASSERT_NE(walk(), nullptr);
  frame();
  box->m_unit->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  // A new treasure on the spot (unclaimed, as a respawn leaves it).
  box->m_unit = treasure(4001, at(8, 0));
  box->OrderPlayer = nullptr;
  ASSERT_NE(walk(), nullptr);
  // The other way for a treasure to be gone: no unit at all instead of a killed one, so the
  // state's check has to cover a null m_unit too.
  box->m_unit = nullptr;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_P(MapBox, NothingOnAnotherMap) {
  spot(4001, at(8, 0));
  // The spot belongs to the map being replaced. The new plain map has no such list, so the builder
  // must yield null although a treasure unit was made.
  GameData::g_map = GameData::Arena().make<MapObject>();
  GameData::g_map->m_player = keeper;
  EXPECT_EQ(create(GetParam().kind), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapBox,
    ::testing::Values(MapKind{"Pick", [] { return GameData::Arena().make<MapPick>(); }, K::MoveToTreasure_BoxATPickTreasure},
                      MapKind{"ThreeVThreeTreasure", [] { return GameData::Arena().make<Map3V3Treasure>(); },
                              K::MoveToTreasure_BoxAT3v3Treasure}),
    [](const ::testing::TestParamInfo<MapKind>& info) { return info.param.name; });

}  // namespace
}  // namespace aitest
