#pragma once
// A script component (derived from Ostrelle.Host.Component) on a scene
// node: the node's lifecycle and the UI's pointer events reach the script.
// The script answers, when its class has them: creation "Awake", "Start",
// every frame "Update", after every frame "LateUpdate", "OnBecameVisible",
// "OnBecameInvisible", "OnDestroy"; "IsLocal()" (false without it);
// "OnBeginDrag", "OnDrag", "OnEndDrag" and "OnPointerClick" with the event;
// "IsRaycastLocationValid(Vector2)" (true without it). Each is looked up on
// first use and remembered.
//
// A per-frame step that fails is logged the first time of a streak, the
// repeats counted (FailureStreak).

#include <memory>

#include "app/script/bind/ScriptInstance.h"
#include "app/script/host/FailureStreak.h"
#include "view/scene/Component.h"
#include "view/scene/UnitIsLocal.h"
#include "view/ui/PointerEvents.h"

namespace app {

class ComponentAdaptor : public view::Component,
                         public view::IUnitIsLocal,
                         public view::DragHandler,
                         public view::RaycastFilter,
                         public view::PointerClickHandler,
                         public ScriptInstance {
 public:
  static constexpr std::string_view kBase = "Ostrelle.Host.Component";

  ComponentAdaptor(std::shared_ptr<IScriptHost> host, ScriptObject instance);

  // The creation step, once attached: links the instance to its scene
  // object, then "Awake". False when the link failed (logged).
  bool Create();

  void BecameVisible() { Call(m_visible); }
  void BecameInvisible() { Call(m_invisible); }

  bool IsLocal() const override;
  void OnBeginDrag(const view::PointerEvent& e) override { pointer(m_beginDrag, e); }
  void OnDrag(const view::PointerEvent& e) override { pointer(m_drag, e); }
  void OnEndDrag(const view::PointerEvent& e) override { pointer(m_endDrag, e); }
  bool IsRaycastLocationValid(view::Vec2 screen) const override;
  void OnPointerClick(const view::PointerEvent& e) override { pointer(m_click, e); }

 protected:
  void OnStart() override { Call(m_start); }
  void OnUpdate(float) override { step(m_update, m_updateFailures); }
  void OnLateUpdate(float) override { step(m_lateUpdate, m_lateFailures); }
  void OnDestroy() override;

  // Calls a method that takes the pointer event, when the script has it.
  void pointer(LazyMethod& method, const view::PointerEvent& e) const;

 private:
  void step(LazyMethod& method, FailureStreak& failures);

  LazyMethod m_awake{"Awake", 0};
  LazyMethod m_start{"Start", 0};
  LazyMethod m_update{"Update", 0};
  LazyMethod m_lateUpdate{"LateUpdate", 0};
  LazyMethod m_visible{"OnBecameVisible", 0};
  LazyMethod m_invisible{"OnBecameInvisible", 0};
  LazyMethod m_destroy{"OnDestroy", 0};
  mutable LazyMethod m_isLocal{"IsLocal", 0};
  LazyMethod m_beginDrag{"OnBeginDrag", 1};
  LazyMethod m_drag{"OnDrag", 1};
  LazyMethod m_endDrag{"OnEndDrag", 1};
  mutable LazyMethod m_raycast{"IsRaycastLocationValid", 1};
  LazyMethod m_click{"OnPointerClick", 1};
  FailureStreak m_updateFailures;
  FailureStreak m_lateFailures;
};

}  // namespace app
