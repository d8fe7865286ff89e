#include "app/client/Autopilot.h"

#include <system_error>

#include "app/client/ScreenSpot.h"
#include "app/services/SeatChoice.h"
#include "battle/GameData.h"
#include "maps/navhelp/MapNavHelp.h"
#include "view/platform/Screenshot.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"

namespace app {
namespace {

enum class Kind {
  Button,  // wait for the button labelled `label`, click it unless told not to
  Battle,  // a screenshot once the battle reaches its logic frame
  Tutorial,  // the guided battle played (TutorialPilot) to its win canvas
};

struct Step {
  Kind kind;
  const char* label;  // the button to click (Button, Tutorial: its way out)
  const char* shot;   // none: no screenshot
  bool click;
};

constexpr Step kFlow[] = {
    {Kind::Button, "进入游戏", "1-start.png", true},
    {Kind::Button, "开始战斗", "2-main.png", true},
    {Kind::Battle, nullptr, "3-battle.png", false},
    {Kind::Battle, nullptr, "4-battle.png", false},
    {Kind::Button, "返回主界面", "5-result.png", true},
    // The guided battle: adventure, its catalogue 99, the start.
    {Kind::Button, "冒险", "6-main.png", true},
    {Kind::Button, "99", nullptr, true},
    {Kind::Button, "开始战斗", nullptr, true},
    {Kind::Tutorial, "返回主界面", "9-win.png", true},
    {Kind::Button, "开始战斗", "10-main.png", false},
};

// The guided battle's screenshots: its first prompt, and the hero on its
// way to the energy crystal (the route arrow, the marker and the finger).
constexpr const char* kPromptShot = "7-tutorial-prompt.png";
constexpr const char* kRouteShot = "8-tutorial-route.png";
constexpr int kRouteStep = 4;
constexpr int kRouteShotFrames = 30;  // rendered frames into that step

// The button nodes whose label reads `label`, active ones only.
std::vector<view::NodeHandle> buttonsLabelled(const view::Scene& scene, std::string_view label) {
  std::vector<view::NodeHandle> buttons;
  std::vector<view::Text*> texts;
  for (view::NodeHandle root : scene.Roots()) {
    texts.clear();
    scene.GetAllInChildren<view::Text>(root, texts);
    for (const view::Text* text : texts) {
      if (text->GetText() != label) continue;
      if (const auto* button = scene.GetInParent<view::Button>(text->Node())) buttons.push_back(button->Node());
    }
  }
  return buttons;
}

}  // namespace

Autopilot::Autopilot(std::filesystem::path out, bool screenshots, bool computerSeat)
    : m_out(std::move(out)), m_screenshots(screenshots), m_computerSeat(computerSeat) {
  static_assert(std::size(kFlow) == kSteps);
}

std::optional<view::Vec2> Autopilot::FindButton(const view::Scene& scene, std::string_view label,
                                                view::WindowSize window) {
  const auto buttons = buttonsLabelled(scene, label);
  return ScreenSpot(scene, buttons, window);
}

std::vector<view::InputEvent> Autopilot::Before(const view::Scene& scene, view::WindowSize window) {
  std::vector<view::InputEvent> events;
  if (Done() || m_failure || m_shot) return events;
  if (m_clickAt) {
    // The screenshot showed the screen as it was found; now the click.
    events.push_back(PointerAt(view::InputKind::PointerDown, *m_clickAt));
    events.push_back(PointerAt(view::InputKind::PointerUp, *m_clickAt));
    m_clickAt.reset();
    next();
    return events;
  }
  const Step& step = kFlow[m_step];
  if (++m_waited > kStepFrames) {
    fail(std::string("the autoplay waited ") + std::to_string(kStepFrames) + " frames for " +
         (step.kind == Kind::Battle ? std::string("the battle")
          : step.kind == Kind::Tutorial
              ? std::string("the guided battle's win canvas")
              : std::string("the button \"") + step.label + "\"") +
         " and stops");
    return events;
  }
  // The person's seat of the 3v3 battle: the pilot's drags until the result
  // screen's button shows.
  const bool person = !m_computerSeat && m_step >= kFirstBattleStep && m_step <= kResultStep;
  if (step.kind == Kind::Battle) {
    const int wanted = kBattleShots[m_step == kFirstBattleStep ? 0 : 1];
    if (HotFix_Common::GameData::g_uGameLogicFrame >= wanted) m_shot = step.shot;
    return person ? m_battle.Before(scene, window) : events;
  }
  if (step.kind == Kind::Tutorial && !FindButton(scene, step.label, window)) return tutorial(scene, window);
  const auto at = FindButton(scene, step.label, window);
  if (!at) return person ? m_battle.Before(scene, window) : events;
  if (person) {
    events = m_battle.LetGo();
    if (!events.empty()) return events;
  }
  if (step.kind == Kind::Button && m_step == kFirstTutorialStep) {
    // The guided battle is the person's: the seat is not handed to a computer.
    SeatChoice::SetComputer(false);
  }
  if (step.click) m_clickAt = at;
  if (step.shot)
    m_shot = step.shot;
  else if (!m_clickAt)
    next();
  return events;
}

std::vector<view::InputEvent> Autopilot::tutorial(const view::Scene& scene, view::WindowSize window) {
  const auto* map = dynamic_cast<const HotFix_Common::MapNavHelp*>(HotFix_Common::GameData::g_map);
  if (!map) return {};
  if (!m_promptShot && m_pilot.PromptOnTop(scene, window)) {
    m_promptShot = true;
    m_shot = kPromptShot;
    m_stay = true;
    return {};
  }
  if (!m_routeShot && map->Step() == kRouteStep && ++m_routeFrames >= kRouteShotFrames) {
    m_routeShot = true;
    m_shot = kRouteShot;
    m_stay = true;
  }
  return m_pilot.Before(scene, window);
}

void Autopilot::After(view::Platform& platform) {
  if (!m_shot) return;
  std::error_code ec;
  std::filesystem::create_directories(m_out, ec);
  const std::filesystem::path file = m_out / *m_shot;
  m_shot.reset();
  if (m_screenshots) {
    if (!view::WriteScreenshot(platform, file)) {
      fail("the autoplay could not write " + file.string());
      return;
    }
    m_shots.push_back(file);
  }
  if (m_stay)
    m_stay = false;
  else if (!m_clickAt)
    next();
}

void Autopilot::next() {
  ++m_step;
  m_waited = 0;
}

void Autopilot::fail(std::string why) { m_failure = std::move(why); }

}  // namespace app
