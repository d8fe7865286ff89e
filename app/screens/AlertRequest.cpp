#include "app/screens/AlertRequest.h"

#include <memory>
#include <utility>

#include "app/loader/SimpleLoader.h"
#include "app/screens/NotificationConfig.h"
#include "app/screens/ScreenPorts.h"

namespace HotFix_Common {

AlertRequest& AlertRequest::Instance() {
  static AlertRequest instance;
  return instance;
}

void AlertRequest::show(ButtonType btnType, callBack c, std::string text, std::string btnOkTextUrl,
                        std::string btnOkUrl, bool bClose) {
  AlertText = std::move(text);
  AlertBtnType = btnType;
  BtnOkUrl = std::move(btnOkUrl);
  BtnOkTextUrl = std::move(btnOkTextUrl);
  _c = std::move(c);
  _bCloseWindow = bClose;
  open();
}

void AlertRequest::show(ButtonType btnType, callBack c, callBack cancel, std::string text, std::string btnOkTextUrl,
                        std::string btnOkUrl, std::string btnCloseTextUrl, std::string btnCloseUrl, bool bClose) {
  _cancel = std::move(cancel);
  BtnCloseTextUrl = std::move(btnCloseTextUrl);
  BtnCloseUrl = std::move(btnCloseUrl);
  show(btnType, std::move(c), std::move(text), std::move(btnOkTextUrl), std::move(btnOkUrl), bClose);
}

void AlertRequest::open() {
  if (SceneRequested() || app::ScreenPorts::HasMediator(NotificationConfig::AlertMediator_NAME)) return;
  // The load holds the token until it has run (or was stopped): by then the
  // scene's mediator is registered, or the scene could not be read and the
  // next request tries again.
  auto token = std::make_shared<char>();
  m_pendingLoad = token;
  app::SimpleLoader::LoadSceneAsync(kScene, [token](bool) {}, app::LoadSceneMode::Additive, false);
}

}  // namespace HotFix_Common
