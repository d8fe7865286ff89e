// What the update server sends, checked before use: paths, versions,
// digests, the update file and the version list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/update/ServerChecks.h"
#include "app/update/UpdateFile.h"
#include "app/update/VersionFile.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

// Right in form, 32 hex digits, which is what these tests need: no file content is compared with
// it.
constexpr char kMd5[] = "0123456789abcdef0123456789abcdef";

// One well-formed list line with its newline, so that lines can simply be joined and the resource
// version put after them.
std::string line(const std::string& path) { return path + "," + kMd5 + ",240701.1\n"; }

TEST(ServerPath, BackslashesBecomeSlashesThenTheSegmentRuleHolds) {
  struct Case {
    std::string given;
    std::optional<std::string> usable;
  };
  // A case without a usable path must be refused. The NUL case gives its length, since a string
  // built from the bare literal would end at the NUL and become the valid path "a". The limits are
  // tested on both sides: 240 characters pass and 241 do not; the 16 segments from a to p pass,
  // and the 17th, q, is too many.
  const std::vector<Case> cases = {
      {"hotfix/HotFix_Common.dll", "hotfix/HotFix_Common.dll"},
      {"hotfix\\HotFix_Common.dll", "hotfix/HotFix_Common.dll"},
      {"../x", std::nullopt},
      {"a/../../x", std::nullopt},
      {"/etc/x", std::nullopt},
      {"C:\\x", std::nullopt},
      {"..\\x", std::nullopt},
      {"a//b", std::nullopt},
      {"a/./b", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
      {"", std::nullopt},
      {"a/", std::nullopt},
      {std::string(241, 'a'), std::nullopt},
      {std::string(240, 'a'), std::string(240, 'a')},
      {"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p", "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p"},
      {"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(CheckServerPath(c.given), c.usable);
  }
}

TEST(ServerVersion, VersionsAreOneSafeSegmentAndCompareAsDottedDecimals) {
  for (const char* good : {"240620.2", "1.29", "0", "v1_b-2"}) EXPECT_TRUE(IsVersionText(good)) << good;
  for (const char* bad : {"", ".", "..", "1/2", "1 2", "../1"}) EXPECT_FALSE(IsVersionText(bad)) << bad;
  // One safe segment by its characters, but 65 of them are too long for a version.
  EXPECT_FALSE(IsVersionText(std::string(65, '1')));

  struct Order {
    const char *a, *b;
    std::optional<int> order;
  };
  // Parts compare as numbers, so 1.10 is above 1.9 (10 against 9), and a part that is not there
  // counts as zero, so 1.0 equals 1. A letter, an empty part or the ten-digit part 1234567890
  // makes the pair incomparable, which is no order at all rather than "equal".
  for (const Order& o : std::vector<Order>{{"240620.2", "240701.1", -1},
                                           {"1.10", "1.9", 1},
                                           {"1.0", "1", 0},
                                           {"240701.1", "240701.1", 0},
                                           {"0", "240620.2", -1},
                                           {"1.x", "1.0", std::nullopt},
                                           {"1..2", "1.2", std::nullopt},
                                           {"1234567890", "1", std::nullopt}}) {
    SCOPED_TRACE(std::string(o.a) + " vs " + o.b);
    const auto got = CompareVersions(o.a, o.b);
    // Has to be an ASSERT: the expected order is read below whenever a result came back.
    ASSERT_EQ(got.has_value(), o.order.has_value());
    if (got) {
      // Only the sign of the result is compared, so its size is left open.
      EXPECT_EQ(*got < 0 ? -1 : (*got > 0 ? 1 : 0), *o.order);
    }
  }
}

TEST(ServerList, AGoodListParsesInOrder) {
  // The list mixes a byte order mark, a backslash path and a blank line, all of which are
  // accepted. The blank line makes no entry, so three files come out.
  const std::string text = std::string("\xEF\xBB\xBF") + line("hotfix\\HotFix_Common.dll") + line("ui/start.bundle") +
                           "\n" + line("Android.bundle") + "240701.1";
  std::string why;
  const auto list = VersionFileModel::ParseServerList(text, 10, &why);
  ASSERT_TRUE(list) << why;
  ASSERT_EQ(list->files().size(), 3u);
  EXPECT_EQ(list->files()[0].first, "hotfix/HotFix_Common.dll");
  EXPECT_EQ(list->files()[2].first, "Android.bundle");
  EXPECT_EQ(list->resVersion, "240701.1");
}

TEST(ServerList, OneBadLineRefusesTheWholeList) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string many;
  // Each line is good and each name different, so only their number, 100,000 against the cap of
  // 10,000 passed below, can refuse this list.
  for (int i = 0; i < 100000; ++i) many += line(std::to_string(i) + ".f");
  // Each text has one fault in an otherwise good list, so a refusal points to that fault.
  // "VersionFile.txt" is refused because the client keeps its own list under that name, and "a"
  // with "a/b" because one name cannot be both a file and a folder.
  const std::vector<Case> cases = {
      {"parent", line("ok.bundle") + line("../x") + "240701.1"},
      {"deep parent", line("a/../../x") + "240701.1"},
      {"absolute", line("/etc/x") + "240701.1"},
      {"drive", line("C:\\x") + "240701.1"},
      {"backslash parent", line("..\\x") + "240701.1"},
      {"empty segment", line("a//x") + "240701.1"},
      {"NUL", line(std::string("a\0x", 3)) + "240701.1"},
      {"the list itself", line("VersionFile.txt") + "240701.1"},
      {"file inside a file", line("a") + line("a/b") + "240701.1"},
      {"short MD5", std::string("a.bundle,0123,1\n") + "240701.1"},
      {"bad file version", std::string("a.bundle,") + kMd5 + ",../1\n240701.1"},
      {"no resource version", line("a.bundle")},
      {"bad resource version", line("a.bundle") + "24/07"},
      {"100,000 lines", many + "240701.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(VersionFileModel::ParseServerList(c.text, 10000, &why));
    // The caller gets a reason along with every refusal.
    EXPECT_FALSE(why.empty());
  }
}

TEST(ServerList, AShortLineLogsThePeersMessageAndRefuses) {
  apptest::LogLines log;
  std::string why;
  // The second line has a path and a digest but no version. The good line before it does not save
  // the list.
  EXPECT_FALSE(VersionFileModel::ParseServerList(line("a.bundle") + "b.bundle," + kMd5 + "\n" + "240701.1", 10, &why));
  EXPECT_TRUE(log.Has(std::string("Can not parse last update file with content b.bundle,") + kMd5));
}

TEST(UpdateFile, FourFieldsMakeTheResultWithItsBaseAddress) {
  UpdateSettings settings;
  // The fields are the address, the type, the app version and the resource version. The line break
  // before the last field and the one after it must not end up in the version. The base address is
  // the first field with "/Android/" and the app version added.
  const UpdateFileParse parse = ParseUpdateFile("https://cdn.example/res,1,1.29,\r\n240701.1\n", settings);
  EXPECT_TRUE(parse.parsed);
  EXPECT_TRUE(parse.refused.empty()) << parse.refused;
  EXPECT_EQ(parse.result.versionType, VersionType::Res);
  EXPECT_EQ(parse.result.downloadBaseUrl, "https://cdn.example/res/Android/1.29");
  EXPECT_EQ(parse.result.appVersion, "1.29");
  EXPECT_EQ(parse.result.serverResVersion, "240701.1");
}

TEST(UpdateFile, ThreeFieldsOrATypeThatIsNoNumberReadAsNoneWithTheMessage) {
  // A field missing, a type that is no number, and no text at all. All three give type None and
  // log the text as it came.
  for (const char* text : {"https://cdn.example/res,1,1.29", "https://cdn.example/res,x,1.29,240701.1", ""}) {
    SCOPED_TRACE(text);
    apptest::LogLines log;
    const UpdateFileParse parse = ParseUpdateFile(text, UpdateSettings{});
    EXPECT_FALSE(parse.parsed);
    EXPECT_EQ(parse.result.versionType, VersionType::None);
    EXPECT_TRUE(log.Has(std::string("Can not parse last update file with content ") + text));
  }
}

TEST(UpdateFile, AnUpdateFromAnUnsafeAddressOrWithBadVersionsIsRefused) {
  struct Case {
    const char* text;
    bool refused;
  };
  UpdateSettings settings;
  // With type 1 the address and both versions are checked, and plain HTTP is refused even to
  // loopback under the default settings. The last two rows carry the same bad address with types 0
  // and 2, where it is not refused.
  for (const Case& c : std::vector<Case>{{"file:///etc,1,1.29,240701.1", true},
                                         {"ftp://cdn.example/res,1,1.29,240701.1", true},
                                         {"http://cdn.example/res,1,1.29,240701.1", true},
                                         {"http://127.0.0.1:8080/res,1,1.29,240701.1", true},
                                         {"https://user:pw@cdn.example/res,1,1.29,240701.1", true},
                                         {"https://cdn.example/res,1,../..,240701.1", true},
                                         {"https://cdn.example/res,1,1.29,../240701.1", true},
                                         // Not an update: nothing of it is used.
                                         {"file:///etc,0,1.29,240701.1", false},
                                         {"file:///etc,2,1.29,240701.1", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(!ParseUpdateFile(c.text, settings).refused.empty(), c.refused);
  }
  // The setting opens plain HTTP to loopback only; the same scheme to another host stays refused.
  settings.http.allowLoopbackHttp = true;
  EXPECT_TRUE(ParseUpdateFile("http://127.0.0.1:8080/res,1,1.29,240701.1", settings).refused.empty());
  EXPECT_FALSE(ParseUpdateFile("http://cdn.example/res,1,1.29,240701.1", settings).refused.empty());
}

}  // namespace
}  // namespace app
