#pragma once
// Collects the error log for the length of a test.

#include <string>
#include <vector>

#include "battle/ports/LogTools.h"

namespace view::testing {

class LogCapture {
 public:
  LogCapture() {
    HotFix_Common::LogTools::SetErrorSink([this](std::string_view line) { m_lines.emplace_back(line); });
  }
  ~LogCapture() { HotFix_Common::LogTools::SetErrorSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return m_lines; }
  void Clear() { m_lines.clear(); }

 private:
  std::vector<std::string> m_lines;
};

}  // namespace view::testing
