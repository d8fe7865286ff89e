// The server's configuration and clock. The program runs once per time zone
// (TZ=UTC and TZ=Asia/Shanghai, set by ctest): the server's calendar is
// UTC+8 whatever the device's zone, so every expectation holds in both.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/util/ColorUtils.h"
#include "app/util/ConfigDataUtils.h"

namespace {

using app::ConfigDataUtils;
using nlohmann::json;

// 2024-06-20 13:45:10 UTC = 21:45:10 at UTC+8.
constexpr std::int64_t kNow = 1718891110;

// Replaces the device clock with the member now, so that server times can be checked to the
// second. setData turns fix_time into an offset, device time minus server time, and GetNowTime
// subtracts that offset from the clock. The clock function is shared by the whole class and
// captures this fixture, so TearDown must remove it before the fixture goes.
class Clock : public ::testing::Test {
 protected:
  // The lambda reads now at the time of the call, so a case can move the clock by changing the
  // member.
  void SetUp() override { ConfigDataUtils::SetClock([this] { return now; }); }
  void TearDown() override {
    ConfigDataUtils::SetClock({});
    config.SetConfig(json::object());
  }
  std::int64_t now = kNow;
  ConfigDataUtils config;
  apptest::LogLines log;
};

TEST(Zone, TheZoneAskedForIsTheOneInEffect) {
  const char* expected = std::getenv("OSTRELLE_TEST_UTC_OFFSET");
  if (!expected) GTEST_SKIP() << "run by ctest with TZ and OSTRELLE_TEST_UTC_OFFSET set";
  // localtime_r need not read TZ itself, so tzset comes first.
  tzset();
  std::time_t t = kNow;
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff counts seconds east of UTC: 28800 for UTC+8, 0 for UTC.
  EXPECT_EQ(local.tm_gmtoff, std::stol(expected)) << "TZ=" << (std::getenv("TZ") ? std::getenv("TZ") : "");
}

TEST_F(Clock, SetDataTakesTheServerTimeFromFixTimeInEveryForm) {
  const struct {
    json fixTime;
    // Device time minus server time: a fix_time of 1718891117 is 7 seconds ahead of kNow, so the
    // offset is -7 and GetNowTime gives kNow + 7.
    std::int64_t offset;
  } cases[] = {
      {kNow - 5, 5},
      {"1718891105", 5},
      {" 1718891117\n", -7},
      {"+1718891110", 0},
      {static_cast<double>(kNow - 60), 60},
      {static_cast<std::uint64_t>(kNow), 0},
  };
  for (const auto& c : cases) {
    log.lines.clear();
    config.setData({{"fix_time", c.fixTime}, {"other", 1}});
    EXPECT_EQ(config.fix_time(), c.offset) << c.fixTime.dump();
    EXPECT_EQ(config.GetNowTime(), kNow - c.offset) << c.fixTime.dump();
    EXPECT_TRUE(log.lines.empty()) << c.fixTime.dump();
  }
  config.setData({{"fix_time", kNow - 5}});
  EXPECT_EQ(config.GetNowTime(), kNow - 5) << "right after setData the server's clock is its fix_time";
  // With the offset still 5, the clock now reads kNow + 3 - 5 = kNow - 2.
  now += 3;
  EXPECT_EQ(config.GetNowTime(), kNow - 2) << "and runs on with the device's";
}

TEST_F(Clock, SetDataWithoutAWholeNumberInFixTimeKeepsTheTableAndTheDeviceClock) {
  // The last string of digits is too large for 64 bits; 1.5 and true are refused although they are
  // JSON scalars that could be converted.
  for (const json& bad : {json("abc"), json(1.5), json(true), json(nullptr), json("+-5"), json("5 5"), json(""),
                          json("99999999999999999999"), json::array({1})}) {
    // Sets an offset of 100 first, so the 0 expected below proves that a bad value resets it and
    // does not leave the old one standing.
    config.setData({{"fix_time", kNow - 100}});
    log.lines.clear();
    config.setData({{"fix_time", bad}, {"game_battle_config", "[]"}});
    EXPECT_EQ(config.fix_time(), 0) << bad.dump();
    EXPECT_EQ(config.GetNowTime(), kNow) << bad.dump();
    EXPECT_EQ(config.GetVal("game_battle_config"), json("[]")) << bad.dump() << ": the table is kept";
    EXPECT_EQ(log.lines.size(), 1u) << bad.dump();
  }
  log.lines.clear();
  // A missing fix_time is treated like an unreadable one: the table is taken and one line is
  // logged.
  config.setData({{"no_fix_time", 1}});
  EXPECT_EQ(config.GetVal("no_fix_time"), json(1));
  EXPECT_EQ(log.lines.size(), 1u);
  config.setData(json::array());
  EXPECT_EQ(config.Table(), json::object()) << "anything but an object empties the table";
  EXPECT_EQ(config.GetVal("no_fix_time"), std::nullopt);
}

TEST_F(Clock, AStampReadsAtUtcPlusEight) {
  using namespace std::chrono;
  // Builds a calendar reading with no zone attached, so the comparison does not depend on TZ.
  const auto at = [](int y, unsigned m, unsigned d, int h, int min, int s) {
    return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
  };
  EXPECT_EQ(ConfigDataUtils::GetDateTimeByStamp(0), at(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(ConfigDataUtils::GetDateTimeByStamp(kNow), at(2024, 6, 20, 21, 45, 10));
  // -28800 is eight hours before the epoch, which the shift to UTC+8 brings back to exactly
  // midnight.
  EXPECT_EQ(ConfigDataUtils::GetDateTimeByStamp(-28800), at(1970, 1, 1, 0, 0, 0));
  // Adding 28800 seconds to the largest value would overflow a signed 64-bit integer.
  EXPECT_EQ(ConfigDataUtils::GetDateTimeByStamp(std::numeric_limits<std::int64_t>::max()).time_since_epoch().count(),
            std::numeric_limits<std::int64_t>::max())
      << "saturates instead of wrapping";
}

TEST_F(Clock, TheDayStartsAtMidnightUtcPlusEight) {
  // Server times (Unix) and the Unix time of 00:00 of their UTC+8 day.
  const struct {
    std::int64_t server;
    std::int64_t day0;
  } cases[] = {
      {kNow, 1718812800},            // 2024-06-20 21:45 at UTC+8 -> 2024-06-20 00:00 UTC+8 = 06-19 16:00 UTC
      {1718812800, 1718812800},      // midnight itself
      {1718812799, 1718726400},      // one second before: the day before
      {1718899199, 1718812800},      // 23:59:59 of the same day
      {0, -28800},                   // 1970-01-01 08:00 UTC+8
      {-28801, -115200},             // before 1970 the floor still goes down
  };
  for (const auto& c : cases) {
    // The offset becomes kNow - c.server, so GetNowTime returns c.server itself. For -28801 the
    // shift by 28800 gives -1, whose floor is day -1: -86400 - 28800 = -115200. Division that
    // truncates toward zero would give -28800.
    config.setData({{"fix_time", c.server}});
    EXPECT_EQ(config.GetNowDay0Stamp(), c.day0) << c.server;
  }
}

TEST(Colours, TheFixedListsAndTheVipNameColour) {
  using app::Color32;
  // The lists are checked by position, so reordering these entries fails as much as changing a
  // colour.
  EXPECT_EQ(app::ColorUtils::GlowList[0], (Color32{88, 55, 90, 255}));
  EXPECT_EQ(app::ColorUtils::GlowList[2], (Color32{13, 56, 98, 255}));
  EXPECT_EQ(app::ColorUtils::AdventureTypeList[1], (Color32{204, 95, 255, 255}));
  EXPECT_EQ(ConfigDataUtils::GetVipNameColor(true), (Color32{253, 210, 76, 255}));
  EXPECT_EQ(ConfigDataUtils::GetVipNameColor(false), (Color32{255, 255, 255, 255}));
}

}  // namespace
