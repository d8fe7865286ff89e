#pragma once
// The presentation and shell services the battle calls, bundled. The
// simulation reaches them only through BattleServices::Current(); the
// headless set does nothing (or the least a rule needs), and a windowed
// client installs its own before the battle is set up.
//
// Install on the main thread while no battle runs; the services themselves
// may then be called from the receive thread (notifications, the network
// error view), so installed objects must allow that.

#include <memory>

#include "battle/ports/AssetLoader.h"
#include "battle/ports/AudioManager.h"
#include "battle/ports/BuffView.h"
#include "battle/ports/BulletView.h"
#include "battle/ports/CameraFollow.h"
#include "battle/ports/FloatingTexts.h"
#include "battle/ports/FogWar.h"
#include "battle/ports/NetErrorViewRequest.h"
#include "battle/ports/Notifications.h"
#include "battle/ports/PlayerViews.h"
#include "battle/ports/ScriptHost.h"
#include "battle/ports/UnitController.h"
#include "battle/ports/WallClock.h"
#include "maps/navhelp/NavHelpObjects.h"
#include "maps/navhelp/NavHelpScreens.h"

namespace HotFix_Common {

struct BattleServices {
  std::shared_ptr<UnitControllerFactory> unitControllers;
  std::shared_ptr<BulletViewFactory> bulletViews;
  std::shared_ptr<BuffViewFactory> buffViews;
  std::shared_ptr<FloatTextUtils> floatTexts;
  std::shared_ptr<FloatAnimationUtils> floatAnimations;
  // None: the main camera has no follow component.
  std::shared_ptr<CameraFollow> cameraFollow;
  std::shared_ptr<FogWar> fogWar;
  std::shared_ptr<Notifications> notifications;
  std::shared_ptr<AudioManager> audio;
  std::shared_ptr<ScriptHost> scriptHost;
  std::shared_ptr<AssetLoader> assets;
  std::shared_ptr<NetErrorViewRequest> netErrorView;
  // The HUD pieces of the players (status panels, card bar, place zone, joystick).
  std::shared_ptr<PlayerViewFactory> playerViews;
  // Wall-clock time for the start and result texts; headless it stands at
  // 1970-01-01 00:00:00 UTC.
  std::shared_ptr<WallClock> clock;
  // The guided battle's dialogue screen and pointer objects; headless every
  // prompt is dismissed at once and every object is made at once.
  std::shared_ptr<NavHelpScreens> navHelpScreens;
  std::shared_ptr<NavHelpObjects> navHelpObjects;

  // A fresh headless set: no views, no screens, no script assembly.
  static BattleServices Headless();

  // The installed set; headless until something is installed.
  static BattleServices& Current();
  // Replaces the installed set; a missing service is filled with its
  // headless one, so callers never test for none (except cameraFollow,
  // whose absence means something).
  static void Install(BattleServices services);
};

}  // namespace HotFix_Common
