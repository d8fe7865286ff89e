#pragma once
// A lane of points that a unit walks, with the index of the point it heads
// for. Units keep their own copy, so walking one lane never moves another
// unit along it.

#include <string>
#include <vector>

#include "battle/Common.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class MapPath {
 public:
  MapPath() = default;
  explicit MapPath(std::vector<FixVector3> points) : m_listPoint(std::move(points)) {}
  // The lane of a scene object: its children "1", "2", ... in number order,
  // each a point at its local position. A gap in the numbering is a map data
  // error (MapSceneError): the lane would silently skip a point.
  explicit MapPath(SceneObjectHandle t, const Scene& scene = Scene::Current());

  std::vector<FixVector3> m_listPoint;
  int index = 0;

  const std::vector<FixVector3>& ListPoint() const { return m_listPoint; }

  // Copies of the points and of the index (the two names are one operation).
  MapPath Clone() const { return *this; }
  MapPath New() const { return *this; }
  // The infinity vector for a negative index or an empty lane; a walker past
  // the end keeps the last point.
  FixVector3 Current() const;
  void Next() { ++index; }
  // Reverses the lane; the walker turns back toward the point it last passed.
  void Invert();
  // "pt: , (x, y, z)..., index = n"
  std::string ToString() const;
};

}  // namespace HotFix_Common
