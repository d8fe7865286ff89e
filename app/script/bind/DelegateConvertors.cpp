/*
 * Turns script delegates into host callables and checks the managed types they are called with.
 * Each Convert specialization wraps the script's callable in a shared ScriptDelegate through hold
 * and returns a lambda that owns a share, so the callable lives as long as a copy of the host
 * delegate does. Host arguments that need a managed form are built at each call, and a failed
 * build ends that call with a log line. The two socket kinds pass through onMainThread before they
 * touch the runtime. Only the comparison uses what Invoke returns, and SortScriptObjects orders by
 * it.
 */
#include "app/script/bind/DelegateConvertors.h"

#include <algorithm>
#include <string>

#include "app/dispatch/Loom.h"
#include "app/screens/ScreenPorts.h"
#include "app/script/bind/ScriptDelegate.h"
#include "app/script/bind/ScriptValues.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

// The index is not range-checked, so kind must be a declared enumerator that has its row.
const DelegateConvertor& ConvertorOf(HostDelegate kind) { return kDelegateConvertors[static_cast<std::size_t>(kind)]; }

// ConvertorOf relies on this match: UIActionFloat has the value 6, so row 6 must carry that kind.
// Two swapped rows stop the build here instead of giving a delegate the wrong signature.
static_assert([] {
  for (std::size_t i = 0; i < kDelegateConvertors.size(); ++i)
    if (static_cast<std::size_t>(kDelegateConvertors[i].kind) != i) return false;
  return true;
}(), "the convertor table is in the order of HostDelegate");

std::vector<std::string_view> RegisterDelegateConvertors(const IScriptHost& host) {
  std::vector<std::string_view> registered;
  for (const DelegateConvertor& convertor : kDelegateConvertors) {
    // Skipped before the type check, so the types named by an unregistered row may be absent from
    // the host.
    if (!convertor.registered) continue;
    for (std::string_view type : convertor.parameters)
      if (!type.empty() && !host.FindType(type))
        throw ScriptFailure("the convertor of " + std::string(convertor.hostDelegate) + ": no type " +
                            std::string(type));
    registered.push_back(convertor.hostDelegate);
  }
  return registered;
}

void SortScriptObjects(std::vector<ScriptObject>& objects, const ScriptComparison& comparison) {
  // Calling an empty std::function would throw, so without a comparison the order stays as it is.
  if (!comparison) return;
  // Only a negative result puts a before b: -1 gives true, 0 and 1 give false. The script's
  // comparison has to be a consistent ordering, as std::stable_sort requires.
  std::stable_sort(objects.begin(), objects.end(),
                   [&](const ScriptObject& a, const ScriptObject& b) { return comparison(a, b) < 0; });
}

namespace {

using Held = std::shared_ptr<ScriptDelegate>;

// A missing host or callable gives null, which the callers turn into an empty std::function that
// the host can test. The result is shared because std::function copies its captures, and the
// copies must reach one ScriptDelegate.
Held hold(std::shared_ptr<IScriptHost> host, ScriptObject callable, HostDelegate kind) {
  if (!host || !callable) return nullptr;
  return std::make_shared<ScriptDelegate>(std::move(host), std::move(callable), ConvertorOf(kind));
}

// A host value made into its managed form for a call; a failure is logged
// with the host delegate's name and the call skipped.
template <class Made>
bool made(const ScriptDelegate& d, const ScriptResult<Made>& value) {
  if (value) return true;
  LogTools::LogError(std::string(d.Convertor().hostDelegate) + ": " + value.error());
  return false;
}

std::function<void()> action(std::shared_ptr<IScriptHost> host, ScriptObject callable, HostDelegate kind) {
  Held d = hold(std::move(host), std::move(callable), kind);
  if (!d) return {};
  return [d] { (void)d->Invoke({}); };
}

// Socket callbacks arrive on the socket's thread; the scripts run on the
// main thread only, so the call is handed there.
void onMainThread(std::function<void()> call) {
  // On the main thread the call finishes before this returns; from another thread it is only
  // queued, so the caller must not count on its having run.
  if (Loom::IsMainThread())
    call();
  else
    Loom::QueueOnMainThread(std::move(call));
}

}  // namespace

template <>
std::function<void()> Convert<HostDelegate::UIAction>(std::shared_ptr<IScriptHost> host, ScriptObject d) {
  return action(std::move(host), std::move(d), HostDelegate::UIAction);
}

template <>
std::function<void()> Convert<HostDelegate::TweenCallback>(std::shared_ptr<IScriptHost> host, ScriptObject d) {
  return action(std::move(host), std::move(d), HostDelegate::TweenCallback);
}

template <>
HotFix_Common::AlertRequest::callBack Convert<HostDelegate::AlertCallBack>(std::shared_ptr<IScriptHost> host,
                                                                           ScriptObject d) {
  return action(std::move(host), std::move(d), HostDelegate::AlertCallBack);
}

template <>
HotFix_Common::NavHelpUtils::NavHelpBuilder::CallBack Convert<HostDelegate::NavHelpCallBack>(
    std::shared_ptr<IScriptHost> host, ScriptObject d) {
  return action(std::move(host), std::move(d), HostDelegate::NavHelpCallBack);
}

template <>
std::function<void(float)> Convert<HostDelegate::UIActionFloat>(std::shared_ptr<IScriptHost> host, ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::UIActionFloat);
  if (!held) return {};
  return [held](float value) { (void)held->Invoke({value}); };
}

template <>
std::function<void(const view::TrackEntry&)> Convert<HostDelegate::TrackEntryCallback>(
    std::shared_ptr<IScriptHost> host, ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::TrackEntryCallback);
  if (!held) return {};
  return [held](const view::TrackEntry& entry) {
    // The managed entry is a local that is passed by reference, so it has to stay in scope until
    // Invoke returns.
    auto e = MakeTrackEntry(held->Host(), entry);
    if (made(*held, e)) (void)held->Invoke({std::cref(e.value())});
  };
}

template <>
std::function<void(const view::TrackEntry&, const view::FlipbookEvent&)> Convert<HostDelegate::TrackEntryEventCallback>(
    std::shared_ptr<IScriptHost> host, ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::TrackEntryEventCallback);
  if (!held) return {};
  return [held](const view::TrackEntry& entry, const view::FlipbookEvent& event) {
    auto e = MakeTrackEntry(held->Host(), entry);
    auto ev = MakeFlipbookEvent(held->Host(), event);
    // The second test runs only if the first succeeds, so when both values fail just the entry's
    // error is logged.
    if (made(*held, e) && made(*held, ev)) (void)held->Invoke({std::cref(e.value()), std::cref(ev.value())});
  };
}

template <>
HotFix_Common::TCPClientUtils::OnTCPReceiveDataDelegate Convert<HostDelegate::TcpReceiveData>(
    std::shared_ptr<IScriptHost> host, ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::TcpReceiveData);
  if (!held) return {};
  return [held](Packet::ByteView message) {
    // The view lives for the call only: the bytes travel as a copy.
    const auto view = std::as_bytes(message);
    // Held by shared pointer so that copying the queued function does not copy the bytes. The
    // stream is made inside the queued call, since that uses the script runtime.
    auto bytes = std::make_shared<std::vector<std::byte>>(view.begin(), view.end());
    onMainThread([held, bytes] {
      auto stream = MakeStream(held->Host(), *bytes);
      if (made(*held, stream)) (void)held->Invoke({std::cref(stream.value())});
    });
  };
}

template <>
HotFix_Common::TCPClientUtils::OnTCPInitedDelegate Convert<HostDelegate::TcpInited>(std::shared_ptr<IScriptHost> host,
                                                                                   ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::TcpInited);
  if (!held) return {};
  // The flag is captured by value, so it outlives the socket's call.
  return [held](bool connected) { onMainThread([held, connected] { (void)held->Invoke({connected}); }); };
}

template <>
ScriptComparison Convert<HostDelegate::Comparison>(std::shared_ptr<IScriptHost> host, ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::Comparison);
  if (!held) return {};
  return [held](const ScriptObject& a, const ScriptObject& b) {
    auto order = held->Invoke({std::cref(a), std::cref(b)});
    // A failed call or a result that is not an Int32 leaves value null and gives 0. A script
    // result of -3 is passed on as -3.
    const auto* value = order ? std::get_if<std::int32_t>(&order.value()) : nullptr;
    return value ? *value : 0;
  };
}

template <>
SimpleLoader::ObjectReady Convert<HostDelegate::UIActionSceneObject>(std::shared_ptr<IScriptHost> host,
                                                                     ScriptObject d) {
  Held held = hold(std::move(host), std::move(d), HostDelegate::UIActionSceneObject);
  if (!held) return {};
  return [held](ObjectHandle object) {
    // Read at each call, not at conversion, so the delegate uses the ports that are current when
    // the object is ready.
    const auto scripts = ScreenPorts::Current().scripts;
    // A missing port becomes a ScriptError, so it takes the same log-and-skip path as a failed
    // wrap.
    auto wrapped = scripts ? scripts->WrapObject(held->Host(), object)
                           : ScriptResult<ScriptObject>(ScriptError{"no scene objects for the scripts"});
    if (made(*held, wrapped)) (void)held->Invoke({std::cref(wrapped.value())});
  };
}

}  // namespace app
