// Setting a battle up: the order of the battle screen, refusals that leave
// nothing behind, the map level's camera set-up, and the seed.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/BattleSetUpCheck.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"
#include "net/wire/Json.h"

namespace HotFix_Common {
namespace {

// Sets whole battles up through BattleSession and reads the outcome from process-wide state:
// GameData's statics, the current Scene and SRandom's seed. Since only one session may hold that
// state, tests that compare two runs let the first session go before the second is set up. The
// refusal tests expect SetUp to throw and then check that no map is left. The digest tests run the
// same battle twice and compare the collected per-frame digests. The fixture supplies a fresh
// resource root and an empty configuration store for each test.
class RecordingCamera : public CameraFollow {
 public:
  void InitMoveBounds(const Bounds& b) override { bounds = b; }
  // Stays empty until InitMoveBounds is called, so a test can tell a camera that was never set up
  // from one given zero bounds.
  std::optional<Bounds> bounds;
};

class Session : public ::testing::Test {
 protected:
  // The configuration store is the hall's input and outlives battles.
  void SetUp() override { ConfigDataUtils::Instance().Clear(); }
  void TearDown() override {
    // A test's sink may capture its local vector by reference. The vector is gone once the test
    // body returns, so the sink has to go before anything else logs.
    LogTools::SetErrorSink({});
    ConfigDataUtils::Instance().Clear();
  }
  // Built with the fixture, before SetUp runs, and destroyed after TearDown, so the resource root
  // exists for the whole test body.
  battletest::TestResources resources;
};

TEST_F(Session, SetsTheBattleUpFromTheMapLevel) {
  auto camera = std::make_shared<RecordingCamera>();
  auto fog = std::make_shared<HeadlessFogWar>();
  BattleServices services = BattleServices::Headless();
  // The test keeps its own shared pointers to the camera and the fog, so it can still read them
  // after the options are moved into the session.
  services.cameraFollow = camera;
  services.fogWar = fog;
  BattleSession session;
  BattleSessionOptions options;
  options.services = services;
  options.serverConfig = battletest::SingleConfig();
  session.SetUp(battletest::SingleSetUp(), std::move(options));

  using G = GameData;
  EXPECT_EQ(G::g_GameType, RoomSingle);
  EXPECT_FALSE(G::g_bBattleEnd);
  EXPECT_EQ(G::g_nMaxEnergy, 99);
  EXPECT_EQ(G::g_nInitEnergy, 5);
  EXPECT_NE(G::g_map, nullptr);
  // The centre and size come from CameraView's bounds on the x and z axes. Centre [1, 0, -2] gives
  // (1, -2), and the size is twice the extents: [4, 0, 3] gives (8, 6).
  EXPECT_EQ(G::g_v2MapCenter, FixVector2(Fix64(1), Fix64(-2)));
  EXPECT_EQ(G::g_v2MapSize, FixVector2(Fix64(8), Fix64(6)));
  EXPECT_EQ(G::g_fMiniMapCameraSize, 5.5f);
  EXPECT_TRUE(fog->Started());
  // FogX 8 and FogY 6 in the scene's MiniMapCameraSize component; CameraSize 5.5 beside them is
  // the mini-map value checked above.
  EXPECT_EQ(fog->X(), 8);
  EXPECT_EQ(fog->Y(), 6);
  ASSERT_TRUE(camera->bounds);
  // The extents of CameraFollowRect, [2, 0, 2], not those of CameraView.
  EXPECT_EQ(camera->bounds->extents.x, 2.0f);
  const auto view = Scene::Current().Find("MapLevel1/CameraView");
  ASSERT_TRUE(view);
  EXPECT_FALSE(Scene::Current().IsActive(view)) << "the camera rectangles are hidden";
  EXPECT_FALSE(Scene::Current().IsActive(Scene::Current().Find("MapLevel1/CameraFollowRect")));
  // The default seed of SingleSetUp; it fits in 32 bits, so it arrives unchanged.
  EXPECT_EQ(SRandom::randSeed, 1234u);
  EXPECT_EQ(session.Frame(), 0);
  EXPECT_EQ(session.Exchange().PlayerId(), 1001) << "the first seat that is not a computer player";
  EXPECT_FALSE(session.Logic().IsBattlePause());
  EXPECT_TRUE(session.Logic().FireWar());

  session.Teardown();
  EXPECT_FALSE(session.IsSetUp());
  EXPECT_EQ(G::g_map, nullptr);
  EXPECT_EQ(Scene::Current().ObjectCount(), 0u);
}

TEST_F(Session, RoomThreeVThreeCapsEnergyAtTen) {
  BattleSession session;
  session.SetUp(battletest::ThreeVThreeSetUp());
  // A single-player room gets 99 instead. No serverConfig is passed here, so the cap follows from
  // the room type.
  EXPECT_EQ(GameData::g_nMaxEnergy, 10);
  EXPECT_EQ(GameData::g_GameType, Room3V3);
}

TEST_F(Session, AnUnknownRoomTypeIsRefusedAndLeavesNothing) {
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  for (int type : {0, 6, 77}) {
    auto setUp = battletest::SingleSetUp();
    setUp.set_gametype(static_cast<Packet::RoomType>(type));
    BattleSession session;
    try {
      session.SetUp(setUp);
      // ADD_FAILURE does not leave the function, so the checks after the catch and the remaining
      // types still run.
      ADD_FAILURE() << type << " accepted";
    } catch (const BattleSetupError& e) {
      EXPECT_NE(std::string(e.what()).find("错误的房间类型"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(session.IsSetUp());
    EXPECT_EQ(GameData::g_map, nullptr);
    // A refused battle counts as ended; a battle that is set up has this flag false.
    EXPECT_TRUE(GameData::g_bBattleEnd);
  }
  // The refusal carries the text, and whoever set the battle up reports it
  // once: no separate line goes to the error log.
  EXPECT_EQ(errors, std::vector<std::string>{});

  BattleSession next;
  EXPECT_NO_THROW(next.SetUp(battletest::SingleSetUp())) << "a refusal leaves the process able to battle";
}

// Set-ups a battle cannot be: each refused with one line saying why, and
// nothing left behind. (They used to run: an empty battle to its time
// limit, one player id in six seats, a thousand seats in a 3v3 room.)
TEST_F(Session, SetUpsWithoutSeatsWithATwiceSeatedPlayerOrTooManySeatsAreRefused) {
  struct Case {
    const char* name;
    Packet::GameInitPacket setUp;
    // Only a part of the refusal's text is matched, so a case names just the words that set it
    // apart.
    const char* message;
  };
  std::vector<Case> cases;
  {
    auto s = battletest::SingleSetUp();
    s.clear_players();
    cases.push_back({"no seats", s, "the set-up seats no player"});
  }
  {
    auto s = battletest::ThreeVThreeSetUp();
    // All six seats share one id, yet the refusal names the first clashing pair only, with seats
    // counted from 1.
    for (auto& p : *s.mutable_players()) p.set_playerid(1001);
    cases.push_back({"one id six times", s, "player id 1001 holds two seats (seats 1 and 2)"});
  }
  {
    auto s = battletest::SingleSetUp();
    // Id 0 clashes like other ids. This also puts three seats in a room for two, and the expected
    // text shows that the double seat is reported ahead of the seat count.
    s.mutable_players(1)->set_playerid(0);
    *s.add_players() = battletest::Seat(0, 2, true);
    cases.push_back({"id 0 twice", s, "player id 0 holds two seats (seats 2 and 3)"});
  }
  for (const auto& [type, holds] : std::vector<std::pair<Packet::RoomType, int>>{
           {Packet::ROOM_SINGLE, 2}, {Packet::ROOM_ADVENTURE, 2}, {Packet::ROOM_2V2, 4}, {Packet::ROOM_3V3, 6},
           {Packet::ROOM_3V3_TREASURE, 6}}) {
    // Each room type gets one seat more than it holds. Starting from six seats, a room for two is
    // cut to three, and a room for six grows to seven.
    auto s = battletest::ThreeVThreeSetUp();
    s.set_gametype(type);
    // Ids from 3000 up stay clear of 1001 to 1006. A repeated id would be refused with a text that
    // also contains " holds ", and the case would then match for the wrong reason.
    for (int i = s.players_size(); i <= holds; ++i) *s.add_players() = battletest::Seat(3000 + i, 1 + i % 2, true);
    while (s.players_size() > holds + 1) s.mutable_players()->RemoveLast();
    cases.push_back({Packet::RoomType_Name(type).c_str(), s, " holds "});
  }
  {
    auto s = battletest::ThreeVThreeSetUp();
    for (int i = 0; i < 1000; ++i) *s.add_players() = battletest::Seat(5000 + i, 1 + i % 2, true);
    cases.push_back({"a thousand seats", s, "1006 seats, but room type ROOM_3V3 holds 6"});
  }
  {
    auto s = battletest::SingleSetUp();
    // The bound is inclusive, so one frame too many is added: 65537 against a limit of 65536.
    for (int i = 0; i <= kMaxSetUpFrames; ++i) s.add_frames()->set_frame(i);
    cases.push_back({"too many frames", s, "the set-up carries 65537 frames, at most 65536 are taken"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleSession session;
    try {
      session.SetUp(c.setUp);
      ADD_FAILURE() << "set up";
    } catch (const BattleSetupError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
    EXPECT_FALSE(session.IsSetUp());
    EXPECT_EQ(GameData::g_map, nullptr);
  }
  // Every room type at its full seat count still battles.
  auto full = battletest::ThreeVThreeSetUp();
  BattleSession session;
  // Six seats are exactly what a 3v3 room holds, so the seat limit is inclusive.
  EXPECT_NO_THROW(session.SetUp(full));
}

// A set-up message that reaches a client once its battle is set up (a late
// repeat of the server's answer, or the bare bytes 08 04: an empty set-up)
// changes nothing of the battle: the digests of every frame stay those of
// the battle without them.
TEST_F(Session, SetUpMessagesArrivingMidBattleChangeNoDigest) {
  const std::vector<float> dts = {1.0f / 60};
  std::vector<std::uint64_t> clean;
  {
    // The inner scope ends the undisturbed battle before the second session is set up; two cannot
    // be held at once.
    BattleSession session;
    session.SetUp(battletest::ThreeVThreeSetUp());
    clean = battletest::RunDigests(session, 400, dts);
  }
  BattleSession session;
  session.SetUp(battletest::ThreeVThreeSetUp());
  std::vector<std::uint64_t> digests;
  session.SetFrameCallback([&] {
    digests.push_back(session.Digest());
    // The digest is taken first, so a message sent at frame 100 could show from frame 101 on. The
    // late packet differs in room type, seats and seed, so taking over even part of it should show
    // in a digest.
    if (session.Frame() == 100 || session.Frame() == 250) {
      Packet::GameInitPacket late = battletest::SingleSetUp(99);
      session.Exchange().ReceiveGameInit(late);
      session.Exchange().ReceiveGameInit(Packet::GameInitPacket{});
    }
  });
  while (session.Frame() < 400) session.Step(dts[0]);
  // The callback refers to digests, which is destroyed before the session because it was declared
  // later.
  session.SetFrameCallback({});
  EXPECT_EQ(GameData::g_GameType, Room3V3);
  EXPECT_EQ(digests, clean);
}

// The battle's start time comes through the clock port: pinned, it is the
// pinned time in whole milliseconds.
TEST_F(Session, TheStartTimeComesFromTheClockPort) {
  BattleServices services = BattleServices::Headless();
  // The clock counts 10,000 units to a millisecond. 17000000000009999 is 9999 units past
  // 1700000000000 ms, and the rest is cut off; rounding would give a time ending in 1.
  services.clock = std::make_shared<FixedWallClock>(17000000000009999);
  BattleSessionOptions options;
  options.services = services;
  BattleSession session;
  session.SetUp(battletest::SingleSetUp(), std::move(options));
  EXPECT_EQ(GameData::g_lGameStartTime, 1700000000000);
  session.Teardown();
  // Set up again without options, the session does not keep the pinned clock of the battle before.
  session.SetUp(battletest::SingleSetUp());
  EXPECT_EQ(GameData::g_lGameStartTime, 0) << "headless, the clock stands at 1970";
}

TEST_F(Session, ABadConfigurationRefusesTheBattle) {
  BattleSession session;
  BattleSessionOptions options;
  options.serverConfig = nlohmann::json{{"game_battle_config", {1, 2}}};
  // A configuration fault has its own exception type; catching BattleSetupError is not what this
  // test relies on.
  EXPECT_THROW(session.SetUp(battletest::SingleSetUp(), std::move(options)), GameConfigError);
  EXPECT_FALSE(session.IsSetUp());
  EXPECT_EQ(GameData::g_map, nullptr);
}

TEST_F(Session, AMissingOrBrokenMapSceneRefusesTheBattle) {
  auto setUp = battletest::SingleSetUp();
  setUp.set_map(9);
  BattleSession session;
  try {
    session.SetUp(setUp);
    FAIL();
  } catch (const BattleSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("Level/MapLevel9.json"), std::string::npos) << e.what();
  }
  // The file now exists but its closing brace is missing, so this covers a scene that cannot be
  // parsed rather than one that is not found.
  resources.Write("res/level/maplevel9.json", "{\"format\": 1");
  EXPECT_THROW(session.SetUp(setUp), BattleSetupError);

  // A level without camera rectangles keeps the map's centre and size at 0.
  BattleSessionOptions options;
  // The option takes the place of loading the level, so the set-up succeeds although map 9's file
  // is still broken.
  options.loadMapLevel = [](MapObject&) { return Scene::Current().Create("bare"); };
  session.SetUp(setUp, std::move(options));
  EXPECT_EQ(GameData::g_v2MapSize, FixVector2(Fix64::Zero, Fix64::Zero));

  // A mini-map component of the wrong form is refused.
  BattleSessionOptions bad;
  bad.loadMapLevel = [](MapObject&) {
    Scene& s = Scene::Current();
    auto level = s.Create("level");
    auto view = s.Create("CameraView", level);
    // CameraSize must be a number; the text "big" makes the component unusable, while a level with
    // no such component is accepted.
    s.SetComponent(view, "MiniMapCameraSize", {{"CameraSize", "big"}});
    return level;
  };
  EXPECT_THROW(session.SetUp(setUp, std::move(bad)), BattleSetupError);
}

TEST_F(Session, OneBattleAtATime) {
  BattleSession first;
  first.SetUp(battletest::SingleSetUp());
  BattleSession second;
  EXPECT_THROW(second.SetUp(battletest::SingleSetUp()), BattleSetupError);
  EXPECT_TRUE(first.IsSetUp());
  first.SetUp(battletest::SingleSetUp(5));  // the same session may set up again
  // The new seed shows that the second set-up really replaced the first battle.
  EXPECT_EQ(SRandom::randSeed, 5u);
  first.Teardown();
  EXPECT_NO_THROW(second.SetUp(battletest::SingleSetUp()));
}

TEST_F(Session, OptionsThatContradictEachOtherAreRefused) {
  BattleSession session;
  BattleSessionOptions replayWithScript;
  replayWithScript.replay = true;
  Packet::SingleFramePacket f;
  f.set_frame(50);
  replayWithScript.script.Add(f);
  // The set-up packet itself is valid, so the refusal comes from combining a replay with a script
  // of its own.
  EXPECT_THROW(session.SetUp(battletest::SingleSetUp(), std::move(replayWithScript)), BattleSetupError);
  BattleSessionOptions playerZero;
  playerZero.localPlayerId = 0;
  EXPECT_THROW(session.SetUp(battletest::SingleSetUp(), std::move(playerZero)), BattleSetupError);
}

TEST_F(Session, SeedsThatDifferOnlyAboveBit31GiveTheSameBattle) {
  // The session lives only inside the lambda, so each run releases its battle before the next
  // begins.
  auto run = [](std::int64_t seed) {
    BattleSession session;
    BattleSessionOptions options;
    options.serverConfig = battletest::SingleConfig();
    session.SetUp(battletest::SingleSetUp(seed), std::move(options));
    return battletest::RunDigests(session, 60, {1.0f / 60});
  };
  const auto low = run(0x12345678);
  EXPECT_EQ(run(0x12345678 + (std::int64_t{1} << 32)), low);
  // The top bit is set, so this seed is negative; its low 32 bits are still 0x12345678.
  EXPECT_EQ(run(static_cast<std::int64_t>(0xfedcba9812345678ull)), low);
  // Shows that the equalities above mean something: a change in the lowest bit does change the
  // digests.
  EXPECT_NE(run(0x12345679), low);
}

TEST_F(Session, ARandomSeedAbove2To53SurvivesJsonExactly) {
  const std::int64_t seed = (std::int64_t{1} << 53) + 1;  // no double holds it
  // The seed is read both as a string and as a bare number, and the room type both by name and by
  // value. Going through a double would turn ...993 into ...992.
  for (const std::string text : {R"({"randomseed": "9007199254740993", "gameType": "ROOM_SINGLE"})",
                                 R"({"randomseed": 9007199254740993, "gameType": 1})"}) {
    auto packet = Packet::FromJson<Packet::GameInitPacket>(text);
    ASSERT_TRUE(packet) << text;
    EXPECT_EQ(packet.value().randomseed(), seed) << text;
    auto again = Packet::FromJson<Packet::GameInitPacket>(Packet::ToJson(packet.value()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value().randomseed(), seed);
  }
  auto max = Packet::FromJson<Packet::GameInitPacket>(R"({"randomseed": "9223372036854775807"})");
  ASSERT_TRUE(max);
  EXPECT_EQ(max.value().randomseed(), std::numeric_limits<std::int64_t>::max());

  auto setUp = battletest::SingleSetUp(seed);
  BattleSession session;
  BattleSessionOptions options;
  options.record = true;
  session.SetUp(setUp, std::move(options));
  EXPECT_EQ(SRandom::randSeed, 1u) << "the low 32 bits of 2^53 + 1";
  // The generator uses only the low 32 bits, but the recording must keep all 64 of the seed as it
  // was sent.
  EXPECT_EQ(DecodeReplay(EncodeReplay(*session.Recording())).packet.randomseed(), seed);
}

}  // namespace
}  // namespace HotFix_Common
