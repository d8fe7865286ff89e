#pragma once
// What the battle screen is given by the scene that hosts it: the view's
// scene and assets, the application's bus, the shell and transport ports,
// and the battle to set up (what the transport holds when the battle scene
// opens: the set-up packet and the match's map, the replay flag, the
// recording wish).

#include <functional>
#include <memory>
#include <string>

#include "battle/BattleSession.h"
#include "net/wire/NetPacket.pb.h"
#include "view/assets/AsyncLoads.h"
#include "view/assets/Assets.h"
#include "view/battle/ports/BattleShell.h"
#include "view/battle/ports/BattleTransport.h"
#include "view/link/SceneLink.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace HotFix_View {

struct BattleLaunch {
  Packet::GameInitPacket setUp;
  // The exchange, the match's map, the server configuration, replay and
  // recording; the screen adds its own services (the presentation's ports)
  // over the ones given here.
  HotFix_Common::BattleSessionOptions options;
};

struct BattleScreenContext {
  view::Scene* scene = nullptr;
  view::Assets* assets = nullptr;
  view::AsyncLoads* loads = nullptr;
  view::NotificationBus* bus = nullptr;
  // The window the canvas is laid out for.
  std::function<view::WindowSize()> window;
  std::shared_ptr<view::battle::BattleShell> shell;
  // None: the local transport (a battle against the computer, a replay).
  std::shared_ptr<view::battle::BattleTransport> transport;
  BattleLaunch launch;
  // The battle's services from the shell, given the screen's scene link (the
  // link ties the views the simulation's loads make to its objects); used
  // when the launch brings none. None: the launch's, or the headless set.
  std::function<HotFix_Common::BattleServices(std::weak_ptr<view::SceneLink>)> battleServices;
  // The guided battle's dialogue screen from the shell (the script
  // assembly's, in the client). None: the screen's own (NavHelpDialogue).
  std::function<std::shared_ptr<HotFix_Common::NavHelpScreens>()> navHelpScreens;
  // The engine's target frame rate, as the screen asks for it.
  std::function<void(int)> setTargetFrameRate;
  // Once the map is built: its root and its name (the level's, e.g.
  // "Map3V3"), for what the shell adds to it (its baked lighting).
  std::function<void(view::Scene& scene, view::NodeHandle map, const std::string& mapName)> onMapBuilt;
  // Rendered frames an asynchronous load of the loading chain takes: the
  // map, its positions and its grid object each arrive this many frames
  // after they are asked for (0: within the frame they are asked in).
  int loadFrames = 1;
};

}  // namespace HotFix_View
