#pragma once
// The client playing its own flow as a person would click it (--autoplay):
// each step waits until a button with the step's label is on screen and
// answers a pointer there, writes a screenshot of that frame, then clicks
// the middle of the button with pointer events, through the same platform
// input a mouse uses. The steps: the start screen's "进入游戏", the main
// screen's "开始战斗", two screenshots while the battle plays (the person's
// seat played by BattlePilot's card drags, or by a computer), the result
// screen's "返回主界面"; then on the main screen the guided battle
// ("冒险", "99", "开始战斗") played by TutorialPilot with the person's seat
// to its win canvas (screenshots of its first prompt and of the hero on
// its way), whose "返回主界面" leads to the main screen again, where the
// flow ends.
//
// A step that does not come within its frames fails the flow with a line
// that names it (a screen that never showed, a button never clickable).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/client/BattlePilot.h"
#include "app/client/TutorialPilot.h"
#include "view/core/Math.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace app {

class Autopilot {
 public:
  // Frames a step may wait: ten minutes at 60 a second covers the longest
  // sample battle with room to spare.
  static constexpr int kStepFrames = 36'000;
  // The battle's screenshots, by its logic frame (15 a second).
  static constexpr int kBattleShots[] = {150, 900};

  // Screenshots go into `out` (made when missing); without `screenshots`
  // (a platform that cannot read its frames back) the steps take none.
  // With `computerSeat` a computer plays the local seat of the 3v3 battle
  // (the program hands it over); else the pilot drags its cards.
  Autopilot(std::filesystem::path out, bool screenshots, bool computerSeat);

  // The events to hand to the platform before the next frame.
  std::vector<view::InputEvent> Before(const view::Scene& scene, view::WindowSize window);
  // After the frame was drawn: the screenshot a step asked for.
  void After(view::Platform& platform);

  bool Done() const { return m_step >= kSteps; }
  // Why the flow stopped short; none while it goes on or once it is done.
  const std::optional<std::string>& Failure() const { return m_failure; }
  // The screenshots written so far.
  const std::vector<std::filesystem::path>& Shots() const { return m_shots; }
  // Cards the pilot dragged in the 3v3 battle.
  int CardsDragged() const { return m_battle.CardsDragged(); }

  // Where a pointer hits the button labelled `label` (window pixels from the
  // top left): the middle of the points of a grid that hit it; none when it
  // is not on screen or something covers it.
  static std::optional<view::Vec2> FindButton(const view::Scene& scene, std::string_view label,
                                              view::WindowSize window);

 private:
  static constexpr int kSteps = 10;
  // The main screen's step that chooses the guided battle.
  static constexpr int kFirstTutorialStep = 5;
  // The steps played under the 3v3 battle (its screenshots, its result).
  static constexpr int kFirstBattleStep = 2, kResultStep = 4;
  std::vector<view::InputEvent> tutorial(const view::Scene& scene, view::WindowSize window);
  void fail(std::string why);
  void next();

  std::filesystem::path m_out;
  bool m_screenshots;
  bool m_computerSeat;
  BattlePilot m_battle;
  int m_step = 0;
  int m_waited = 0;
  std::optional<std::string> m_shot;  // asked for after this frame
  std::optional<view::Vec2> m_clickAt;  // with the next frame's input
  std::optional<std::string> m_failure;
  std::vector<std::filesystem::path> m_shots;
  // The guided battle.
  TutorialPilot m_pilot;
  bool m_stay = false;  // the screenshot asked for leaves the step as it is
  bool m_promptShot = false;
  bool m_routeShot = false;
  int m_routeFrames = 0;
};

}  // namespace app
