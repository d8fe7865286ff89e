#pragma once
// The alert dialog's request: show stores what the alert's script mediator
// reads (text, buttons, their captions and faces, the two callbacks) and
// opens "AlertScene" beside the open scenes when no "AlertMediator" is
// registered. An alert that is open already is not told: its mediator reads
// the new values when it next looks.
//
// The scene is asked for once until its load has run: a second show in the
// same frames only overwrites the values, so two alerts in a row never open
// two dialogs. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace HotFix_Common {

enum class ButtonType { OkAndCancel = 0, Ok = 1 };

class AlertRequest {
 public:
  using callBack = std::function<void()>;

  static constexpr std::string_view kScene = "AlertScene";

  // The one request of the process.
  static AlertRequest& Instance();

  // The short form: the cancel callback and the close button's strings stay
  // those of the previous request.
  void show(ButtonType btnType, callBack c, std::string text, std::string btnOkTextUrl, std::string btnOkUrl,
            bool bClose);
  void show(ButtonType btnType, callBack c, callBack cancel, std::string text, std::string btnOkTextUrl,
            std::string btnOkUrl, std::string btnCloseTextUrl, std::string btnCloseUrl, bool bClose);

  // What the mediator reads.
  callBack _c;       // on OK
  callBack _cancel;  // on cancel or close
  std::string AlertText;
  ButtonType AlertBtnType = ButtonType::OkAndCancel;
  std::string BtnOkTextUrl, BtnOkUrl;
  std::string BtnCloseTextUrl, BtnCloseUrl;
  bool _bCloseWindow = true;

  // The scene was asked for and its load has not run yet (tests).
  bool SceneRequested() const { return !m_pendingLoad.expired(); }

 private:
  AlertRequest() = default;
  void open();

  std::weak_ptr<void> m_pendingLoad;
};

}  // namespace HotFix_Common
