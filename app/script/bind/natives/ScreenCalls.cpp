// The screen requests the scripts make and read: the alert dialog, the
// server-link indicator, the network-error screen.

#include "NativeCalls.g.h"
#include "app/screens/AlertRequest.h"
#include "app/screens/LoadingManager.h"
#include "app/screens/NetErrorViewRequest.h"
#include "app/script/bind/DelegateConvertors.h"
#include "app/script/bind/natives/NativeSupport.h"

namespace app::native {
namespace {

using HotFix_Common::ButtonType;

// Checks the script's number before the cast, since static_cast would let through a value that
// matches no button type. 0 and 1 pass; 2 is logged and gives none.
std::optional<ButtonType> buttons(std::int32_t value, std::string_view call) {
  if (value == 0 || value == 1) return static_cast<ButtonType>(value);
  Refuse(call, "button type " + std::to_string(value) + " is neither 0 (OK and cancel) nor 1 (OK)");
  return std::nullopt;
}

// One shared request lies behind all the functions of the AlertRequest namespace below: Show fills
// it, the getters read it, and Confirm and Cancel call its callbacks.
HotFix_Common::AlertRequest& alert() { return HotFix_Common::AlertRequest::Instance(); }

// The callback may show the next alert, which replaces it: it runs from a
// copy.
void run(const HotFix_Common::AlertRequest::callBack& callback) {
  // An unset callback tests false and is skipped, so a dialog shown without a cancel action can
  // still be cancelled.
  if (auto copy = callback) copy();
}

}  // namespace

namespace AlertRequest {

// The button type and the host are both checked before anything is shown. If either is missing the
// current request stays as it was, and each problem has its own line.
void Show(std::int32_t btnType, ScriptObject ok, const std::string& text, const std::string& btnOkTextUrl,
          const std::string& btnOkUrl, bool closeWindow) {
  auto type = buttons(btnType, "AlertRequest.Show");
  auto host = RunningHost("AlertRequest.Show");
  if (!type || !host) return;
  // The script's delegate is moved into a host callback here, which is why a running host is
  // required.
  alert().show(*type, Convert<HostDelegate::AlertCallBack>(host, std::move(ok)), text, btnOkTextUrl, btnOkUrl,
               closeWindow);
}

// Uses the overload of show that takes a second callback and the close button's own texts; the
// checks are the same as in Show.
void ShowWithCancel(std::int32_t btnType, ScriptObject ok, ScriptObject cancel, const std::string& text,
                    const std::string& btnOkTextUrl, const std::string& btnOkUrl, const std::string& btnCloseTextUrl,
                    const std::string& btnCloseUrl, bool closeWindow) {
  auto type = buttons(btnType, "AlertRequest.ShowWithCancel");
  auto host = RunningHost("AlertRequest.ShowWithCancel");
  if (!type || !host) return;
  alert().show(*type, Convert<HostDelegate::AlertCallBack>(host, std::move(ok)),
               Convert<HostDelegate::AlertCallBack>(host, std::move(cancel)), text, btnOkTextUrl, btnOkUrl,
               btnCloseTextUrl, btnCloseUrl, closeWindow);
}

std::string Text() { return alert().AlertText; }
// Hands the type back as the number the scripts use: 0 for OK and cancel, 1 for OK alone.
std::int32_t ButtonType() { return static_cast<std::int32_t>(alert().AlertBtnType); }
bool CloseWindow() { return alert()._bCloseWindow; }
// Only runs the stored callback. Nothing here closes the dialog or clears the request, so a second
// call would run whatever callback is stored by then.
void Confirm() { run(alert()._c); }
void Cancel() { run(alert()._cancel); }

}  // namespace AlertRequest

namespace LoadingManager {

void Init() { HotFix_Common::LoadingManager::Instance().Init(); }
void Show(const std::string& tip, const std::string& waitCanvas) {
  HotFix_Common::LoadingManager::Instance().show(tip, waitCanvas);
}
void Close(const std::string& loadedCanvas) { HotFix_Common::LoadingManager::Instance().close(loadedCanvas); }
// The capital-S Show without arguments is the query; the lower-case show used above is the one
// that takes the tip and the canvas.
bool Showing() { return HotFix_Common::LoadingManager::Instance().Show(); }
std::string Tip() { return HotFix_Common::LoadingManager::Instance().loadTipStr(); }

}  // namespace LoadingManager

namespace NetErrorViewRequest {

// The app:: prefix is needed: inside this namespace the bare name NetErrorViewRequest would find
// the namespace itself instead of the class.
void Show() { app::NetErrorViewRequest::Show(); }
void Hide() { app::NetErrorViewRequest::Hide(); }
bool IsOn() { return app::NetErrorViewRequest::bIsOn(); }

}  // namespace NetErrorViewRequest

}  // namespace app::native
