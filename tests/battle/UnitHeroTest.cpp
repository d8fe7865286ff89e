// The hero: facing from the joystick operation (float hundredths, clamped),
// walking, strength, and in whole battles: walking by scripted joystick
// operations, and the local hero's predicted position, which runs ahead of
// the battle and never changes it.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/exchange/LocalFrameExchange.h"
#include "tests/battle/KindsTestSupport.h"
#include "tests/battle/PlayerTestSupport.h"

namespace unittest {
namespace {

// Builds an operation as the battle receives it. x and y are whole hundredths of a full
// deflection, so 53 means 0.53, and y ends up as the z of the facing because the hero walks on the
// x-z ground plane.
Packet::GameOpToClient stick(int playerId, int x, int y) {
  Packet::GameOpToClient op;
  op.set_playerid(playerId);
  op.set_x(x);
  op.set_y(y);
  return op;
}

class HeroUnit : public KindsBattle {};

TEST_F(HeroUnit, FacingIsTheJoystickInFloatHundredthsForEveryValue) {
  UnitHero* hero = makeHero(p1, at(0, 0));
  for (int v = -100; v <= 100; ++v) {
    SCOPED_TRACE(v);
    // The comparison below is exact, so the expected value is also made by a float division before
    // it becomes fixed point. Another route, such as dividing in fixed point, could differ in the
    // last bit.
    const Fix64 expected(static_cast<float>(v) / 100.0f);
    const Packet::GameOpToClient alongX = stick(1001, v, 0);
    hero->SetLogicLastDirection(&alongX);
    // At 0 neither axis is deflected, so the facing is zero and the hero has no speed; the checks
    // after this hold only for a real deflection.
    if (v == 0) {
      EXPECT_EQ(hero->m_v3CurrentFaceDirection, FixVector3::Zero);
      continue;
    }
    // The smallest deflection, v = 1, gives about 41 raw units of 1/4096, which is small but still
    // a direction.
    EXPECT_EQ(hero->m_v3CurrentFaceDirection, FixVector3(expected, Fix64::Zero, Fix64::Zero));
    // Not the 0 an integer division would give short of the full stick.
    EXPECT_NE(hero->m_v3CurrentFaceDirection.x, Fix64::Zero);
    const Packet::GameOpToClient alongZ = stick(1001, 0, v);
    hero->SetLogicLastDirection(&alongZ);
    EXPECT_EQ(hero->m_v3CurrentFaceDirection, FixVector3(Fix64::Zero, Fix64::Zero, expected));
    // Any deflection sets the full move speed. How far the stick is pushed counts through the
    // length of the facing, which is not normalized.
    EXPECT_EQ(hero->m_fixCurrentMoveSpeed, hero->getMoveSpeed());
  }
}

TEST_F(HeroUnit, JoystickValuesBeyondTheStickAreClampedWhereTheyEnter) {
  openGrid(20, 20);
  UnitHero* honest = makeHero(p1, pt(0.5f, 0.5f));
  UnitHero* forged = makeHero(p2, pt(0.5f, 0.5f));
  struct Case {
    int x, y, clampedX, clampedY;
  };
  // Two values far out of range, the extremes of int, and the first values past the limit on each
  // side. INT_MIN has no positive counterpart, so a clamp that negated it would overflow.
  const std::vector<Case> cases = {{100000, -5, 100, -5}, {INT_MIN, INT_MAX, -100, 100}, {101, -101, 100, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    // Both heroes return to the same point for each case, so one step is compared with one step
    // and earlier cases do not add up.
    honest->SetLogicPosition(pt(0.5f, 0.5f), false);
    forged->SetLogicPosition(pt(0.5f, 0.5f), false);
    const Packet::GameOpToClient fair = stick(1001, c.clampedX, c.clampedY);
    const Packet::GameOpToClient wild = stick(2001, c.x, c.y);
    honest->SetLogicLastDirection(&fair);
    forged->SetLogicLastDirection(&wild);
    EXPECT_EQ(forged->m_v3CurrentFaceDirection, honest->m_v3CurrentFaceDirection);
    honest->OnLogic(dt());
    forged->OnLogic(dt());
    EXPECT_EQ(forged->m_fixv3LogicPosition, honest->m_fixv3LogicPosition);
    // Equal positions alone would not show a clamp missing for both heroes. Unclamped, 100000
    // would give a facing of length 1000 and a step a thousand times too long.
    EXPECT_LT(FixVector3::Distance(forged->m_fixv3LogicPosition, pt(0.5f, 0.5f)), Fix64::One);
  }
  // The static conversion clamps each axis by itself, so other callers get the same limit without
  // going through an operation.
  EXPECT_EQ(UnitHero::JoystickFacing(250, -250), UnitHero::JoystickFacing(100, -100));
}

TEST_F(HeroUnit, AnOperationWithoutDeflectionStopsTheHeroAtOnce) {
  UnitHero* hero = makeHero(p1, at(0, 0));
  const Packet::GameOpToClient go = stick(1001, 100, 0);
  hero->SetLogicLastDirection(&go);
  EXPECT_GT(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
  const Packet::GameOpToClient rest = stick(1001, 0, 0);
  hero->SetLogicLastDirection(&rest);
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
  EXPECT_EQ(hero->m_v3CurrentFaceDirection, FixVector3::Zero);
  // The hero is set walking again first, so that the null operation has something to stop. Null
  // stands for a frame in which the player sent nothing.
  hero->SetLogicLastDirection(&go);
  hero->SetLogicLastDirection(nullptr);
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);

  // A computer player's hero is moved by the computer player alone.
  p2->m_bAiOpen = true;
  UnitHero* computer = makeHero(p2, at(3, 3));
  computer->SetLogicLastDirection(&go);
  EXPECT_EQ(computer->m_fixCurrentMoveSpeed, Fix64::Zero);
}

TEST_F(HeroUnit, EachDeflectedFrameWalksOneStepAlongTheFacing) {
  openGrid(20, 20);
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  hero->updateLogic(dt());  // initialises
  const Packet::GameOpToClient go = stick(1001, 100, 53);
  for (int i = 0; i < 5; ++i) {
    // Taken anew each round, so each frame is checked as a single step from where the hero really
    // stood.
    const FixVector3 before = hero->m_fixv3LogicPosition;
    hero->SetLogicLastDirection(&go);
    // The speed is multiplied by the frame length first and by the facing afterwards. Fixed-point
    // products drop low bits, so another grouping could miss the exact equality below.
    const Fix64 step = hero->getMoveSpeed() * GameData::g_fixFrameLen;
    const FixVector3 facing = hero->m_v3CurrentFaceDirection;
    hero->updateLogic(dt());
    EXPECT_EQ(hero->m_fixv3LogicPosition, before + FixVector3(facing.x * step, Fix64::Zero, facing.z * step)) << i;
  }
  const FixVector3 stopped = hero->m_fixv3LogicPosition;
  // Without an operation the hero stops within the same frame; it does not slide on or keep its
  // last direction.
  hero->SetLogicLastDirection(nullptr);
  hero->updateLogic(dt());
  EXPECT_EQ(hero->m_fixv3LogicPosition, stopped);
}

TEST_F(HeroUnit, StrengthDrainsWhileWalkingAndRecoversWhileStanding) {
  UnitHero* hero = makeHero(p1, at(0, 0));
  hero->m_bEnableStrength = true;
  // The first update only initialises the hero, so it is left out of the walked time.
  hero->updateLogic(dt());
  const Packet::GameOpToClient go = stick(1001, 100, 0);
  Fix64 walked;
  int lastTick = UnitHero::kMaxStrength;
  while (walked < Fix64(18)) {
    hero->SetLogicLastDirection(&go);
    hero->updateLogic(dt());
    walked += dt();
    // Shifting the raw value by 12 bits leaves whole seconds, and each one costs 7. After 2.5 s
    // the raw value is 10240, the shift gives 2, and 14 are gone.
    const int expected = std::max(0, UnitHero::kMaxStrength - 7 * static_cast<int>(walked.m_rawValue >> 12));
    ASSERT_EQ(hero->stregth(), expected) << walked.ToString();
    lastTick = hero->stregth();
  }
  // 17 s of walking leave 1; the 18th second floors it at 0.
  EXPECT_EQ(lastTick, 0);

  // At 0 the hero walks at 0.6 of its speed, with the product of a double.
  const Fix64 base = hero->m_fixBaseMoveSpeed;
  EXPECT_EQ(hero->getMoveSpeed(), base * 0.6);
  // The strength is still 0 here, yet the hero is back at full speed: the flag governs the
  // slow-down as well as the drain.
  hero->m_bEnableStrength = false;
  EXPECT_EQ(hero->getMoveSpeed(), base);
  hero->m_bEnableStrength = true;

  // Recovery starts from the 0 the walk left behind, which is why the expected value below has no
  // starting amount.
  Fix64 stood;
  while (stood < Fix64(15)) {
    hero->SetLogicLastDirection(nullptr);
    hero->updateLogic(dt());
    stood += dt();
    // Each whole second of standing returns 8, so 14.9 s give 8 * 14 = 112 and the 15th second
    // reaches the maximum of 120.
    const int expected = std::min(UnitHero::kMaxStrength, 8 * static_cast<int>(stood.m_rawValue >> 12));
    ASSERT_EQ(hero->stregth(), expected) << stood.ToString();
  }
  EXPECT_EQ(hero->stregth(), UnitHero::kMaxStrength);
}

TEST_F(HeroUnit, WithStrengthOffNothingDrains) {
  UnitHero* hero = makeHero(p1, at(0, 0));
  ASSERT_FALSE(hero->m_bEnableStrength);
  hero->updateLogic(dt());
  const Packet::GameOpToClient go = stick(1001, 100, 0);
  // Forty frames are about 2.7 s, long enough for two drains of 7 if the flag were ignored.
  for (int i = 0; i < 40; ++i) {
    hero->SetLogicLastDirection(&go);
    hero->updateLogic(dt());
  }
  EXPECT_EQ(hero->stregth(), UnitHero::kMaxStrength);
}

TEST_F(HeroUnit, CheckLockedByUnitWithNoIdsFindsNothing) {
  UnitHero* hero = makeHero(p1, at(0, 0));
  EXPECT_EQ(hero->CheckLockedByUnit({}), 0);
}

// ---- whole battles ----

using playertest::DuelSetUp;
using playertest::FindPlayer;

class HeroInBattle : public ::testing::Test {
 protected:
  void SetUp() override { playertest::LoadSampleTables(); }
  // Runs even when an ASSERT ended the test early. The prediction test has already torn the
  // session down by then, so Teardown must bear a repeated call.
  void TearDown() override { session.Teardown(); }

  BattleSession session;
};

TEST_F(HeroInBattle, TheHeroWalksByScriptedJoystickOperations) {
  FrameScript script;
  // Frames 50 to 54 push the stick fully along x, and frames 55 to 59 push it 53 hundredths along
  // z.
  for (int f = 50; f < 60; ++f) {
    Packet::SingleFramePacket frame;
    frame.set_frame(f);
    *frame.add_ops() = stick(1001, f < 55 ? 100 : 0, f < 55 ? 0 : 53);
    script.Add(frame);
  }
  BattleSessionOptions options;
  options.script = std::move(script);
  options.localPlayerId = 1001;
  session.SetUp(DuelSetUp(), std::move(options));
  std::map<int, FixVector3> positions;
  Fix64 step;
  // Positions are recorded per battle frame and not per Step, because a step of 1/60 s is shorter
  // than a battle frame. The callback sees a frame after its operations were applied.
  session.SetFrameCallback([&] {
    const UnitHero* hero = FindPlayer(1001)->m_hero;
    positions[session.Frame()] = hero->m_fixv3LogicPosition;
    if (session.Frame() == 50) step = FindPlayer(1001)->m_hero->getMoveSpeed() * GameData::g_fixFrameLen;
  });
  while (session.Frame() < 65) session.Step(1.0f / 60.0f);
  // The callback refers to locals of this test while the session belongs to the fixture and
  // outlives them, so it is removed before they go.
  session.SetFrameCallback({});

  for (int f = 50; f < 55; ++f)
    EXPECT_EQ(positions[f], positions[f - 1] + FixVector3(step, Fix64::Zero, Fix64::Zero)) << f;
  const Fix64 along(0.53f);
  for (int f = 55; f < 60; ++f)
    EXPECT_EQ(positions[f], positions[f - 1] + FixVector3(Fix64::Zero, Fix64::Zero, along * step)) << f;
  for (int f = 60; f <= 65; ++f) EXPECT_EQ(positions[f], positions[59]) << f;
}

// The server of a matched battle, played by the test: it relays each
// operation of the local player a few frames after it was sent, one frame
// per rendered frame, so the local hero's prediction has something to do.
class DelayedServer : public LocalFrameExchange {
 public:
  explicit DelayedServer(bool hidePrediction) : m_hide(hidePrediction) {}

  // Collects what the client sent, then relays the next frame.
  void Relay(int delay) {
    ++m_tick;
    const Packet::GamePacketToServer heartbeat = BuildHeartbeat(0);
    // A heartbeat can repeat operations that were sent before. Packet ids rise, so anything up to
    // the last id seen is skipped and each operation is queued once.
    for (const auto& op : heartbeat.ops())
      if (op.packetid() > m_lastSeen) {
        m_pending.push_back({m_tick, op});
        m_lastSeen = op.packetid();
      }
    Packet::GamePacket packet;
    Packet::SingleFramePacket* frame = packet.add_frames();
    frame->set_frame(++m_frame);
    // At most one operation goes out per frame, oldest first. With a delay of 6, one collected at
    // tick 10 is relayed at tick 16. The empty test must come first, since front() needs an
    // element.
    if (!m_pending.empty() && m_pending.front().tick + delay <= m_tick) {
      // This refers into the queue, so everything needed from it, the acknowledged id included, is
      // read before pop_front() destroys the element.
      const Packet::GameOpToServer& sent = m_pending.front().op;
      Packet::GameOpToClient* op = frame->add_ops();
      op->set_playerid(PlayerId());
      op->set_x(sent.x());
      op->set_y(sent.y());
      op->set_packetid(sent.packetid());
      m_acked = sent.packetid();
      m_pending.pop_front();
    }
    // The acknowledgement goes with every frame, also one without operations, and then repeats the
    // last relayed id.
    packet.set_ackpacketid(m_acked);
    ReceiveGamePacket(packet, 0);
  }

  // Without the operations already sent there is nothing to predict from.
  std::size_t LocalRenderCommandCount() const override {
    return m_hide ? 0 : LocalFrameExchange::LocalRenderCommandCount();
  }

 protected:
  bool HasMatch() const override { return true; }

 private:
  struct Pending {
    int tick;
    Packet::GameOpToServer op;
  };
  bool m_hide;
  int m_tick = 0;
  int m_frame = 0;
  int m_lastSeen = 0;
  int m_acked = 0;
  std::deque<Pending> m_pending;
};

TEST_F(HeroInBattle, ThePredictionRunsAheadAndNeverChangesTheBattle) {
  const auto run = [&](bool hide, int& aheadFrames, bool& caughtUp) {
    FrameScript input;
    for (int f = 50; f < 70; ++f) {
      Packet::SingleFramePacket frame;
      frame.set_frame(f);
      *frame.add_ops() = stick(1001, 100, 20);
      input.Add(frame);
    }
    auto server = std::make_shared<DelayedServer>(hide);
    BattleSessionOptions options;
    options.script = std::move(input);
    // The script plays the part of the local player's stick: its operations go out through the
    // exchange and reach the battle only when the server relays them.
    options.scriptAsInput = true;
    options.localPlayerId = 1001;
    options.exchange = server;
    session.SetUp(DuelSetUp(), std::move(options));
    std::map<int, std::uint64_t> digests;
    aheadFrames = 0;
    session.SetFrameCallback([&] {
      digests[session.Frame()] = session.Digest();
      const UnitHero* hero = FindPlayer(1001)->m_hero;
      // The stick points toward positive x throughout, so a drawn position with the larger x is
      // ahead of the battle.
      if (hero->m_v3RenderPosition.x > hero->m_fixv3LogicPosition.x) ++aheadFrames;
      // Overwritten in each frame, so the value left at the end is that of the last frame.
      caughtUp = hero->m_v3RenderPosition == hero->m_fixv3LogicPosition;
    });
    // One rendered step is exactly one battle frame (273/4096 s), which keeps the server's frames
    // and the session's in pace.
    const float frameLen = static_cast<float>(Fix64::FromRaw(273));
    // The cap makes a stalled battle fail at the frame check below instead of looping for ever.
    for (int i = 0; i < 2000 && session.Frame() < 110; ++i) {
      server->Relay(6);
      session.Step(frameLen);
    }
    session.SetFrameCallback({});
    EXPECT_GE(session.Frame(), 110);
    // Twenty scripted frames, 50 to 69, make twenty operations; each must be sent once and come
    // back once.
    EXPECT_EQ(server->RecvMoveCommandCount(), 20);
    EXPECT_EQ(server->SendMoveCommandCount(), 20);
    session.Teardown();
    return digests;
  };
  int aheadWith = 0;
  int aheadWithout = 0;
  bool caughtUpWith = false;
  bool caughtUpWithout = false;
  const std::map<int, std::uint64_t> predicted = run(false, aheadWith, caughtUpWith);
  const std::map<int, std::uint64_t> plain = run(true, aheadWithout, caughtUpWithout);
  EXPECT_GT(aheadWith, 5);
  EXPECT_EQ(aheadWithout, 0);
  // Once everything sent was applied the drawn hero stands where the battle has it.
  EXPECT_TRUE(caughtUpWith);
  ASSERT_EQ(predicted.size(), plain.size());
  // The maps hold a digest for each frame, so a prediction that touched the battle even for one
  // frame would show, and the failing output would name it.
  EXPECT_EQ(predicted, plain);
}

}  // namespace
}  // namespace unittest
