#include "maps/MapPath.h"

#include <algorithm>

namespace HotFix_Common {

FixVector3 MapPath::Current() const {
  if (index < 0 || m_listPoint.empty()) return FixVector3::Infinity;
  const auto last = static_cast<int>(m_listPoint.size()) - 1;
  return m_listPoint[static_cast<std::size_t>(std::min(index, last))];
}

void MapPath::Invert() {
  std::reverse(m_listPoint.begin(), m_listPoint.end());
  index = std::max(0, static_cast<int>(m_listPoint.size()) - index);
}

std::string MapPath::ToString() const {
  std::string text = "pt: ";
  for (const FixVector3& p : m_listPoint) text += ", " + p.ToString();
  text += ", index = " + std::to_string(index);
  return text;
}

}  // namespace HotFix_Common
