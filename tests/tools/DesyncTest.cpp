// The desync tool's reading and comparing of digest logs and state dumps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/desync/DesyncError.h"
#include "tools/desync/DesyncFinder.h"

namespace HotFix_Common {
namespace {

using ::testing::HasSubstr;

// The name only labels the log in error messages, which the tests below look for as "a.log:line".
DigestLog digests(const std::string& text, const std::string& name = "a.log") {
  std::istringstream in(text);
  return ReadDigestLog(in, name);
}

// Returns the message of the refusal, or an empty string if the text was accepted, so a case that
// wrongly passes fails on its expected substring. Other exception types escape and fail the test.
std::string errorOf(const std::string& text) {
  try {
    digests(text);
  } catch (const DesyncInputError& e) {
    return e.what();
  }
  return "";
}

TEST(DigestLog, ReadsDigestLinesAndSkipsTheRunsOtherOutput) {
  // The third line ends in CRLF: the carriage return must not be taken for a seventeenth digit.
  // The lines that do not start with "digest" are skipped.
  const DigestLog log = digests(
      "digest 25 00000000000000ff\n"
      "frames run: 50, logic time 3.333 s\n"
      "digest 50 0123456789abcdef\r\n"
      "result: {}\n");
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].frame, 25);
  EXPECT_EQ(log.entries[0].digest, 0xffu);
  EXPECT_EQ(log.entries[1].frame, 50);
  EXPECT_EQ(log.entries[1].digest, 0x0123456789abcdefu);
}

TEST(DigestLog, RefusesMalformedLinesNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"digest\n", "a.log:1: a digest line without frame and digest"},
      {"digest 12\n", "a.log:1: not a digest line"},
      {"digest 1 2 0123456789abcdef\n", "a.log:1: not a digest line"},
      {"x\ndigest ten 0123456789abcdef\n", "a.log:2: not a digest line"},
      {"digest -3 0123456789abcdef\n", "a.log:1: not a digest line"},
      {"digest 3 0123456789abcde\n", "a.log:1: not a digest line"},
      {"digest 3 0123456789ABCDEF\n", "a.log:1: not a digest line"},
      {"digest 3 0123456789abcdefa\n", "a.log:1: not a digest line"},
      {"digest 99999999999 0123456789abcdef\n", "a.log:1: not a digest line"},
      {"digest 5 0123456789abcdef\ndigest 5 0123456789abcdef\n", "a.log:2: frame 5 comes after frame 5"},
      {"digest 5 0123456789abcdef\ndigest 4 0123456789abcdef\n", "a.log:2: frame 4 comes after frame 5"},
      {"", "a.log: no digest lines"},
      {"frames run: 100\n", "a.log: no digest lines"},
  };
  for (const Case& c : cases) EXPECT_THAT(errorOf(c.text), HasSubstr(c.message)) << c.text;
}

TEST(DigestLog, MissingFileAndDirectoryAreRefused) {
  // The inner catch checks the message and rethrows, so that EXPECT_THROW can check the type as
  // well.
  EXPECT_THROW(
      {
        try {
          ReadDigestLogFile("/nonexistent/run.log");
        } catch (const DesyncInputError& e) {
          EXPECT_THAT(e.what(), HasSubstr("/nonexistent/run.log: no such file"));
          throw;
        }
      },
      DesyncInputError);
  // On Linux a directory can be opened like a file and fails only when read, so it is a case apart
  // from the missing file.
  EXPECT_THROW(ReadDigestLogFile("/"), DesyncInputError);
}

TEST(CompareDigestLogs, EqualLogsAgree) {
  const auto c = CompareDigestLogs(digests("digest 1 0000000000000001\ndigest 2 0000000000000002\n"),
                                   digests("digest 1 0000000000000001\ndigest 2 0000000000000002\n", "b.log"));
  EXPECT_TRUE(c.Agree());
  EXPECT_EQ(c.commonFrames, 2);
  EXPECT_THAT(DescribeDigests(c), HasSubstr("agree on every frame both logs hold (2 frames, 1 to 2)"));
}

TEST(CompareDigestLogs, NamesTheFirstDifferingFrameAndTheLastAgreeingOne) {
  const auto c = CompareDigestLogs(
      digests("digest 1 0000000000000001\ndigest 2 0000000000000002\ndigest 3 0000000000000003\ndigest 4 0000000000000004\n"),
      digests("digest 1 0000000000000001\ndigest 2 0000000000000002\ndigest 3 00000000000000aa\ndigest 4 00000000000000bb\n"));
  // The optional is dereferenced below, so an empty one has to stop the test here.
  ASSERT_TRUE(c.firstDifferingA);
  EXPECT_FALSE(c.Agree());
  // Frame 4 differs as well, but the first difference is what counts.
  EXPECT_EQ(c.firstDifferingA->frame, 3);
  EXPECT_EQ(c.firstDifferingB->digest, 0xaau);
  EXPECT_EQ(c.lastAgreeing, 2);
  const std::string text = DescribeDigests(c);
  EXPECT_THAT(text, HasSubstr("the digests part at frame 3: a 0000000000000003, b 00000000000000aa"));
  // With frame 2 agreeing and 3 differing, the range is a single frame. The newline in the pattern
  // rules out a "to" after it.
  EXPECT_THAT(text, HasSubstr("parted in frame 3\n"));
}

TEST(CompareDigestLogs, ComparesOnlyTheFramesBothLogsHold) {
  // a every frame, b every third: the parting lies between b's frames.
  const auto c = CompareDigestLogs(
      digests("digest 3 0000000000000003\ndigest 4 0000000000000004\ndigest 5 0000000000000005\ndigest 6 0000000000000006\n"),
      digests("digest 3 0000000000000003\ndigest 6 0000000000000009\n"));
  // Only frames 3 and 6 are in both logs; a's 4 and 5 have no partner and are not differences.
  EXPECT_EQ(c.commonFrames, 2);
  ASSERT_TRUE(c.firstDifferingA);
  EXPECT_EQ(c.firstDifferingA->frame, 6);
  // The range starts one after the last agreeing frame, 3, and ends at the first differing one, 6,
  // since b says nothing about the frames between.
  EXPECT_THAT(DescribeDigests(c), HasSubstr("parted in frames 4 to 6"));
}

TEST(CompareDigestLogs, DifferingAtTheFirstCommonFrameSaysSo) {
  const auto c = CompareDigestLogs(digests("digest 10 0000000000000001\n"), digests("digest 10 0000000000000002\n"));
  // No earlier frame agrees, so the range of the parting has no lower end.
  EXPECT_FALSE(c.lastAgreeing);
  EXPECT_THAT(DescribeDigests(c), HasSubstr("first frame both logs hold"));
}

TEST(CompareDigestLogs, LogsThatStopApartDiffer) {
  const auto c = CompareDigestLogs(digests("digest 10 0000000000000001\ndigest 17 0000000000000002\n"),
                                   digests("digest 10 0000000000000001\ndigest 20 0000000000000003\n"));
  // The one common frame, 10, agrees, so there is no differing pair. Agree() is still false
  // because the logs end at different frames, 17 and 20.
  EXPECT_FALSE(c.firstDifferingA);
  EXPECT_FALSE(c.Agree());
  EXPECT_THAT(DescribeDigests(c), HasSubstr("but a ends at frame 17 and b at frame 20"));
}

TEST(CompareDigestLogs, LogsWithoutACommonFrameAreRefused) {
  // The digests are equal but belong to frames 1 and 2. Nothing can be compared, and this must not
  // be reported as agreement.
  EXPECT_THROW(CompareDigestLogs(digests("digest 1 0000000000000001\n"), digests("digest 2 0000000000000001\n")),
               DesyncInputError);
}

DumpComparison compareDumps(const std::string& a, const std::string& b) {
  // The streams are declared before the readers built on them, so they outlive them.
  std::istringstream inA(a), inB(b);
  StateDumpReader ra(inA, "a.dump"), rb(inB, "b.dump");
  return CompareDumps(ra, rb);
}

// Like errorOf, gives an empty string when both dumps are accepted.
std::string dumpErrorOf(const std::string& a, const std::string& b) {
  try {
    compareDumps(a, b);
  } catch (const DesyncInputError& e) {
    return e.what();
  }
  return "";
}

const std::string kFrame5 =
    "5 battle#0 frame 5\n"
    "5 troop#1/player#1001 energy 4096\n"
    "5 troop#1/player#1001 units 1\n"
    "5 troop#1/player#1001/unit#7 hp 4096000\n";

TEST(CompareDumps, EqualDumpsAgree) {
  const auto c = compareDumps(kFrame5, kFrame5);
  EXPECT_FALSE(c.differ);
  EXPECT_EQ(c.commonFrames, 1);
  EXPECT_THAT(DescribeDumps(c), HasSubstr("agree on every frame both hold (1 frames, 5 to 5)"));
}

TEST(CompareDumps, NamesObjectFieldAndBothValues) {
  std::string b = kFrame5;
  // The search finds the unit's hp only: the energy line holds 4096 followed by a newline, which
  // does not match the longer number.
  b.replace(b.find("4096000"), 7, "4091904");
  // Both dumps go on with an equal frame 6, which must not cover up the difference in frame 5.
  const auto c = compareDumps(kFrame5 + "6 battle#0 frame 6\n", b + "6 battle#0 frame 6\n");
  ASSERT_TRUE(c.differ);
  EXPECT_EQ(c.frame, 5);
  EXPECT_THAT(DescribeDumps(c),
              HasSubstr("the states part at frame 5: troop#1/player#1001/unit#7 hp is 4096000 in a, 4091904 in b"));
}

TEST(CompareDumps, ADifferentObjectAtTheSamePlaceIsNamedWithItsLines) {
  std::string b = kFrame5;
  b.replace(b.find("unit#7"), 6, "unit#8");
  const auto c = compareDumps(kFrame5, b);
  ASSERT_TRUE(c.differ);
  EXPECT_THAT(DescribeDumps(c), HasSubstr("a has troop#1/player#1001/unit#7 hp 4096000 (line 4) where b has "
                                          "troop#1/player#1001/unit#8 hp 4096000 (line 4)"));
}

TEST(CompareDumps, AFrameStateThatEndsEarlyIsADifference) {
  const std::string longer = kFrame5 + "5 troop#1/player#1001/unit#9 hp 1\n";
  // After its four lines a goes on with frame 6 while b still has a line of frame 5. The two must
  // not be paired as if they were the same frame.
  auto c = compareDumps(kFrame5 + "6 battle#0 frame 6\n", longer + "6 battle#0 frame 6\n");
  ASSERT_TRUE(c.differ);
  EXPECT_THAT(DescribeDumps(c), HasSubstr("a's state of the frame ends where b goes on with troop#1/player#1001/unit#9 hp 1"));
  // The sides are swapped, and here the shorter state ends with the file and not with a next
  // frame.
  c = compareDumps(longer, kFrame5);
  ASSERT_TRUE(c.differ);
  EXPECT_THAT(DescribeDumps(c), HasSubstr("b's state of the frame ends"));
}

TEST(CompareDumps, FramesOnlyOneDumpHoldsAreSkipped) {
  // a dumped every frame, b only frame 5; a's frame 4 differs from nothing.
  const auto c = compareDumps("3 battle#0 frame 3\n4 battle#0 frame 4\n" + kFrame5, kFrame5 + "9 battle#0 frame 9\n");
  // Unlike digest logs, dumps that end at different frames still agree: b's frame 9 is skipped
  // just as a's 3 and 4 are.
  EXPECT_FALSE(c.differ);
  EXPECT_EQ(c.commonFrames, 1);
  EXPECT_EQ(c.firstCommon, 5);
}

TEST(CompareDumps, TheFirstDifferingFrameIsReported) {
  std::string a, b;
  for (int f = 1; f <= 4; ++f) {
    a += std::to_string(f) + " battle#0 randSeed 11\n";
    // The seeds part from frame 3 on, so frame 4 differs too and the test can tell the first
    // difference from the last.
    b += std::to_string(f) + " battle#0 randSeed " + (f >= 3 ? "12" : "11") + "\n";
  }
  const auto c = compareDumps(a, b);
  ASSERT_TRUE(c.differ);
  EXPECT_EQ(c.frame, 3);
}

TEST(CompareDumps, RefusesMalformedDumps) {
  struct Case {
    std::string a;
    const char* message;
  };
  // Each line needs exactly four parts separated by single spaces: the double space in "5  frame
  // 5" leaves the object empty. The value of twenty nines is beyond 64 bits. Frames may repeat
  // from line to line, but not fall.
  const Case cases[] = {
      {"5 battle#0 frame\n", "a.dump:1: not a state dump line"},
      {"5 battle#0 frame 5 6\n", "a.dump:1: not a state dump line"},
      {"5 battle#0 frame five\n", "a.dump:1: not a state dump line"},
      {"x battle#0 frame 5\n", "a.dump:1: not a state dump line"},
      {"5  frame 5\n", "a.dump:1: not a state dump line"},
      {"-1 battle#0 frame 5\n", "a.dump:1: not a state dump line"},
      {"5 battle#0 frame 99999999999999999999\n", "a.dump:1: not a state dump line"},
      {"5 battle#0 frame 5\n4 battle#0 frame 4\n", "a.dump:2: frame 4 comes after frame 5"},
      {"", "a.dump: no state dump lines"},
  };
  for (const Case& c : cases) EXPECT_THAT(dumpErrorOf(c.a, kFrame5), HasSubstr(c.message)) << c.a;
}

TEST(CompareDumps, DumpsWithoutACommonFrameAreRefused) {
  // Both dumps are well formed; the refusal comes from the comparison, not from the reading.
  EXPECT_THAT(dumpErrorOf("4 battle#0 frame 4\n", kFrame5), HasSubstr("share no frame"));
}

}  // namespace
}  // namespace HotFix_Common
