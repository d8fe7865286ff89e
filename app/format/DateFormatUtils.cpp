/*
 * Splits a count of seconds into units by division and remainder, after dealing with times of zero
 * or less.
 */
#include "app/format/DateFormatUtils.h"

#include <cmath>
#include <limits>

namespace HotFix_Common {
namespace {

std::string n(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string DateFormatUtils::ToMinuteSeconds(float time) {
  // Also a clock that ran past zero: not "-1:0-1".
  if (!(time > 0) || !std::isfinite(time)) return "0:00";
  const double t = time;
  const double minutes = std::floor(t / 60);
  constexpr double kBeyondInt64 = 9223372036854775808.0;  // 2^63
  // A float reaches about 3.4e38, and converting a value beyond the integer's range is undefined,
  // so huge minute counts stop at the maximum.
  const std::int64_t m =
      minutes >= kBeyondInt64 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(minutes);
  // Taken from t itself, not from m, so the result stays within 0 to 59 even when m was capped.
  const auto s = static_cast<std::int64_t>(std::floor(std::fmod(t, 60.0)));
  return n(m) + (s > 9 ? ":" : ":0") + n(s);
}

std::string DateFormatUtils::ToDayHM(std::int64_t t) {
  if (t <= 0) return "0秒";
  if (t <= 59) return n(t) + "秒";
  if (t <= 3599) return n(t / 60) + "分" + n(t % 60) + "秒";
  if (t <= 86399) return n(t / 3600) + "小时" + n(t % 3600 / 60) + "分" + n(t % 60) + "秒";
  return n(t / 86400) + "天" + n(t % 86400 / 3600) + "小时" + n(t % 3600 / 60) + "分" + n(t % 60) + "秒";
}

std::string DateFormatUtils::ToDayDH(std::int64_t t) {
  if (t >= 86400) {
    // For 90001 the remainder is 3601, and 3601 / 3600 rounds up to 2 hours.
    const auto h = static_cast<std::int64_t>(std::ceil(static_cast<double>(t % 86400) / 3600.0));
    return n(t / 86400) + "天" + n(h) + "小时";
  }
  if (t < 0) t = 0;
  return n(t / 3600) + "小时" + n(t % 3600 / 60) + "分" + n(t % 60) + "秒";
}

}  // namespace HotFix_Common
