#include "app/client/Autopilot.h"

#include <system_error>

#include "battle/GameData.h"
#include "view/platform/Screenshot.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"
#include "view/ui/UiRaycast.h"

namespace app {
namespace {

struct Step {
  const char* label;  // the button to click; none: a battle screenshot
  const char* shot;
  bool click;
};

constexpr Step kFlow[] = {
    {"进入游戏", "1-start.png", true},
    {"开始战斗", "2-main.png", true},
    {nullptr, "3-battle.png", false},
    {nullptr, "4-battle.png", false},
    {"返回主界面", "5-result.png", true},
    {"开始战斗", "6-main.png", false},
};

// A grid fine enough for the smallest button of the sample screens.
constexpr int kGrid = 8;

view::InputEvent pointer(view::InputKind kind, view::Vec2 at) {
  view::InputEvent e;
  e.kind = kind;
  e.x = at.x;
  e.y = at.y;
  return e;
}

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

bool within(const view::Scene& scene, view::NodeHandle node, view::NodeHandle ancestor) {
  for (view::NodeHandle n = node; scene.Alive(n); n = scene.Parent(n))
    if (n == ancestor) return true;
  return false;
}

}  // namespace

Autopilot::Autopilot(std::filesystem::path out, bool screenshots) : m_out(std::move(out)), m_screenshots(screenshots) {
  static_assert(std::size(kFlow) == kSteps);
}

std::optional<view::Vec2> Autopilot::FindButton(const view::Scene& scene, std::string_view label,
                                                view::WindowSize window) {
  const auto buttons = buttonsLabelled(scene, label);
  if (buttons.empty()) return std::nullopt;
  double sumX = 0, sumY = 0;
  int hits = 0;
  for (int y = kGrid / 2; y < window.height; y += kGrid)
    for (int x = kGrid / 2; x < window.width; x += kGrid) {
      const view::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
      const view::NodeHandle hit = view::RaycastUiTop(scene, at, window);
      if (!hit) continue;
      for (view::NodeHandle button : buttons)
        if (within(scene, hit, button)) {
          sumX += x;
          sumY += y;
          ++hits;
          break;
        }
    }
  if (hits == 0) return std::nullopt;
  return view::Vec2{static_cast<float>(sumX / hits), static_cast<float>(sumY / hits)};
}

std::vector<view::InputEvent> Autopilot::Before(const view::Scene& scene, view::WindowSize window) {
  std::vector<view::InputEvent> events;
  if (Done() || m_failure || m_shot) return events;
  if (m_clickAt) {
    // The screenshot showed the screen as it was found; now the click.
    events.push_back(pointer(view::InputKind::PointerDown, *m_clickAt));
    events.push_back(pointer(view::InputKind::PointerUp, *m_clickAt));
    m_clickAt.reset();
    next();
    return events;
  }
  const Step& step = kFlow[m_step];
  if (++m_waited > kStepFrames) {
    fail(std::string("the autoplay waited ") + std::to_string(kStepFrames) + " frames for " +
         (step.label ? std::string("the button \"") + step.label + "\"" : std::string("the battle")) +
         " and stops");
    return events;
  }
  if (!step.label) {
    const int wanted = kBattleShots[m_step == 2 ? 0 : 1];
    if (HotFix_Common::GameData::g_uGameLogicFrame >= wanted) m_shot = step.shot;
    return events;
  }
  const auto at = FindButton(scene, step.label, window);
  if (!at) return events;
  m_shot = step.shot;
  if (step.click) m_clickAt = at;
  return events;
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
  if (!m_clickAt) next();
}

void Autopilot::next() {
  ++m_step;
  m_waited = 0;
}

void Autopilot::fail(std::string why) { m_failure = std::move(why); }

}  // namespace app
