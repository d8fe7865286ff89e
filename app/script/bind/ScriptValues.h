#pragma once
// Host values made into the managed values of Ostrelle.Host that script
// methods and delegates receive, and notification bodies both ways.

#include <any>
#include <memory>
#include <string>

#include "app/script/host/IScriptHost.h"
#include "view/anim/Flipbook.h"
#include "view/ui/PointerEvents.h"

namespace app {

namespace managed {
inline constexpr std::string_view kSceneObject = "Ostrelle.Host.SceneObject";
inline constexpr std::string_view kVector2 = "Ostrelle.Host.Vector2";
inline constexpr std::string_view kPointerEventData = "Ostrelle.Host.PointerEventData";
inline constexpr std::string_view kTrackEntry = "Ostrelle.Host.TrackEntry";
inline constexpr std::string_view kFlipbookEvent = "Ostrelle.Host.FlipbookEvent";
inline constexpr std::string_view kNotification = "Ostrelle.Host.Notification";
inline constexpr std::string_view kWaitForSeconds = "Ostrelle.Host.WaitForSeconds";
inline constexpr std::string_view kMemoryStream = "System.IO.MemoryStream";
}  // namespace managed

// A new object of the named type made by the constructor that takes these
// arguments.
ScriptResult<ScriptObject> MakeManaged(IScriptHost& host, std::string_view typeName, ScriptArgs args);
ScriptResult<ScriptObject> MakeManaged(IScriptHost& host, std::string_view typeName,
                                       std::initializer_list<ScriptArg> args);

ScriptResult<ScriptObject> MakeVector2(IScriptHost& host, view::Vec2 v);
ScriptResult<ScriptObject> MakePointerEventData(IScriptHost& host, const view::PointerEvent& e);
ScriptResult<ScriptObject> MakeTrackEntry(IScriptHost& host, const view::TrackEntry& entry);
ScriptResult<ScriptObject> MakeFlipbookEvent(IScriptHost& host, const view::FlipbookEvent& e);
// A read-only stream over a copy of the bytes.
ScriptResult<ScriptObject> MakeStream(IScriptHost& host, std::span<const std::byte> bytes);

// A script object travelling in a notification's body (std::any needs a
// copyable value).
struct ScriptBody {
  std::shared_ptr<const ScriptObject> object;
};

// A body the scripts sent, for the bus: texts and plain values as
// themselves, other objects as a ScriptBody, null as no body.
std::any BodyFromScript(IScriptHost& host, ScriptObject body);

// A body as a script receives it. Texts and plain values go as themselves,
// script objects as the object, wire messages as their JSON form; anything
// else arrives as null. `text` keeps a made text for the call.
ScriptArg BodyToScript(const std::any& body, std::string& text);

// A body as text, for the client's log of sent notifications: "" for none,
// an object's ToString().
std::string BodyText(IScriptHost& host, const std::any& body);

}  // namespace app
