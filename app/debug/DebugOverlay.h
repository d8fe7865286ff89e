#pragma once
// The computer-player panels over the battle screen, as a screen canvas of
// their own ("DebugPanels"), and what they need around them: the watch on
// the behaviour-state trace (the state panel's source), the tools that sit
// on the computer's hero, the camera sliders. Everything only reads the
// battle, except the camera-area sliders, which exist only when asked for:
// they write the map size the simulation reads.

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/debug/ComputerStateWatch.h"
#include "view/render/Textures.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {
class BattleUnitObject;
}

namespace app {

class DebugPanel;
class DebugCardList;
class DebugCameraSlider;
class DebugHitPoint;
class DebugHpPoint;
class DebugPlayerCardsInHand;
class DebugPoisonRingToggle;

struct DebugOverlayOptions {
  view::NodeHandle battleCamera;
  // The node a unit is drawn at (none while it has none).
  std::function<view::NodeHandle(const HotFix_Common::BattleUnitObject&)> unitNode;
  // The map's root once it is built (none before).
  std::function<view::NodeHandle()> mapRoot;
  // The camera-area sliders, which change the battle.
  bool mapSizeSliders = false;
  view::SpriteFrame sphere;  // the picture of the tools' spheres
};

class DebugOverlay {
 public:
  DebugOverlay(view::Scene& scene, DebugOverlayOptions options);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  view::NodeHandle Root() const { return m_root; }
  const ComputerStateWatch& Watch() const { return m_watch; }
  // The log panel, hidden at its start.
  void ShowLog(bool shown);
  // What every panel shows now: {"DebugHeroStatus": ["伤害加深: 0(30)"], ...}.
  nlohmann::json Snapshot() const;

 private:
  class Follower;
  void build();

  view::Scene* m_scene;
  DebugOverlayOptions m_options;
  ComputerStateWatch m_watch;
  view::NodeHandle m_root, m_log, m_cards;
  DebugCardList* m_cardList = nullptr;
  std::vector<const DebugPanel*> m_panels;
  std::vector<const DebugCameraSlider*> m_sliders;
  std::vector<const char*> m_sliderNames;
  DebugHitPoint* m_hitPoint = nullptr;
  DebugHpPoint* m_hpPoint = nullptr;
  DebugPoisonRingToggle* m_poisonRing = nullptr;
};

}  // namespace app
