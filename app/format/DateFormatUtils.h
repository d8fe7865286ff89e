#pragma once
// The time texts of the battle clock and the script screens. Numbers are
// never padded except the seconds of "m:ss".
//
//   ToMinuteSeconds(125)  "2:05"        ToDayHM(3605)   "1小时0分5秒"
//   ToDayDH(90001)        "1天2小时"     ToDayDH(86399)  "23小时59分59秒"
//
// Everything is computed in 64 bits, so no length of time overflows; a
// negative (or not-a-number) time reads as none: "0:00", "0秒",
// "0小时0分0秒".

#include <cstdint>
#include <string>

namespace HotFix_Common {

class DateFormatUtils {
 public:
  // Minutes, ":" and the seconds in two digits; whole seconds, rounded down.
  static std::string ToMinuteSeconds(float time);
  // Seconds, minutes and seconds, hours..., days...: only the units needed.
  static std::string ToDayHM(std::int64_t t);
  // Days and hours (rounded up) from a day on; below, hours, minutes and
  // seconds.
  static std::string ToDayDH(std::int64_t t);
};

}  // namespace HotFix_Common
