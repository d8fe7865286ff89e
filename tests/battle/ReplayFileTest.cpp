// Replay files: the encoding round trip, damaged files refused clearly, and
// a recorded battle replayed to the same digests frame for frame.

#include <string>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/GameData.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/Json.h"
#include "net/wire/MessageOps.h"

namespace HotFix_Common {
namespace {

// Encodes recorded battles, damages or rebuilds the bytes, and checks that decoding either gives
// the same data back or throws an error that says what is wrong. A file is a header with two
// lengths and a checksum, followed by the set-up packet and the configuration as JSON. The last
// test records a live session, sends the recording through the encoding, replays it and compares
// the digests of every frame.
ReplayData Sample() {
  ReplayData d;
  // The seed needs more than 32 bits, so a round trip that lost its upper half would show.
  d.packet = battletest::SingleSetUp(0x7fffffff12345678);
  d.packet.add_frames()->set_frame(0);
  auto* f = d.packet.add_frames();
  f->set_frame(1);
  f->add_ops()->set_cardid(301);
  d.serverConfig = {{"game_energy_inited", {1, 2, 3}}};
  return d;
}

// Empty text means that decoding succeeded. Exceptions of other types are not caught, so they fail
// the test instead of passing as a clean refusal.
std::string DecodeError(const std::string& bytes) {
  try {
    DecodeReplay(bytes);
  } catch (const ReplayFileError& e) {
    return e.what();
  }
  return "";
}

TEST(ReplayFile, RoundTrips) {
  const ReplayData d = Sample();
  const std::string bytes = EncodeReplay(d);
  EXPECT_EQ(bytes.substr(0, 8), "OSTRRPLY");
  const ReplayData back = DecodeReplay(bytes);
  EXPECT_TRUE(Packet::Equals(back.packet, d.packet));
  EXPECT_EQ(back.serverConfig, d.serverConfig);
  EXPECT_EQ(back.packet.randomseed(), 0x7fffffff12345678);
}

TEST(ReplayFile, EveryTruncationIsReportedAsSuch) {
  const std::string bytes = EncodeReplay(Sample());
  // Runs from no bytes at all to one byte short of the end, so cuts in the header and in either
  // section must all give the same kind of error.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::string e = DecodeError(bytes.substr(0, n));
    EXPECT_NE(e.find("truncated"), std::string::npos) << n << ": " << e;
  }
}

TEST(ReplayFile, DamageIsReportedAsCorruption) {
  const std::string good = EncodeReplay(Sample());
  // Starting behind the header leaves the lengths intact, so it is the checksum that has to notice
  // the one flipped bit.
  for (std::size_t at = kReplayHeaderSize; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x20);
    EXPECT_NE(DecodeError(bad).find("corrupt"), std::string::npos) << at;
  }
  EXPECT_NE(DecodeError(good + "x").find("1 bytes after the end"), std::string::npos);
  std::string magic = good;
  magic[0] = 'X';
  EXPECT_EQ(DecodeError(magic), "not a replay file");
  // The text is longer than a header, so it is refused for its first bytes and not for being too
  // short.
  EXPECT_EQ(DecodeError("{\"players\": []}  this is JSON, not a replay, long enough"), "not a replay file");
  std::string version = good;
  // Byte 8 is the lowest byte of the version, so the file now claims version 2.
  version[8] = 2;
  EXPECT_NE(DecodeError(version).find("version 2"), std::string::npos);
  std::string huge = good;
  // The claimed length is now far beyond any real file. It must be reported as damage before
  // anything of that size is read or allocated.
  huge[23] = 0x7f;  // the set-up length's top byte
  EXPECT_NE(DecodeError(huge).find("corrupt"), std::string::npos);
}

// The header word after the version is 0; a file from a format that gives
// it a meaning is refused rather than read as this one.
TEST(ReplayFile, AReservedWordThatIsNotZeroIsRefused) {
  const std::string good = EncodeReplay(Sample());
  // The word takes up bytes 12 to 15; testing its first, second and last byte shows that more than
  // the lowest one is looked at.
  for (const std::size_t at : {12u, 13u, 15u}) {
    std::string later = good;
    later[at] = 1;
    const std::string e = DecodeError(later);
    EXPECT_NE(e.find("unsupported replay format: the reserved header word is"), std::string::npos) << at << ": " << e;
  }
  EXPECT_EQ(DecodeError(good), "");
}

TEST(ReplayFile, SectionsThatAreNotWhatTheySayAreRefused) {
  // A consistent header and checksum over bytes that are no GameInitPacket,
  // and over a configuration that is no JSON object.
  auto build = [](const std::string& packet, const std::string& config) {
    ReplayData d;
    // An empty replay is encoded just for its first 16 bytes: the magic, the version and the
    // reserved word.
    std::string bytes = EncodeReplay(d);
    std::string out = bytes.substr(0, 16);
    auto put = [&](std::uint64_t v) {
      // Lowest byte first, eight bytes each: a size of 2 becomes 02 followed by seven zero bytes.
      for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    put(packet.size());
    put(config.size());
    std::uint64_t h = 14695981039346656037ull;
    // The sum runs over the packet and then the configuration. The bytes must be unsigned, or 0xff
    // would be sign-extended and give a different sum.
    for (unsigned char c : packet + config) h = (h ^ c) * 1099511628211ull;
    put(h);
    return out + packet + config;
  };
  EXPECT_NE(DecodeError(build("\xff\xff\xff", "{}")).find("not a GameInitPacket"), std::string::npos);
  // An empty packet section is a valid message with default fields, so the configuration alone is
  // at fault here.
  EXPECT_NE(DecodeError(build("", "[1]")).find("not a JSON object"), std::string::npos);
  EXPECT_NE(DecodeError(build("", "{")).find("not JSON"), std::string::npos);
  EXPECT_NE(DecodeError(build("", std::string(5000, '['))).find("nested"), std::string::npos);
  // The counter-check: the hand-made header is accepted, so the errors above come from the
  // sections.
  EXPECT_EQ(DecodeError(build("", "{}")), "");
}

TEST(ReplayFile, FilesNameThemselvesInErrors) {
  battletest::TempDir dir;
  const auto path = dir.path() / "battle.rpl";
  WriteReplayFile(path, Sample());
  EXPECT_TRUE(Packet::Equals(ReadReplayFile(path).packet, Sample().packet));
  const std::string bytes = EncodeReplay(Sample());
  const auto cut = dir.Write("cut.rpl", bytes.substr(0, bytes.size() - 3));
  try {
    ReadReplayFile(cut);
    FAIL();
  } catch (const ReplayFileError& e) {
    EXPECT_NE(std::string(e.what()).find(cut.string() + ": truncated"), std::string::npos) << e.what();
  }
  EXPECT_THROW(ReadReplayFile(dir.path() / "missing.rpl"), ReplayFileError);
  EXPECT_THROW(ReadReplayFile(dir.path()), ReplayFileError);
}

TEST(ReplayFile, ARecordedBattleReplaysToTheSameDigestsFrameForFrame) {
  battletest::TestResources resources;
  std::vector<std::uint64_t> live;
  ReplayData recording;
  {
    // The live session has a scope of its own, so it is gone before the replay sets up the battle
    // state again; the recording is copied out first.
    BattleSession session;
    BattleSessionOptions options;
    options.serverConfig = battletest::OtherConfig();
    options.record = true;
    for (int f : {47, 52, 100}) {
      Packet::SingleFramePacket frame;
      frame.set_frame(f);
      frame.add_ops()->set_playerid(2001);
      options.script.Add(frame);
    }
    session.SetUp(battletest::SingleSetUp(), std::move(options));
    live = battletest::RunDigests(session, 160, {1.0f / 60});
    recording = *session.Recording();
    EXPECT_EQ(session.RecordedFrames(), 160u);
  }
  ASSERT_EQ(recording.packet.frames_size(), 161) << "frame 0 to be dropped, then 160 applied frames";
  EXPECT_EQ(recording.packet.frames(0).ops_size(), 0);
  // Frame 0 takes the first place, so a frame's index in the recording is its number.
  EXPECT_EQ(recording.packet.frames(47).ops_size(), 1);

  // Through the file, with another configuration in the store: the recorded
  // one must win.
  const ReplayData decoded = DecodeReplay(EncodeReplay(recording));
  ConfigDataUtils::Instance().SetConfig(battletest::SingleConfig());
  BattleSession replay;
  BattleSessionOptions options;
  options.replay = true;
  options.serverConfig = decoded.serverConfig;
  replay.SetUp(decoded.packet, std::move(options));
  EXPECT_TRUE(GameData::g_bRplayMode);
  // The replay is driven with a different time step from the live run, so equal digests also show
  // that the step does not affect the simulation.
  const auto replayed = battletest::RunDigests(replay, 160, {1.0f / 144});
  EXPECT_EQ(replayed, live);
  // Past the recording, empty frames: the replay goes on.
  battletest::RunDigests(replay, 170, {1.0f / 60});
  // The count given to RunDigests is the frame to reach, not a number of further frames: 160 were
  // done, so ten more follow.
  EXPECT_EQ(replay.Frame(), 170);
}

}  // namespace
}  // namespace HotFix_Common
