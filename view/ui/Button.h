#pragma once
// A button: clicks call its listeners while it is interactable. Pressed()
// is true while a pointer holds it down and is over it.

#include <functional>
#include <vector>

#include "view/scene/Component.h"
#include "view/ui/PointerEvents.h"

namespace view {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler {
 public:
  bool interactable = true;

  // Listeners keep other nodes by handle: they may outlive them.
  void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_listeners.clear(); }
  // Calls the listeners, as a click does.
  void Click();
  bool Pressed() const { return m_down && m_over; }

  void OnPointerDown(const PointerEvent&) override { m_down = true; }
  void OnPointerUp(const PointerEvent&) override { m_down = false; }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable) Click();
  }
  void OnPointerEnter(const PointerEvent&) override { m_over = true; }
  void OnPointerExit(const PointerEvent&) override { m_over = false; }

 private:
  std::vector<std::function<void()>> m_listeners;
  bool m_down = false, m_over = false;
};

}  // namespace view
