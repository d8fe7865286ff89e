// The state digest: FNV-1a 64 over 8-byte little-endian raw values, and the
// per-object dump.

#include <sstream>

#include <gtest/gtest.h>

#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "battle/StateDigestDump.h"

namespace HotFix_Common {
namespace {

// FNV-1a 64 of the bytes, written out the long way.
std::uint64_t Fnv(std::initializer_list<unsigned char> bytes) {
  // The offset basis is the hash of no bytes, which is why a fresh digest must equal it in the
  // first test.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : bytes) {
    // XOR before the multiplication makes this FNV-1a; the product wraps modulo 2^64, as unsigned
    // arithmetic does.
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(StateDigest, HashesEachValueAsEightLittleEndianBytes) {
  StateDigest d;
  EXPECT_EQ(d.Hash(), 0xcbf29ce484222325ull);
  d.Value("a", std::int64_t{0x0102030405060708});
  EXPECT_EQ(d.Hash(), Fnv({8, 7, 6, 5, 4, 3, 2, 1}));
  StateDigest n;
  // Hashing just the int's four bytes, or filling up with zeros, would not give the eight 255
  // bytes expected.
  n.Value("b", -1);
  EXPECT_EQ(n.Hash(), Fnv({255, 255, 255, 255, 255, 255, 255, 255})) << "an int widens with its sign";
  StateDigest f;
  // One has the raw value 4096, 0x1000, so its second-lowest byte is 16 and the others are 0.
  f.Value("c", Fix64::One);
  EXPECT_EQ(f.Hash(), Fnv({0, 16, 0, 0, 0, 0, 0, 0})) << "a Fix64 is its raw value";
}

TEST(StateDigest, NamesDoNotCountButOrderDoes) {
  StateDigest a, b, c;
  a.Value("x", 1);
  a.Value("y", 2);
  b.Value("other", 1);
  b.Value("names", 2);
  c.Value("y", 2);
  c.Value("x", 1);
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_NE(a.Hash(), c.Hash());
  EXPECT_EQ(DigestText(0xabc), "0000000000000abc");
}

TEST(StateDigest, CoversTheGeneratorTheFrameAndTheClock) {
  GameData::ResetForBattle();
  const std::uint64_t start = StateDigest::Compute();
  SRandom::Next();
  const std::uint64_t drawn = StateDigest::Compute();
  EXPECT_NE(drawn, start);
  GameData::g_uGameLogicFrame = 1;
  // Compared with the digest taken just before, not with the start, so the frame number must count
  // on its own.
  EXPECT_NE(StateDigest::Compute(), drawn);
  GameData::ResetForBattle();
  EXPECT_EQ(StateDigest::Compute(), start);
  GameData::g_bRplayMode = true;
  EXPECT_EQ(StateDigest::Compute(), start) << "a replay digests like the battle it replays";
  // The battle state is global, so it is reset again for whichever test runs next.
  GameData::ResetForBattle();
}

TEST(StateDigest, TheDumpHasOneValuePerLine) {
  GameData::ResetForBattle();
  GameData::g_uGameLogicFrame = 12;
  // The dump prints the raw value of the clock, 12 * 273 = 3276.
  GameData::g_fixGameLogicTime = Fix64::FromRaw(12 * 273);
  std::ostringstream out;
  StateDigestDump::Write(out);
  const std::string text = out.str();
  EXPECT_NE(text.find("12 battle#0 frame 12\n"), std::string::npos) << text;
  EXPECT_NE(text.find("12 battle#0 clock 3276\n"), std::string::npos);
  EXPECT_NE(text.find("12 battle#0 randSeed 1\n"), std::string::npos);
  EXPECT_NE(text.find("12 troops#0 count 0\n"), std::string::npos);
  EXPECT_NE(text.find("12 tuning#0 maxEnergy 99\n"), std::string::npos);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string frame, object, field, value, extra;
    EXPECT_TRUE(static_cast<bool>(words >> frame >> object >> field >> value)) << line;
    // A fifth word must fail to read, so no name or value may contain a space.
    EXPECT_FALSE(static_cast<bool>(words >> extra)) << line;
  }
  GameData::ResetForBattle();
}

}  // namespace
}  // namespace HotFix_Common
