#pragma once
// Sliders that tune the battle camera while a battle runs: field of view,
// the follow offset's height, the pitch. Each shows its label and value
// ("视野：40"). The camera-area sliders write the map size the simulation
// reads (GameData::g_v2MapSize): a battle whose slider moved is no longer
// the battle its peers compute, so a client builds them only when asked to
// and says so (ostrelle-play --debug-map-size).

#include <string>

#include "view/scene/Component.h"

namespace view {
class Slider;
class Text;
}  // namespace view

namespace app {

class DebugCameraSlider : public view::Component {
 public:
  view::Slider* slider = nullptr;  // on other nodes, made with the panel
  view::Text* text = nullptr;
  view::NodeHandle camera;  // the battle camera

  const std::string& Label() const { return m_shown; }

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;
  // The value the slider starts from; none while it is not known yet.
  virtual bool Read(float& value) const = 0;
  virtual void Write(float value) = 0;
  virtual const char* Caption() const = 0;

 private:
  void show(float value);
  bool m_read = false;
  std::string m_shown;
};

// The main camera's field of view: "视野：".
class DebugCameraFieldOfView : public DebugCameraSlider {
 protected:
  bool Read(float& value) const override;
  void Write(float value) override;
  const char* Caption() const override { return "视野："; }
};

// The height of the battle camera's follow offset: "高低：".
class DebugCameraPositionY : public DebugCameraSlider {
 protected:
  bool Read(float& value) const override;
  void Write(float value) override;
  const char* Caption() const override { return "高低："; }
};

// The camera's pitch in degrees (its local rotation about x only): "俯仰：".
class DebugCameraRotateX : public DebugCameraSlider {
 protected:
  bool Read(float& value) const override;
  void Write(float value) override;
  const char* Caption() const override { return "俯仰："; }
};

// The map size's depth (y) and width (x), once the battle knows it:
// "高度：", "宽度：". Moving them changes the battle.
class DebugCameraViewHeight : public DebugCameraSlider {
 protected:
  bool Read(float& value) const override;
  void Write(float value) override;
  const char* Caption() const override { return "高度："; }
};

class DebugCameraViewWidth : public DebugCameraSlider {
 protected:
  bool Read(float& value) const override;
  void Write(float value) override;
  const char* Caption() const override { return "宽度："; }
};

}  // namespace app
