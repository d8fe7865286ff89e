/*
 * Holds a text under one lock; both writers trim it before letting go, so Get copies a text within
 * the capacity.
 */
#include "net/DiagnosticText.h"

namespace HotFix_Common {

void DiagnosticText::Append(std::string_view entry) {
  std::lock_guard guard(m_lock);
  m_text.append(entry);
  trim();
}

void DiagnosticText::Replace(std::string text) {
  std::lock_guard guard(m_lock);
  m_text = std::move(text);
  trim();
}

std::string DiagnosticText::Get() const {
  std::lock_guard guard(m_lock);
  return m_text;
}

// The caller must hold the lock.
void DiagnosticText::trim() {
  if (m_text.size() <= m_capacity) return;
  // With capacity 10 and 14 bytes, at least 4 must go; a line break at 6 moves the cut there and
  // leaves 8.
  std::size_t cut = m_text.size() - m_capacity;
  const std::size_t entry = m_text.find('\n', cut);
  if (entry != std::string::npos) {
    cut = entry;
  } else {
    // Not in the middle of a UTF-8 sequence: skip continuation bytes.
    while (cut < m_text.size() && (static_cast<unsigned char>(m_text[cut]) & 0xC0u) == 0x80u) ++cut;
  }
  m_text.erase(0, cut);
}

}  // namespace HotFix_Common
