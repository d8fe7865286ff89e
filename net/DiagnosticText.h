#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace HotFix_Common {

// A diagnostic text that other threads read and replace while a network
// thread appends to it. Guarded by its own lock and bounded: past `capacity`
// bytes the oldest entries go, so it never grows with the traffic. Entries
// begin with a line break; the text is cut only in front of one (or, for a
// single oversized entry, at a character boundary), so UTF-8 stays whole.
class DiagnosticText {
 public:
  explicit DiagnosticText(std::size_t capacity) : m_capacity(capacity) {}

  void Append(std::string_view entry);
  void Replace(std::string text);
  std::string Get() const;
  std::size_t Capacity() const { return m_capacity; }

 private:
  void trim();

  const std::size_t m_capacity;
  mutable std::mutex m_lock;
  std::string m_text;
};

}  // namespace HotFix_Common
