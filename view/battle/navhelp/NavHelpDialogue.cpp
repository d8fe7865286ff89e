#include "view/battle/navhelp/NavHelpDialogue.h"

#include <algorithm>

#include "maps/navhelp/NavHelpUtils.h"
#include "view/battle/BattleBundles.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"

namespace view::battle {
namespace {

// How far a bubble's centre may stand from the canvas centre (the
// reference canvas is 1280 by 720, the bubble 440 by 120).
constexpr float kBubbleX = 640 - 220 - 10;
constexpr float kBubbleY = 360 - 60 - 10;

void setText(Scene& scene, NodeHandle root, const char* path, const std::string& text) {
  if (auto* t = scene.Get<Text>(scene.Find(root, path))) t->SetText(text);
}

}  // namespace

void NavHelpDialogueView::OnStart() {
  Scene& scene = GetScene();
  if (auto* mask = scene.Get<Button>(scene.Find(Node(), "mask"))) mask->AddListener([this] { onTouch(); });
  Refresh();
}

void NavHelpDialogueView::OnUpdate(float) {
  HotFix_Common::NavHelpUtils::Instance().NewFrame();
  if (m_refreshIn > 0 && --m_refreshIn == 0) {
    m_refreshIn = -1;
    Refresh();
  }
}

void NavHelpDialogueView::Refresh() {
  Scene& scene = GetScene();
  const HotFix_Common::NavHelpUtils& utils = HotFix_Common::NavHelpUtils::Instance();
  const HotFix_Common::NavHelpBuilder* b = utils.PromptOpen() ? utils.Builder.get() : nullptr;
  m_showing = b != nullptr;
  m_shown = b ? b->ShownText() : std::string();
  // The root stays active (its clock runs); its parts show the prompt.
  const NodeHandle npc = scene.Find(Node(), "npc");
  const NodeHandle bubble = scene.Find(Node(), "bubble");
  scene.SetActive(scene.Find(Node(), "mask"), m_showing);
  scene.SetActive(npc, m_showing && b->npc.has_value());
  scene.SetActive(bubble, m_showing && !b->npc.has_value());
  if (!b) return;
  if (b->npc) {
    setText(scene, npc, "Text", b->npc->Text);
  } else {
    setText(scene, bubble, "Text", b->Text);
    // At the prompt's position, kept whole on the reference canvas.
    if (b->spritePosition.Given())
      scene.SetLocalPosition(bubble, {std::clamp(b->spritePosition.x, -kBubbleX, kBubbleX),
                                      std::clamp(b->spritePosition.y, -kBubbleY, kBubbleY), 0});
  }
}

void NavHelpDialogueView::onTouch() {
  HotFix_Common::NavHelpUtils& utils = HotFix_Common::NavHelpUtils::Instance();
  if (!m_showing || !utils.PromptOpen() || !utils.Builder->Touch) return;
  // The box goes at once; a next prompt comes with the next frame.
  if (!utils.DismissShown()) return;
  if (!utils.PromptOpen()) Refresh();  // the chain ended: the box goes
  else {
    // Hidden until the next prompt comes with the next frame.
    m_showing = false;
    for (const char* part : {"mask", "npc", "bubble"}) GetScene().SetActive(GetScene().Find(Node(), part), false);
  }
}

NavHelpDialogue::~NavHelpDialogue() { m_scene->Destroy(m_root); }

bool NavHelpDialogue::DialogueOpen() const { return m_scene->Alive(m_root); }

NavHelpDialogueView* NavHelpDialogue::View() const { return m_scene->Get<NavHelpDialogueView>(m_root); }

void NavHelpDialogue::SendNextDialogueNextFrame() {
  if (NavHelpDialogueView* view = View()) view->RefreshNextFrame();
}

void NavHelpDialogue::LoadDialogueScene() {
  if (!m_scene->Alive(m_root)) {
    m_root = m_assets->Instantiate(*m_scene, BattleBundles::kUi, "NavHelpDialogue");
    if (!m_scene->Alive(m_root)) return;  // logged; the prompt stays open
    m_scene->Add<NavHelpDialogueView>(m_root);
  }
  if (NavHelpDialogueView* view = View()) view->Refresh();
}

}  // namespace view::battle
