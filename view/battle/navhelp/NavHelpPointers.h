#pragma once
// The components of the tutorial's ground pointers: a node that follows a
// unit, the route arrow's arc of segments from the hero to the marker, and
// the HUD finger's frame.

#include <string>

#include "view/battle/navhelp/ArrowArc.h"
#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {
class BattleUnitObject;
}

namespace view::battle {

// Where a unit stands for its views: its scene object when it has one, else
// its logic position.
Vec3 UnitViewPosition(const HotFix_Common::BattleUnitObject& unit);

// Keeps the node at the unit's position plus `local` (the unit's view
// controller as parent).
class FollowUnit : public view::Component {
 public:
  FollowUnit(const HotFix_Common::BattleUnitObject& unit, Vec3 local) : m_unit(&unit), m_local(local) {}

 protected:
  void OnStart() override { OnLateUpdate(0); }
  void OnLateUpdate(float seconds) override;

 private:
  const HotFix_Common::BattleUnitObject* m_unit;
  Vec3 m_local;
};

// The arc of arrow segments from `start` to `end`, laid out every frame.
class ArrowRenderer : public view::Component {
 public:
  float height = 0.5f;
  float segmentLength = 0.5f;
  float fadeDistance = 0.35f;
  float speed = 1;
  Vec3 upwards{0, 1, 0};

  void SetPositions(const HotFix_Common::BattleUnitObject& start, NodeHandle end) {
    m_start = &start;
    m_end = end;
  }
  const SegmentPool& Segments() const { return m_pool; }
  const ArcLayout& Arc() const { return m_arc; }

 protected:
  void OnLateUpdate(float seconds) override;

 private:
  const HotFix_Common::BattleUnitObject* m_start = nullptr;
  NodeHandle m_end;
  SegmentPool m_pool;
  ArcLayout m_arc;
  float m_time = 0;
};

// The HUD finger: its finger bobs, its frame pulses round `Scale`.
class FingerUIAnimation : public view::Component {
 public:
  float Scale = 1;
  std::string frame;  // the frame picture asked for
  // Stores the scale; with a frame object, the frame's pulse restarts at
  // the new scale.
  void SetFrame(const std::string& frameName, float scale);

 protected:
  void OnStart() override;
};

}  // namespace view::battle
