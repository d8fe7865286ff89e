// The time texts, the battle sort order and the version label, as tables,
// extremes included: times past the 32-bit range, negative and broken
// times, depths whose order leaves the 32-bit range.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/format/DateFormatUtils.h"
#include "view/render/ZOrderUtils.h"
#include "app/services/ShowVersion.h"
#include "battle/ports/VersionConfig.h"

namespace {

using HotFix_Common::DateFormatUtils;
using HotFix_Common::ZOrderUtils;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

TEST(Formatters, MinutesAndSeconds) {
  const struct {
    float time;
    const char* text;
  } cases[] = {
      {0, "0:00"},
      {9.99f, "0:09"},
      {10, "0:10"},
      {59.9f, "0:59"},
      {60, "1:00"},
      {125, "2:05"},
      {600, "10:00"},
      {3599.5f, "59:59"},
      {7261, "121:01"},                       // no hours: the minutes go on
      {3.0e9f, "50000000:00"},                // past a 32-bit count of seconds
      {3.0e38f, "9223372036854775807:32"},    // minutes beyond 64 bits stay at the top
      {-1, "0:00"},                           // not "-1:0-1"
      {-125, "0:00"},
      {-kInf, "0:00"},
      {kInf, "0:00"},
      {std::nanf(""), "0:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateFormatUtils::ToMinuteSeconds(c.time), c.text) << c.time;
}

TEST(Formatters, DaysHoursMinutesSeconds) {
  const struct {
    std::int64_t t;
    const char* text;
  } cases[] = {
      {std::numeric_limits<std::int64_t>::min(), "0秒"},
      {-5, "0秒"},
      {0, "0秒"},
      {1, "1秒"},
      {59, "59秒"},
      {60, "1分0秒"},
      {3599, "59分59秒"},
      {3600, "1小时0分0秒"},
      {3605, "1小时0分5秒"},
      {86399, "23小时59分59秒"},
      {86400, "1天0小时0分0秒"},
      {90061, "1天1小时1分1秒"},
      {2147483647, "24855天3小时14分7秒"},
      {2147483648LL, "24855天3小时14分8秒"},  // past 32 bits: no wrap to a negative time
      {kMax64, "106751991167300天15小时30分7秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateFormatUtils::ToDayHM(c.t), c.text) << c.t;
}

TEST(Formatters, DaysAndHoursRoundedUp) {
  const struct {
    std::int64_t t;
    const char* text;
  } cases[] = {
      {0, "0小时0分0秒"},
      {-1, "0小时0分0秒"},
      {std::numeric_limits<std::int64_t>::min(), "0小时0分0秒"},
      {59, "0小时0分59秒"},
      {3661, "1小时1分1秒"},
      // The rule's own result; "23小时39分59秒" would need 39 minutes from
      // the 3599 seconds left over after 23 hours.
      {86399, "23小时59分59秒"},
      {86400, "1天0小时"},
      {90000, "1天1小时"},
      {90001, "1天2小时"},
      {172799, "1天24小时"},
      {172800, "2天0小时"},
      {3000000000LL, "34722天6小时"},  // 2 h 40 min left, rounded up
      {kMax64, "106751991167300天16小时"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateFormatUtils::ToDayDH(c.t), c.text) << c.t;
}

TEST(Formatters, SortOrderByDepth) {
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  const struct {
    float z;
    std::int32_t order;
  } cases[] = {
      {0, 15000},
      {-0.0f, 15000},
      {1.5f, 13500},
      {-2, 17000},
      {0.0004f, 15000},  // -0.4 truncates toward zero
      {-0.0004f, 15000},
      {0.0015f, 14999},
      {15, 0},
      {16, -1000},
      {-2097152, 2097167000},    // the largest depths still in range, exactly
      {-2147483.0f, kHighest},   // the product fits 32 bits, adding 15000 does not
      {2147500.0f, kLowest},
      {1e30f, kLowest},
      {-1e30f, kHighest},
      {kInf, kLowest},
      {-kInf, kHighest},
      {std::nanf(""), 15000},
  };
  for (const auto& c : cases) EXPECT_EQ(ZOrderUtils::GetOrder(c.z), c.order) << c.z;
}

TEST(Formatters, TheVersionLabel) {
  HotFix_Common::VersionConfig::app_version = "1.29";
  HotFix_Common::VersionConfig::res_version = "240620.2";
  std::string shown;
  app::ShowVersion label([&](std::string_view text) { shown = text; });
  label.Update();
  EXPECT_EQ(shown, "1.29 build 240620.2");
}

}  // namespace
