#pragma once
// Developer tools on a unit's view and on the debug objects of the battle
// scene: where a unit's hit point and bars sit, the computer's hand and
// energy over its hero, what a renderer draws on, and a placeholder that
// hides itself.

#include <string>

#include "app/debug/DebugLookup.h"
#include "view/render/Textures.h"
#include "view/scene/Component.h"

namespace HotFix_Common {
class BattleUnitObject;
}

namespace view {
class Slider;
class Text;
}  // namespace view

namespace app {

// A slider sets the height of the unit view's hit point; the text shows
// the value and the value in the table's units ("{0:0.00}({1:0.00})": times
// the distance ratio, over the unit's scale). A hit point without a child
// gets a sphere (scale 0.5, at (0, 0, -0.5)) to show where it is.
class DebugHitPoint : public view::Component {
 public:
  view::Slider* slider = nullptr;
  view::Text* text = nullptr;
  view::NodeHandle hitPoint;
  view::SpriteFrame sphere;  // the sphere's picture (a white quad without one)
  // The slider goes to the unit's hit-point height.
  void SetUnit(const HotFix_Common::BattleUnitObject* unit);
  const std::string& Shown() const { return m_shown; }

 protected:
  void OnUpdate(float seconds) override;

 private:
  float m_unitScale = 0;
  std::string m_shown;
};

// The slider goes to the unit's bar height + 0.1 and the unit's height and
// scale are logged; moving it changes nothing.
class DebugHpPoint : public view::Component {
 public:
  view::Slider* slider = nullptr;
  void SetUnit(const HotFix_Common::BattleUnitObject* unit);
};

// Over the computer's hero: a small sphere per hand slot (g_nMaxCards of
// them, "[Runtime]card-N" at (N × 0.1 − 0.2, −0.1, 0), scale 0.1), each shown
// while the hand holds more cards than N, and its energy ("PlayerEnergy",
// scale 0.01, at (0, −0.2, 0), size 14, centred).
class DebugPlayerCardsInHand : public view::Component {
 public:
  view::SpriteFrame sphere;
  int ShownSpheres() const { return m_shown; }
  const std::string& EnergyText() const { return m_energy; }

 protected:
  void OnUpdate(float seconds) override;

 private:
  void make(int count);
  DebugLookup m_lookup;
  int m_made = 0, m_shown = 0;
  std::string m_energy;
};

// Logs "renderingLayerMask: " + the layers its renderer draws on, at start.
class DebugRenderingLayer : public view::Component {
 protected:
  void OnStart() override;
};

// Hides its object at start.
class DebugCardPlace : public view::Component {
 protected:
  void OnStart() override;
};

}  // namespace app
