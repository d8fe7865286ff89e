#pragma once
// The server's configuration and clock, as the shell and the scripts see
// them. The table is the one the simulation reads (this object is installed
// as its configuration source); setData also sets the clock offset from the
// table's "fix_time", the server's Unix time when it sent the table.
//
// The server's calendar runs at UTC+8: GetDateTimeByStamp reads a stamp at
// UTC+8, and GetNowDay0Stamp is the Unix time of the start of the server's
// day, whatever zone the device is in.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/util/ColorUtils.h"
#include "battle/ports/ConfigDataUtils.h"

namespace app {

class ConfigDataUtils final : public HotFix_Common::ConfigTable {
 public:
  // Created on first use; Shared() is the same object, for installing.
  static ConfigDataUtils& Instance();
  static std::shared_ptr<ConfigDataUtils> Shared();

  // Keeps `data` as the table and sets the clock offset. A table without a
  // whole number in "fix_time" (a number, or text holding one) is kept, the
  // offset becomes 0 (the server's clock is the device's) and one line is logged.
  void setData(nlohmann::json data);

  // Seconds: the device clock minus the server clock.
  std::int64_t fix_time() const;
  // The server's clock, in Unix seconds.
  std::int64_t GetNowTime() const;
  // The calendar time, without a zone, of a stamp read at UTC+8.
  static std::chrono::local_seconds GetDateTimeByStamp(std::int64_t stamp);
  // Unix seconds of 00:00:00 UTC+8 of the server's current day.
  std::int64_t GetNowDay0Stamp() const;
  static Color32 GetVipNameColor(bool isVip);

  // The device's clock in Unix seconds; tests pin it (none: the system clock).
  static void SetClock(std::function<std::int64_t()> clock);
  static std::int64_t DeviceNow();

 private:
  std::atomic<std::int64_t> m_fixTime{0};
};

}  // namespace app
