#pragma once
// A script event trigger (derived from Ostrelle.Host.EventTrigger): a
// script component that also hears its object's pointer down, up, enter
// and exit, and selection ("OnSelect", "OnUpdateSelected": this client's UI
// selects nothing yet, so only a host caller of these reaches them).

#include "app/script/bind/adaptors/ComponentAdaptor.h"

namespace app {

class EventTriggerAdaptor final : public ComponentAdaptor,
                                  public view::PointerDownHandler,
                                  public view::PointerUpHandler,
                                  public view::PointerEnterHandler {
 public:
  static constexpr std::string_view kBase = "Ostrelle.Host.EventTrigger";

  using ComponentAdaptor::ComponentAdaptor;

  void OnPointerDown(const view::PointerEvent& e) override { pointer(m_down, e); }
  void OnPointerUp(const view::PointerEvent& e) override { pointer(m_up, e); }
  void OnPointerEnter(const view::PointerEvent& e) override { pointer(m_enter, e); }
  void OnPointerExit(const view::PointerEvent& e) override { pointer(m_exit, e); }
  void OnSelect(const view::PointerEvent& e) { pointer(m_select, e); }
  void OnUpdateSelected(const view::PointerEvent& e) { pointer(m_updateSelected, e); }

 private:
  LazyMethod m_down{"OnPointerDown", 1};
  LazyMethod m_up{"OnPointerUp", 1};
  LazyMethod m_enter{"OnPointerEnter", 1};
  LazyMethod m_exit{"OnPointerExit", 1};
  LazyMethod m_select{"OnSelect", 1};
  LazyMethod m_updateSelected{"OnUpdateSelected", 1};
};

}  // namespace app
