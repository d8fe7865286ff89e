/*
 * Answers the battle screen with plain panels instead of real scenes and writes a line for most
 * requests. At most one panel and one dialog are held, each in its own handle, and opening a new
 * one closes the one before. Nothing here leaves the battle itself: the buttons and the main scene
 * request only set m_leaving, which the owner reads through Leaving().
 */
#include "app/battle/BattleShellStandIn.h"

#include <sstream>

#include "battle/exchange/FrameExchange.h"
#include "view/battle/BattleBundles.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"

namespace app {
namespace {

bool IsResultScene(const std::string& name) {
  return name == "Battle3V3ResultScene" || name == "BattleLogResultScene" || name == "BattleLoseScene";
}

// The battle's scores as the result panel lists them.
std::string ScoresText() {
  // Without a result, or with one that lists no players, the panel gets a fixed sentence instead
  // of an empty text. Otherwise there is one row per player, such as "player 7   win 1   ladder
  // 1200 -> 1215", and the battle's own score last.
  const auto& result = HotFix_Common::FrameExchange::Current().GameResult();
  if (!result || result->scores_size() == 0) return "没有战斗结果";
  std::ostringstream text;
  for (const auto& s : result->scores())
    text << "player " << s.playerid() << "   win " << s.win() << "   ladder " << s.ladder() << " -> " << s.newladder()
         << '\n';
  text << "score " << HotFix_Common::FrameExchange::Current().Score();
  return text.str();
}

// A template that lacks the node or its Text component is left as it is, so panels may leave out
// parts.
void SetText(view::Scene& scene, view::NodeHandle root, const char* path, std::string text) {
  if (auto* t = scene.Get<view::Text>(scene.Find(root, path))) t->SetText(std::move(text));
}

}  // namespace

BattleShellStandIn::BattleShellStandIn(view::Scene& scene, view::Assets& assets, std::ostream& log)
    : m_scene(&scene), m_assets(&assets), m_log(&log) {}

view::NodeHandle BattleShellStandIn::open(const char* templateName) {
  return m_assets->Instantiate(*m_scene, view::battle::BattleBundles::kUi, templateName);
}

// Also called before anything was opened, so Destroy gets an empty handle then. The handle is
// emptied so that later calls do not act on a node that is gone.
void BattleShellStandIn::close(view::NodeHandle& panel) {
  m_scene->Destroy(panel);
  panel = {};
}

void BattleShellStandIn::LoadScene(const std::string& name, bool additive) {
  *m_log << (additive ? "scene+ " : "scene ") << name << '\n';
  if (name == "mainScene") {
    m_leaving = true;
  } else if (name == "BattleNetworkErrorScene") {
    // The error panel takes the place of a result panel and counts as a shown result;
    // m_resultShown is not set back afterwards.
    close(m_panel);
    m_panel = open(kErrorPanel);
    m_resultShown = true;
    if (auto* ok = m_scene->Get<view::Button>(m_scene->Find(m_panel, "panel/btnClose")))
      ok->AddListener([this] { m_leaving = true; });
  } else if (IsResultScene(name)) {
    showResult(name == "BattleLoseScene" ? "失败" : "战斗结束");
  }
}

void BattleShellStandIn::ShowCanvas(const std::string& name) {
  *m_log << "canvas " << name << '\n';
  // A canvas other than the win canvas shows its own name as the title.
  showResult(name == "BattleWinSceneCanvas" ? "胜利" : name);
}

void BattleShellStandIn::showResult(const std::string& title) {
  close(m_panel);
  m_panel = open(kResultPanel);
  m_resultShown = true;
  SetText(*m_scene, m_panel, "panel/Title", title);
  SetText(*m_scene, m_panel, "panel/Text", ScoresText());
  // Inside this if, the local close hides the member function of the same name.
  if (auto* close = m_scene->Get<view::Button>(m_scene->Find(m_panel, "panel/btnClose")))
    close->AddListener([this] { m_leaving = true; });
}

// A dialog still open is replaced without either of its callbacks being run.
void BattleShellStandIn::Confirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) {
  *m_log << "confirm " << text << '\n';
  close(m_dialog);
  m_dialog = open(kConfirm);
  SetText(*m_scene, m_dialog, "panel/Text", text);
  // Whichever button comes first answers; the dialog then goes.
  auto answer = [this](const std::function<void()>& choice) {
    // The choice is captured by copy, because Confirm's parameters are gone by the time a button
    // is pressed.
    return [this, choice] {
      if (!m_scene->Alive(m_dialog)) return;
      // The dialog goes before the choice runs: a choice that asks for another confirmation stores
      // its dialog in m_dialog, and closing afterwards would take down the new one.
      close(m_dialog);
      if (choice) choice();
    };
  };
  if (auto* b = m_scene->Get<view::Button>(m_scene->Find(m_dialog, "panel/btnOk"))) b->AddListener(answer(ok));
  if (auto* b = m_scene->Get<view::Button>(m_scene->Find(m_dialog, "panel/btnCancel"))) b->AddListener(answer(cancel));
}

void BattleShellStandIn::OpenModal(const std::string& canvas, const std::string& mediator) {
  *m_log << "modal " << canvas << ' ' << mediator << '\n';
}

void BattleShellStandIn::SetPreference(const std::string& key, const std::string& value) {
  *m_log << "pref " << key << '=' << value << '\n';
}

void BattleShellStandIn::LeaveBattle(const std::string& reason) {
  m_leaving = true;
  m_leaveReason = reason;
}

}  // namespace app
