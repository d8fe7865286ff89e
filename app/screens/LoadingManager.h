#pragma once
// The indicator that the client is talking to the server (or loading a
// scene). Init makes its canvas, "ServerLinkCanvas" of the start bundle,
// once; show raises the indicator with a tip and the name whose arrival ends
// the wait; close with that name (or any close while no name is awaited)
// lowers it. close only clears Show: the indicator's own script hides the
// canvas when it sees that. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "app/scene/ObjectFactory.h"

namespace HotFix_Common {

class LoadingManager {
 public:
  static constexpr std::string_view kDefaultTip = "正在与服务器通信...";
  static constexpr std::string_view kBundle = "ui/start";
  static constexpr std::string_view kCanvasTemplate = "ServerLinkCanvas";

  static LoadingManager& Instance();

  // Asks for the canvas; a second call while it is coming or there does
  // nothing.
  void Init();
  // Ignored before the canvas is there and while the indicator is up. An
  // awaited name stays until it arrives; an empty tip clears the text.
  void show(std::string_view loadStr, std::string_view waitCanvas);
  void close(std::string_view loadedCanvas);

  bool Show() const { return bShow; }
  const std::string& loadTipStr() const { return m_loadTipStr; }
  const std::string& waitCanvas() const { return _waitCanvas; }
  app::ObjectHandle Canvas() const { return _Canvas; }

 private:
  LoadingManager() = default;
  bool canvasThere() const;

  bool bShow = false;
  std::string m_loadTipStr{kDefaultTip};
  app::ObjectHandle _Canvas;
  std::string _waitCanvas;
  std::weak_ptr<void> m_canvasLoad;
};

}  // namespace HotFix_Common
