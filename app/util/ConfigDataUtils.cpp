#include "app/util/ConfigDataUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "battle/ports/LogTools.h"

namespace app {
namespace {

using std::int64_t;
constexpr int64_t kServerOffset = 8 * 3600;  // UTC+8
constexpr int64_t kDay = 24 * 3600;

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t saturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The table's value as a whole number of seconds: an integer, a float with
// no fraction, or text holding a decimal integer (spaces and a sign allowed).
std::optional<int64_t> wholeSeconds(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 2^63 as a double: the first value that no longer fits.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
      return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (!v.is_string()) return std::nullopt;
  std::string_view s = v.get_ref<const std::string&>();
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // One sign at most: "+5" and "-5", not "+-5".
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::mutex& clockLock() {
  static std::mutex m;
  return m;
}
std::function<int64_t()>& clock() {
  static std::function<int64_t()> c;
  return c;
}

}  // namespace

ConfigDataUtils& ConfigDataUtils::Instance() { return *Shared(); }

std::shared_ptr<ConfigDataUtils> ConfigDataUtils::Shared() {
  static const std::shared_ptr<ConfigDataUtils> instance = std::make_shared<ConfigDataUtils>();
  return instance;
}

void ConfigDataUtils::setData(nlohmann::json data) {
  std::optional<int64_t> serverTime;
  if (data.is_object())
    if (const auto it = data.find("fix_time"); it != data.end()) serverTime = wholeSeconds(*it);
  SetConfig(std::move(data));
  if (!serverTime) {
    m_fixTime.store(0);
    HotFix_Common::LogTools::LogError(
        "ConfigDataUtils: the configuration has no whole number in \"fix_time\"; the server clock is taken as the "
        "device clock");
    return;
  }
  // Saturating: a wild server time must not wrap the clock around.
  m_fixTime.store(saturatingSub(DeviceNow(), *serverTime));
}

int64_t ConfigDataUtils::fix_time() const { return m_fixTime.load(); }

int64_t ConfigDataUtils::GetNowTime() const {
  return saturatingSub(DeviceNow(), m_fixTime.load());
}

std::chrono::local_seconds ConfigDataUtils::GetDateTimeByStamp(int64_t stamp) {
  return std::chrono::local_seconds{std::chrono::seconds{saturatingAdd(stamp, kServerOffset)}};
}

int64_t ConfigDataUtils::GetNowDay0Stamp() const {
  const int64_t local = saturatingAdd(GetNowTime(), kServerOffset);
  // Floor division: days before 1970 start below their stamps too.
  int64_t day = local / kDay;
  if (local % kDay < 0) --day;
  return saturatingSub(day * kDay, kServerOffset);
}

Color32 ConfigDataUtils::GetVipNameColor(bool isVip) {
  return isVip ? Color32{253, 210, 76, 255} : Color32{255, 255, 255, 255};
}

void ConfigDataUtils::SetClock(std::function<int64_t()> c) {
  std::lock_guard guard(clockLock());
  clock() = std::move(c);
}

int64_t ConfigDataUtils::DeviceNow() {
  {
    std::lock_guard guard(clockLock());
    if (clock()) return clock()();
  }
  // Whole seconds since 1970, truncated toward zero.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace app
