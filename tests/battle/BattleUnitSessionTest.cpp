// Units in a whole battle: a unit placed by a scripted operation takes part in
// every logic frame through its player (one frame to initialise, then its
// clocks run and it locks the enemy it sees), and the state digest carries it.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "battle/BattleSession.h"
#include "tests/battle/PlayerTestSupport.h"

namespace HotFix_Common {
namespace {

using playertest::DuelSetUp;
using playertest::FindPlayer;
using playertest::PlaceOp;

class UnitsInBattle : public ::testing::Test {
 protected:
  void SetUp() override { playertest::LoadSampleTables(); }
  void TearDown() override { session.Teardown(); }

  // Player 1001 places its Footman (slot 1) at (25, 0, 0) in frame 60, next
  // to the enemy hero at its base (26, 0, 0), when `place` is set.
  std::map<int, std::uint64_t> run(bool place, int frames, const std::function<void()>& each = {}) {
    FrameScript script;
    if (place) {
      Packet::SingleFramePacket frame;
      frame.set_frame(60);
      *frame.add_ops() = PlaceOp(1001, 101, 1, Fix64(25), Fix64::Zero);
      script.Add(frame);
    }
    BattleSessionOptions options;
    options.serverConfig =
        nlohmann::json::parse(R"({"game_energy_recovery": [4, 4, 3, 4], "game_energy_inited": [5, 6, 5]})");
    options.script = std::move(script);
    options.localPlayerId = 1001;
    session.SetUp(DuelSetUp(), std::move(options));
    std::map<int, std::uint64_t> digests;
    session.SetFrameCallback([&] {
      digests[session.Frame()] = session.Digest();
      if (each) each();
    });
    for (int i = 0; session.Frame() < frames; ++i) {
      session.Step(1.0f / 60.0f);
      if (i > 100000) ADD_FAILURE() << "the battle does not advance";
    }
    session.SetFrameCallback({});
    return digests;
  }

  BattleSession session;
};

TEST_F(UnitsInBattle, APlacedUnitStepsWithItsPlayer) {
  BattleUnitObject* unit = nullptr;
  std::map<int, Fix64> lived;
  std::map<int, bool> inited;
  run(true, 66, [&] {
    Player* me = FindPlayer(1001);
    if (!unit)
      for (BattleUnitObject* u : me->m_listUnits)
        if (u->unitId() == 101) unit = u;
    if (unit) {
      lived[session.Frame()] = unit->m_fixActuallyDuration;
      inited[session.Frame()] = unit->m_bInited;
    }
  });
  ASSERT_NE(unit, nullptr);
  // Placed in frame 61 (no delay): that frame's update initialises it, the
  // next ones age it by a logic step each.
  EXPECT_EQ(lived.begin()->first, 61);
  EXPECT_TRUE(inited[61]);
  EXPECT_EQ(lived[61], Fix64::Zero);
  EXPECT_EQ(lived[62], Fix64::FromRaw(273));
  EXPECT_EQ(lived[66], Fix64::FromRaw(273 * 5));
  // The enemy hero stands in its vision at its base: seen and locked.
  BattleUnitObject* enemyHero = FindPlayer(1002)->heroUnit();
  ASSERT_NE(enemyHero, nullptr);
  EXPECT_EQ(unit->m_toNearstInVision.m_target, enemyHero);
  EXPECT_EQ(unit->lockedAttackUnit(), enemyHero);
  EXPECT_EQ(unit->m_fixTargetInVisionLogicTime, Fix64::FromRaw(273 * 61));
}

TEST_F(UnitsInBattle, TheDigestCarriesTheUnits) {
  const std::map<int, std::uint64_t> plain = run(false, 66);
  session.Teardown();
  const std::map<int, std::uint64_t> placed = run(true, 66);
  for (int frame = 1; frame < 60; ++frame) ASSERT_EQ(placed.at(frame), plain.at(frame)) << frame;
  EXPECT_NE(placed.at(61), plain.at(61));

  // A change to nothing but the unit's hit points shows in the digest.
  BattleUnitObject* unit = FindPlayer(1001)->m_listUnits.back();
  ASSERT_EQ(unit->unitId(), 101);
  const std::uint64_t before = session.Digest();
  unit->m_fixHp -= Fix64::One;
  EXPECT_NE(session.Digest(), before);
}

}  // namespace
}  // namespace HotFix_Common
