#pragma once
// The cross-binding adaptors, in the order they are registered: for each,
// the managed bases a script class derives from (or implements) and the
// methods the script answers for the host.
//
// The embedded runtime lets script classes derive from the host assembly's
// bases directly; registering an adaptor checks that every base it stands
// for is there (a host assembly of another build fails here, before any
// facade is made) and records the order.

#include <array>
#include <string_view>
#include <vector>

#include "app/script/host/IScriptHost.h"

namespace app {

struct CrossBindingAdaptor {
  std::string_view name;
  std::array<std::string_view, 4> bases;  // unused slots empty
  std::string_view answers;
};

inline constexpr std::array<CrossBindingAdaptor, 8> kCrossBindingAdaptors{{
    {"facade", {"Ostrelle.Host.Facade"}, "none"},
    {"mediator", {"Ostrelle.Host.Mediator"},
     "MediatorName, ListNotificationInterests, HandleNotification, OnRegister, OnRemove"},
    {"proxy", {"Ostrelle.Host.Proxy"}, "OnRegister, OnRemove"},
    {"component", {"Ostrelle.Host.Component", "Ostrelle.Host.PointerEventData", "Ostrelle.Host.Vector2"},
     "Awake, Start, Update, LateUpdate, OnBecameVisible, OnBecameInvisible, IsLocal (false when absent), "
     "OnDrag, OnBeginDrag, OnEndDrag, IsRaycastLocationValid (true when absent), OnPointerClick"},
    {"enumerator", {"System.Collections.IEnumerator", "System.Collections.Generic.IEnumerator`1", "System.IDisposable"},
     "MoveNext, Reset, Current, Dispose"},
    {"message", {"System.IComparable", "System.IComparable`1", "System.Collections.Generic.IEnumerable`1"},
     "CompareTo, GetEnumerator"},
    {"event trigger", {"Ostrelle.Host.EventTrigger"},
     "OnPointerClick, OnPointerDown, OnPointerEnter, OnPointerExit, OnPointerUp, OnSelect, OnUpdateSelected"},
    {"equatable", {"System.IEquatable`1"}, "Equals"},
}};

// Checks every adaptor's bases in order; the names registered so far, or a
// ScriptFailure naming the adaptor and the base that is missing.
std::vector<std::string_view> RegisterCrossBindingAdaptors(const IScriptHost& host);

}  // namespace app
