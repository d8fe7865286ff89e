/*
 * Builds and holds the services the battle calls. The headless set is both the starting value of
 * the shared instance and the filler for gaps in a set being installed. Callers reach the shared
 * instance by reference, so a replacement shows at their next look-up.
 */
#include "battle/ports/BattleServices.h"

namespace HotFix_Common {

// Makes new objects on every call, so state such as the fog's revealers or the error view's shown
// mark is not shared between two sets.
BattleServices BattleServices::Headless() {
  BattleServices s;
  s.unitControllers = std::make_shared<HeadlessUnitControllerFactory>();
  s.bulletViews = std::make_shared<HeadlessBulletViewFactory>();
  s.buffViews = std::make_shared<HeadlessBuffViewFactory>();
  s.floatTexts = std::make_shared<FloatTextUtils>();
  s.floatAnimations = std::make_shared<FloatAnimationUtils>();
  // The headless camera follows nothing, but it is there: the local player's
  // wiring runs as in a client (and loads nothing, since no asset arrives).
  s.cameraFollow = std::make_shared<CameraFollow>();
  s.fogWar = std::make_shared<HeadlessFogWar>();
  s.notifications = std::make_shared<HeadlessNotifications>();
  s.audio = std::make_shared<AudioManager>();
  s.scriptHost = std::make_shared<HeadlessScriptHost>();
  s.assets = std::make_shared<HeadlessAssetLoader>();
  s.netErrorView = std::make_shared<NetErrorViewRequest>();
  s.playerViews = std::make_shared<PlayerViewFactory>();
  s.clock = std::make_shared<FixedWallClock>();
  s.navHelpScreens = std::make_shared<HeadlessNavHelpScreens>();
  s.navHelpObjects = std::make_shared<HeadlessNavHelpObjects>();
  return s;
}

BattleServices& BattleServices::Current() {
  // Built on the first call, and only once even if several threads arrive together.
  static BattleServices current = Headless();
  return current;
}

void BattleServices::Install(BattleServices services) {
  // Gaps are filled from a new headless set, not from the installed one: installing a set with
  // only audio after one with only fogWar leaves the fog headless again. cameraFollow is not
  // filled, so an empty set ends up without a camera, unlike Headless().
  BattleServices h = Headless();
  if (!services.unitControllers) services.unitControllers = h.unitControllers;
  if (!services.bulletViews) services.bulletViews = h.bulletViews;
  if (!services.buffViews) services.buffViews = h.buffViews;
  if (!services.floatTexts) services.floatTexts = h.floatTexts;
  if (!services.floatAnimations) services.floatAnimations = h.floatAnimations;
  if (!services.fogWar) services.fogWar = h.fogWar;
  if (!services.notifications) services.notifications = h.notifications;
  if (!services.audio) services.audio = h.audio;
  if (!services.scriptHost) services.scriptHost = h.scriptHost;
  if (!services.assets) services.assets = h.assets;
  if (!services.netErrorView) services.netErrorView = h.netErrorView;
  if (!services.playerViews) services.playerViews = h.playerViews;
  if (!services.clock) services.clock = h.clock;
  if (!services.navHelpScreens) services.navHelpScreens = h.navHelpScreens;
  if (!services.navHelpObjects) services.navHelpObjects = h.navHelpObjects;
  Current() = std::move(services);
}

}  // namespace HotFix_Common
