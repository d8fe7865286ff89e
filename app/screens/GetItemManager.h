#pragma once
// The item-gain screen's request: show keeps the items to show (a script
// object, opaque here) and the callback that the screen's mediator runs when
// it closes, and opens "GetItemScene" beside the open scenes, on every call
// (the screen's mediator replaces the one before). Main thread.

#include <functional>
#include <string_view>
#include <utility>

#include "app/script/host/ScriptValue.h"

namespace HotFix_Common {

class GetItemManager {
 public:
  using Callback_t = std::function<void()>;

  static constexpr std::string_view kScene = "GetItemScene";

  static GetItemManager& Instance();

  // Keeps the callback; keeps `objList` unless it is empty, when the items
  // stored before are shown again. False, and nothing opened, when there are
  // none either.
  bool show(app::ScriptObject objList, Callback_t callback);

  const app::ScriptObject& Showlist() const { return m_showlist; }
  void SetShowlist(app::ScriptObject showlist) { m_showlist = std::move(showlist); }
  const Callback_t& Callback() const { return m_callback; }

 private:
  GetItemManager() = default;

  app::ScriptObject m_showlist;
  Callback_t m_callback;
};

}  // namespace HotFix_Common
