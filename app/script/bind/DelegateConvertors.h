/*
 * Ties together, for each kind of host delegate, an enumerator of HostDelegate, a row of
 * kDelegateConvertors and, when the row is registered, a HostDelegateType specialization that
 * gives Convert its return type. The enumerator's value is the row's index, so ConvertorOf finds a
 * signature without a search. Unregistered kinds keep their place in both lists but have no
 * specialization, so a Convert of one does not compile. At start-up RegisterDelegateConvertors
 * checks the registered rows against the host; later Convert gives each ScriptDelegate its row.
 */
#pragma once
// The delegate convertors: which host delegate types take a script
// delegate, in the order they are registered, with the signature the host
// calls it with. A host delegate type that this client does not have gets
// no convertor (the table says why).
//
// Convert<K>(host, delegate) gives the host delegate of kind K that calls
// the script delegate (see ScriptDelegate); an empty reference gives an
// empty host delegate.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/loader/SimpleLoader.h"
#include "app/screens/AlertRequest.h"
#include "app/script/host/IScriptHost.h"
#include "net/TCPClientUtils.h"
#include "view/anim/Flipbook.h"
#include "view/tutorial/NavHelpUtils.h"

namespace app {

// The values run from 0 without gaps and serve as table indices, so none may be given an explicit
// number. A new kind needs its row at the same position and a larger array size; a registered one
// also needs a HostDelegateType and a Convert specialization.
enum class HostDelegate : std::uint8_t {
  UIAction,
  AmfServiceInited,
  AmfServiceError,
  AmfCallSucceeded,
  UIActionPointerEvent,
  ThreadStart,
  // Value 6, so its signature is read from kDelegateConvertors[6].
  UIActionFloat,
  TrackEntryCallback,
  TrackEntryEventCallback,
  UIActionInt,
  UIActionText,
  AsyncCallback,
  UIActionVector2,
  // This kind and TcpInited are the ones whose convertors hand the call to the main thread when it
  // arrives on another.
  TcpReceiveData,
  TcpInited,
  AlertCallBack,
  UIActionSceneLoadMode,
  // The only registered kind whose row has a result other than kVoid.
  Comparison,
  // Has the same C++ type as UIAction, but as its own kind it gives the ScriptDelegate its own row
  // and name.
  TweenCallback,
  AmfTimeout,
  NavHelpCallBack,
  TweenGetterVector2,
  TweenSetterVector2,
  UIActionBool,
  UIActionEngineObject,
  UIActionSceneObject,
};

// The strings are views of literals, so a row can be constexpr and the names returned at
// registration stay valid for the whole run. A signature has at most two parameters, filled from
// the front; a slot left empty, like the second one of UIActionFloat, is passed over by the type
// check.
struct DelegateConvertor {
  // Must equal the row's index; a static_assert beside ConvertorOf checks it.
  HostDelegate kind;
  // A label for failure texts and the log. It is not looked up as a managed type, so it may
  // contain spaces.
  std::string_view hostDelegate;
  // The signature the host calls with: parameter types and result.
  std::array<std::string_view, 2> parameters;
  // RegisterDelegateConvertors looks up the parameter types only, not this one.
  std::string_view returns;
  // The host type that takes it in this client, or why none does.
  bool registered;
  std::string_view where;
};

// Marks a row whose delegate gives nothing back.
inline constexpr std::string_view kVoid = "System.Void";

// Every convertor, in registration order; unregistered rows say why.
inline constexpr std::array<DelegateConvertor, 26> kDelegateConvertors{{
    {HostDelegate::UIAction, "UI action", {}, kVoid, true, "view::Button::AddListener"},
    {HostDelegate::AmfServiceInited, "AMF service client: service initialised", {}, kVoid, false,
     "this client has no AMF service client"},
    {HostDelegate::AmfServiceError, "AMF service client: service error", {"System.String", "System.String"}, kVoid,
     false, "this client has no AMF service client"},
    {HostDelegate::AmfCallSucceeded, "AMF service client: call succeeded", {"System.Object", "System.String"}, kVoid,
     false, "this client has no AMF service client"},
    {HostDelegate::UIActionPointerEvent, "UI action of pointer event data", {"Ostrelle.Host.PointerEventData"}, kVoid,
     false, "the view UI raises pointer events through handler interfaces, answered by the component and event "
            "trigger adaptors; no host delegate takes them"},
    {HostDelegate::ThreadStart, "thread start", {}, kVoid, false,
     "scripts run on the main thread only; background work is the host's (Loom.RunAsync)"},
    {HostDelegate::UIActionFloat, "UI action of float", {"System.Single"}, kVoid, true, "view::Slider::AddListener"},
    {HostDelegate::TrackEntryCallback, "skeletal animation track-entry callback", {"Ostrelle.Host.TrackEntry"}, kVoid,
     true, "view::TrackEntry::complete (flipbook tracks)"},
    {HostDelegate::TrackEntryEventCallback, "skeletal animation track-entry event callback",
     {"Ostrelle.Host.TrackEntry", "Ostrelle.Host.FlipbookEvent"}, kVoid, true,
     "view::TrackEntry::event (flipbook tracks)"},
    {HostDelegate::UIActionInt, "UI action of int", {"System.Int32"}, kVoid, false,
     "no widget of the view UI raises an int (no dropdown)"},
    {HostDelegate::UIActionText, "UI action of text", {"System.String"}, kVoid, false,
     "no widget of the view UI raises a text (no input field)"},
    {HostDelegate::AsyncCallback, "asynchronous-call completion", {"System.IAsyncResult"}, kVoid, false,
     "no host call completes asynchronously through an async result"},
    {HostDelegate::UIActionVector2, "UI action of 2D vector", {"Ostrelle.Host.Vector2"}, kVoid, false,
     "no widget of the view UI raises a 2D vector (no scroll view)"},
    {HostDelegate::TcpReceiveData, "TCPClientUtils.OnTCPReceiveDataDelegate", {"System.IO.Stream"}, kVoid, true,
     "HotFix_Common::TCPClientUtils::OnTCPReceiveDataDelegate (handed to the main thread)"},
    {HostDelegate::TcpInited, "TCPClientUtils.OnTCPInitedDelegate", {"System.Boolean"}, kVoid, true,
     "HotFix_Common::TCPClientUtils::OnTCPInitedDelegate (handed to the main thread)"},
    {HostDelegate::AlertCallBack, "AlertRequest.callBack", {}, kVoid, true, "HotFix_Common::AlertRequest::callBack"},
    {HostDelegate::UIActionSceneLoadMode, "UI action of scene and load mode", {"System.String", "System.Int32"}, kVoid,
     false, "the host raises no scene-loaded event"},
    {HostDelegate::Comparison, "comparison of script objects", {"System.Object", "System.Object"}, "System.Int32",
     true, "app::ScriptComparison (SortScriptObjects)"},
    {HostDelegate::TweenCallback, "tween callback", {}, kVoid, true, "view::Tween::OnComplete, AppendCallback"},
    {HostDelegate::AmfTimeout, "AMF service client: time-out", {"System.String"}, kVoid, false,
     "this client has no AMF service client"},
    {HostDelegate::NavHelpCallBack, "NavHelpUtils.NavHelpBuilder.CallBack", {}, kVoid, true,
     "HotFix_Common::NavHelpUtils::NavHelpBuilder::CallBack"},
    {HostDelegate::TweenGetterVector2, "tween getter of 2D vector", {}, "Ostrelle.Host.Vector2", false,
     "the view tweens move nodes and colours only: no tween of a getter and setter"},
    {HostDelegate::TweenSetterVector2, "tween setter of 2D vector", {"Ostrelle.Host.Vector2"}, kVoid, false,
     "the view tweens move nodes and colours only: no tween of a getter and setter"},
    {HostDelegate::UIActionBool, "UI action of bool", {"System.Boolean"}, kVoid, false,
     "no widget of the view UI raises a bool (no toggle)"},
    {HostDelegate::UIActionEngineObject, "UI action of engine object", {"System.Object"}, kVoid, false,
     "the scripts hold no engine objects (textures, sprites) of their own; loads hand them scene objects"},
    {HostDelegate::UIActionSceneObject, "UI action of scene object", {"Ostrelle.Host.SceneObject"}, kVoid, true,
     "app::SimpleLoader::ObjectReady"},
}};

// The reference points into the constant table, so it stays valid and may be kept.
const DelegateConvertor& ConvertorOf(HostDelegate kind);

// Checks, in order, that every type a registered convertor calls with is
// there; the registered host delegates' names, or a ScriptFailure.
std::vector<std::string_view> RegisterDelegateConvertors(const IScriptHost& host);

// A host-side comparison of script objects.
using ScriptComparison = std::function<int(const ScriptObject&, const ScriptObject&)>;
// Sorts the objects by the comparison (stable; a failing comparison counts
// as equal).
void SortScriptObjects(std::vector<ScriptObject>& objects, const ScriptComparison& comparison);

// The host delegate type of each registered kind.
template <HostDelegate K>
struct HostDelegateType;
// Supplies the member named type, so each specialization below fits in one declaration. The
// primary HostDelegateType has no definition, which is what makes an unregistered kind fail at
// compile time.
template <class T>
struct DelegateTypeIs {
  using type = T;
};
// Convert is chosen by the kind and not by this type, so several kinds may map to the same
// std::function.
template <>
struct HostDelegateType<HostDelegate::UIAction> : DelegateTypeIs<std::function<void()>> {};
template <>
struct HostDelegateType<HostDelegate::UIActionFloat> : DelegateTypeIs<std::function<void(float)>> {};
// The host passes its own entry by reference; the convertor makes a managed one from it at each
// call, as the row's parameter type demands.
template <>
struct HostDelegateType<HostDelegate::TrackEntryCallback> : DelegateTypeIs<std::function<void(const view::TrackEntry&)>> {};
// The order matches the row's parameters: the entry first, then the event.
template <>
struct HostDelegateType<HostDelegate::TrackEntryEventCallback> : DelegateTypeIs<std::function<void(const view::TrackEntry&, const view::FlipbookEvent&)>> {};
// The host side takes a view of bytes while the row names a stream; the convertor copies the bytes
// and builds the stream between the two.
template <>
struct HostDelegateType<HostDelegate::TcpReceiveData> : DelegateTypeIs<HotFix_Common::TCPClientUtils::OnTCPReceiveDataDelegate> {};
template <>
struct HostDelegateType<HostDelegate::TcpInited> : DelegateTypeIs<HotFix_Common::TCPClientUtils::OnTCPInitedDelegate> {};
// Must accept a std::function<void()>, because the convertor returns one. The same holds for
// NavHelpCallBack.
template <>
struct HostDelegateType<HostDelegate::AlertCallBack> : DelegateTypeIs<HotFix_Common::AlertRequest::callBack> {};
// The int comes from the script's Int32 result, and its sign decides the order.
template <>
struct HostDelegateType<HostDelegate::Comparison> : DelegateTypeIs<ScriptComparison> {};
template <>
struct HostDelegateType<HostDelegate::TweenCallback> : DelegateTypeIs<std::function<void()>> {};
template <>
struct HostDelegateType<HostDelegate::NavHelpCallBack> : DelegateTypeIs<HotFix_Common::NavHelpUtils::NavHelpBuilder::CallBack> {};
// The host calls with an object handle; the script receives the object that the screen ports'
// scripts wrap for it.
template <>
struct HostDelegateType<HostDelegate::UIActionSceneObject> : DelegateTypeIs<SimpleLoader::ObjectReady> {};

// Both arguments are taken by value, so a caller can move them in, and the returned delegate keeps
// them alive. For example, Convert<HostDelegate::UIActionFloat>(host, d) gives a
// std::function<void(float)>, and calling it with 0.5f invokes d with 0.5f. A null host gives an
// empty delegate, just as an empty script reference does.
template <HostDelegate K>
typename HostDelegateType<K>::type Convert(std::shared_ptr<IScriptHost> host, ScriptObject scriptDelegate);

}  // namespace app
