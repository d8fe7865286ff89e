/*
 * Checks the version file's text format in both directions: text goes through Parse into an
 * ordered list of files plus a resVersion, and Serialize turns that back into text. Each file line
 * holds path, MD5 and version, and the last line is the list's own version. The tests separate two
 * kinds of bad input: a line with too few fields ends the parse, while an unsafe path costs just
 * its own entry. ErrorLog captures the messages for both.
 */
#include "app/update/VersionFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ports/LogTools.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

constexpr char kBom[] = "\xEF\xBB\xBF";
// Two different hashes, so that a swapped or unreplaced entry is noticed.
constexpr char kMd5A[] = "0123456789abcdef0123456789abcdef";
constexpr char kMd5B[] = "fedcba9876543210fedcba9876543210";

// Collects the error log while a test runs.
class ErrorLog {
 public:
  // The sink holds a pointer to this object, so it must be removed before lines is destroyed. The
  // destructor sets an empty sink and does not restore an earlier one, so two of these must not
  // overlap.
  ErrorLog() {
    LogTools::SetErrorSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~ErrorLog() { LogTools::SetErrorSink({}); }
  std::vector<std::string> lines;
};

std::string listing(const std::string& lineEnd) {
  return std::string("res/json/basic_cards.json,") + kMd5A + ",240620.1" + lineEnd + "hotfix/HotFix_Common.dll," +
         kMd5B + ",240620.2" + lineEnd + "240620.2";
}

TEST(VersionFile, ParsesWithAndWithoutByteOrderMarkAndCarriageReturns) {
  // A mark left in would show up in the first path, and a carriage return left in would show up in
  // the entry's version.
  for (const std::string& text : {kBom + listing("\n"), listing("\n"), kBom + listing("\r\n")}) {
    SCOPED_TRACE(text);
    const VersionFileModel model = VersionFileModel::Parse(text);
    ASSERT_EQ(model.files().size(), 2u);
    EXPECT_EQ(model.files()[0].first, "res/json/basic_cards.json");
    EXPECT_EQ(model.files()[1].first, "hotfix/HotFix_Common.dll");
    const VersionFileInfo* dll = model.Find("hotfix/HotFix_Common.dll");
    ASSERT_NE(dll, nullptr);
    EXPECT_EQ(dll->md5, kMd5B);
    EXPECT_EQ(dll->version, "240620.2");
    EXPECT_EQ(model.resVersion, "240620.2");
  }
}

TEST(VersionFile, WritesByteOrderMarkLinesAndVersionLastWithoutLineFeed) {
  // The input has no byte order mark, so the one in the output comes from Serialize.
  const VersionFileModel model = VersionFileModel::Parse(listing("\n"));
  EXPECT_EQ(model.Serialize(), kBom + listing("\n"));
  const VersionFileModel again = VersionFileModel::Parse(model.Serialize());
  EXPECT_EQ(again.files(), model.files());
  EXPECT_EQ(again.resVersion, model.resVersion);
}

// The line for b.bundle has two fields instead of three. The entry before it is kept, c.bundle and
// the final 7 are never reached, and resVersion stays at "0.0".
TEST(VersionFile, ShortLineEndsTheParseWithItsMessage) {
  ErrorLog log;
  const VersionFileModel model =
      VersionFileModel::Parse(std::string("a.bundle,") + kMd5A + ",1\nb.bundle," + kMd5A + "\nc.bundle," + kMd5A + ",1\n7");
  ASSERT_EQ(model.files().size(), 1u);
  EXPECT_EQ(model.files()[0].first, "a.bundle");
  EXPECT_EQ(model.resVersion, "0.0");
  EXPECT_EQ(log.lines, std::vector<std::string>{"Can not parse last update file with content b.bundle," +
                                                std::string(kMd5A)});
}

TEST(VersionFile, EmptyLinesAreSkippedAndBackslashesBecomeSlashes) {
  const VersionFileModel model = VersionFileModel::Parse(std::string("\n\nhotfix\\HotFix_Common.dll,") + kMd5A + ",3\n\n9");
  EXPECT_NE(model.Find("hotfix/HotFix_Common.dll"), nullptr);
  EXPECT_EQ(model.resVersion, "9");
}

TEST(VersionFile, PathsThatCouldLeaveTheDataFolderAreDropped) {
  const std::vector<std::string> unsafe = {"/etc/passwd", "../x.bundle",   "a/../b",   "a//b",    "a/./b",
                                           "C:/x",        "a\\..\\b",      "sp ace",   "ü.bundle", "a/",
                                           "..",          "hotfix/%2e%2e"};
  // "..a" is accepted because ".." is refused only as a whole path segment.
  const std::vector<std::string> safe = {"hotfix/HotFix_Common.dll", "res/json/basic_cards.json", "a-b_c.d/e", "..a"};
  std::string text;
  for (const auto& path : unsafe) text += path + "," + kMd5A + ",1\n";
  for (const auto& path : safe) text += path + "," + kMd5A + ",1\n";
  text += "5";
  ErrorLog log;
  const VersionFileModel model = VersionFileModel::Parse(text);
  // The safe paths come after all the unsafe ones, so finding them shows that a dropped entry does
  // not stop the parse.
  ASSERT_EQ(model.files().size(), safe.size());
  for (std::size_t i = 0; i < safe.size(); ++i) EXPECT_EQ(model.files()[i].first, safe[i]);
  EXPECT_EQ(log.lines.size(), unsafe.size());
  EXPECT_EQ(model.resVersion, "5");
}

TEST(VersionFile, SetRefusesUnsafePathsAndReplacesInPlace) {
  VersionFileModel model;
  EXPECT_FALSE(model.Set("../evil.dll", {kMd5A, "1"}));
  EXPECT_TRUE(model.Set("a.bundle", {kMd5A, "1"}));
  EXPECT_TRUE(model.Set("b.bundle", {kMd5A, "1"}));
  // Setting a known path again overwrites its entry where it stands: still two files, with
  // a.bundle first.
  EXPECT_TRUE(model.Set("a.bundle", {kMd5B, "2"}));
  ASSERT_EQ(model.files().size(), 2u);
  EXPECT_EQ(model.files()[0].first, "a.bundle");
  EXPECT_EQ(model.files()[0].second.md5, kMd5B);
}

}  // namespace
}  // namespace app
