/*
 * Builds a lane from numbered scene children, then reads the current point through a clamped index
 * and reverses the lane in place.
 */
#include "maps/MapPath.h"

#include <algorithm>

#include "maps/MapSceneError.h"

namespace HotFix_Common {

MapPath::MapPath(SceneObjectHandle t, const Scene& scene) {
  // Counts children of every name, so "1", "2" and "extra" throw for the missing "3".
  const std::size_t count = scene.Children(t).size();
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string name = std::to_string(i);
    const SceneObjectHandle point = scene.FindChild(t, name);
    if (!point)
      throw MapSceneError("lane \"" + scene.GetName(t) + "\"",
                          "no point \"" + name + "\" among its " + std::to_string(count) + " children");
    m_listPoint.emplace_back(scene.GetLocalPosition(point));
  }
}

FixVector3 MapPath::Current() const {
  if (index < 0 || m_listPoint.empty()) return FixVector3::Infinity;
  // The empty check above keeps this from being -1.
  const auto last = static_cast<int>(m_listPoint.size()) - 1;
  return m_listPoint[static_cast<std::size_t>(std::min(index, last))];
}

void MapPath::Invert() {
  std::reverse(m_listPoint.begin(), m_listPoint.end());
  // With five points and index 2, the point at 1 moves to 3, which is 5 - 2.
  index = std::max(0, static_cast<int>(m_listPoint.size()) - index);
}

std::string MapPath::ToString() const {
  std::string text = "pt: ";
  for (const FixVector3& p : m_listPoint) text += ", " + p.ToString();
  text += ", index = " + std::to_string(index);
  return text;
}

}  // namespace HotFix_Common
