#pragma once
// A screen canvas at 1280x720 and boxes placed in window pixels (left, top,
// width, height; origin top-left as pointer events give them), plus a widget
// that writes every pointer event it receives into a shared log.

#include <string>
#include <vector>

#include "tests/view/support/Input.h"
#include "view/scene/Scene.h"
#include "view/ui/Canvas.h"
#include "view/ui/EventSystem.h"
#include "view/ui/PointerEvents.h"
#include "view/ui/RectTransform.h"
#include "view/ui/UiImage.h"
#include "view/ui/UiLayout.h"

namespace viewtest {

constexpr view::WindowSize kWindow{1280, 720};

inline view::NodeHandle Box(view::Scene& scene, view::NodeHandle parent, const char* name, float left, float top,
                            float width, float height, bool image = true) {
  const view::NodeHandle n = scene.Create(name, parent);
  auto* rt = scene.Add<view::RectTransform>(n);
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {width, height};
  // Relative to the parent's top-left corner when the parent is a box too.
  scene.SetLocalPosition(n, {left, -top, 0});
  if (image) scene.Add<view::UiImage>(n);
  return n;
}

inline view::NodeHandle ScreenCanvas(view::Scene& scene, const char* name = "Canvas", int sortingOrder = 0) {
  const view::NodeHandle n = scene.Create(name);
  scene.Add<view::Canvas>(n)->sortingOrder = sortingOrder;
  return n;
}

// Logs "name:event#pointer" for every event; drags need the threshold
// unless `immediate`.
class Recorder : public view::Component,
                 public view::PointerDownHandler,
                 public view::PointerUpHandler,
                 public view::PointerClickHandler,
                 public view::PointerEnterHandler {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  std::vector<std::string>* log;
  std::string name;
  void Note(const char* what, const view::PointerEvent& e) const {
    log->push_back(name + ":" + what + "#" + std::to_string(e.pointerId));
  }
  void OnPointerDown(const view::PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const view::PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const view::PointerEvent& e) override { Note("click", e); }
  void OnPointerEnter(const view::PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(const view::PointerEvent& e) override { Note("exit", e); }
};

class DragRecorder : public Recorder, public view::DragHandler {
 public:
  using Recorder::Recorder;
  void OnBeginDrag(const view::PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const view::PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const view::PointerEvent& e) override { Note("end", e); }
};

}  // namespace viewtest
