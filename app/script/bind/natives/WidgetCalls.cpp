// The view's widgets, tweens and flipbooks, with the script delegates they
// call back.

#include "NativeCalls.g.h"
#include "app/script/bind/DelegateConvertors.h"
#include "app/script/bind/natives/NativeSupport.h"
#include "view/anim/Flipbook.h"
#include "view/anim/Tweens.h"
#include "view/ui/Button.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"

namespace app::native {
namespace {

// The object's component of type T; none (and a line) without one.
template <class T>
T* widget(std::string_view call, std::int64_t id, std::string_view what) {
  // SceneWith logs its own line for a missing scene or a dead object, so the line below is left
  // for the one remaining case, a live object without the component.
  view::Scene* scene = SceneWith(call, id);
  if (!scene) return nullptr;
  T* found = scene->Get<T>(Node(id));
  if (!found) Refuse(call, "the scene object has no " + std::string(what));
  return found;
}

// A tween the scripts started, with its completion callback.
bool tween(std::string_view call, std::int64_t id, ScriptObject onComplete,
           view::Tween (view::Tweens::*make)(view::NodeHandle, view::Vec3, float), view::Vec3 to, float seconds) {
  // The checks shared by the tweens; the member pointer picks which one is started. A false result
  // means no tween was made.
  auto host = RunningHost(call);
  view::Tweens* tweens = Bindings().Ports().tweens;
  if (!tweens) Refuse(call, "no tweens are installed");
  // The scene is asked last and only when the host and the tweens are there, so a dead object is
  // not reported on top of those.
  if (!host || !tweens || !SceneWith(call, id)) return false;
  view::Tween t = (tweens->*make)(Node(id), to, seconds);
  // The callback is optional: an empty delegate is not converted and the tween runs without one.
  if (onComplete) t.OnComplete(Convert<HostDelegate::TweenCallback>(host, std::move(onComplete)));
  return true;
}

}  // namespace

namespace Button {

// The host and the button are both looked up before the test, so one call can log a line for each.
// The host is needed to wrap the script's delegate as a native callback.
bool AddListener(std::int64_t id, ScriptObject onClick) {
  auto host = RunningHost("Button.AddListener");
  auto* button = widget<view::Button>("Button.AddListener", id, "button");
  if (!host || !button) return false;
  button->AddListener(Convert<HostDelegate::UIAction>(host, std::move(onClick)));
  return true;
}

// Needs no running host, unlike AddListener, because no script delegate is converted here.
void RemoveAllListeners(std::int64_t id) {
  if (auto* button = widget<view::Button>("Button.RemoveAllListeners", id, "button")) button->RemoveAllListeners();
}

void Click(std::int64_t id) {
  if (auto* button = widget<view::Button>("Button.Click", id, "button")) button->Click();
}

}  // namespace Button

namespace Label {

// False means the text was not set, and the reason has already been logged by widget.
bool SetText(std::int64_t id, const std::string& text) {
  auto* label = widget<view::Text>("Label.SetText", id, "label");
  if (!label) return false;
  label->SetText(text);
  return true;
}

}  // namespace Label

namespace Slider {

bool AddListener(std::int64_t id, ScriptObject onValueChanged) {
  auto host = RunningHost("Slider.AddListener");
  auto* slider = widget<view::Slider>("Slider.AddListener", id, "slider");
  if (!host || !slider) return false;
  // The listener is converted as the delegate kind that takes a float, not as the plain action a
  // button uses.
  slider->AddListener(Convert<HostDelegate::UIActionFloat>(host, std::move(onValueChanged)));
  return true;
}

}  // namespace Slider

namespace Tweens {

bool LocalMove(std::int64_t id, float x, float y, float z, float seconds, ScriptObject onComplete) {
  // The x, y and z are the tween's target: 1, 0, 0 over 0.5 seconds ends up as LocalMove on the
  // node with {1, 0, 0} and 0.5.
  return tween("Tweens.LocalMove", id, std::move(onComplete), &view::Tweens::LocalMove, {x, y, z}, seconds);
}

bool Scale(std::int64_t id, float x, float y, float z, float seconds, ScriptObject onComplete) {
  return tween("Tweens.Scale", id, std::move(onComplete), &view::Tweens::Scale, {x, y, z}, seconds);
}

}  // namespace Tweens

namespace Flipbook {

// Starts an animation on one track of the flipbook and ties two script delegates to that run of
// it. False means that nothing was started.
bool SetAnimation(std::int64_t id, std::int32_t track, const std::string& animation, bool loop, ScriptObject complete,
                  ScriptObject onEvent) {
  auto host = RunningHost("Flipbook.SetAnimation");
  auto* flipbook = widget<view::Flipbook>("Flipbook.SetAnimation", id, "flipbook");
  if (!host || !flipbook) return false;
  view::TrackEntry* entry = flipbook->SetAnimation(track, animation, loop);
  // A null entry is how the flipbook answers a name it cannot play, so it must be tested before
  // the callbacks are set.
  if (!entry) {
    Refuse("Flipbook.SetAnimation", "no animation " + animation);
    return false;
  }
  // The callbacks belong to the track entry, which exists only once SetAnimation has returned, so
  // they can't be attached any earlier.
  entry->complete = Convert<HostDelegate::TrackEntryCallback>(host, std::move(complete));
  entry->event = Convert<HostDelegate::TrackEntryEventCallback>(host, std::move(onEvent));
  return true;
}

}  // namespace Flipbook

}  // namespace app::native
