/*
 * Gathers coloured lines in one text shared by the process and copies it to a panel's Text only
 * after a change.
 */
#include "app/debug/AIDebugLog.h"

#include <algorithm>

#include "view/scene/Scene.h"
#include "view/ui/Text.h"

namespace app {

std::string& AIDebugLog::builder() {
  static std::string text;
  return text;
}

bool& AIDebugLog::dirty() {
  static bool flag = false;
  return flag;
}

// With one-line texts a single erase is enough: the 41st line makes 41 newlines, and everything up
// to the first newline goes, which leaves 40.
void AIDebugLog::Append(std::string_view text, const char* colour) {
  std::string& b = builder();
  b += "<color=#";
  b += colour;
  b += '>';
  b += text;
  b += "</color>\n";
  // Only the last lines: a long battle must not grow the text without end.
  if (static_cast<std::size_t>(std::count(b.begin(), b.end(), '\n')) > kKeptLines) b.erase(0, b.find('\n') + 1);
  dirty() = true;
}

void AIDebugLog::Clear() {
  builder().clear();
  dirty() = true;
}

void AIDebugLog::OnStart() { GetScene().SetActive(Node(), false); }

void AIDebugLog::OnUpdate(float) {
  if (!dirty()) return;
  if (auto* text = GetScene().Get<view::Text>(textNode)) text->SetText(builder());
  dirty() = false;
}

}  // namespace app
