/*
 * Builds the canvas of debug panels, sliders and tools once, in the constructor, and reports their
 * contents as JSON on request. The panels then refresh themselves, while the Follower component on
 * the canvas root looks each frame for the computer's hero and hooks the hero tools to its node.
 * The overlay keeps plain pointers to the components it made, and Snapshot reads through them.
 */
#include "app/debug/DebugOverlay.h"

#include "ai/PlayerAI.h"
#include "app/debug/AIDebugLog.h"
#include "app/debug/AgainstListPanel.h"
#include "app/debug/BattleDebugMessage.h"
#include "app/debug/CameraSliders.h"
#include "app/debug/CardListPanel.h"
#include "app/debug/ComputerPanels.h"
#include "app/debug/DebugUi.h"
#include "app/debug/PlayerGizmosPanel.h"
#include "app/debug/PoisonRingToggle.h"
#include "app/debug/UnitListPanel.h"
#include "app/debug/UnitPanels.h"
#include "battle/units/BattleUnitObject.h"
#include "view/ui/Button.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace app {
namespace {

constexpr view::Color kPanelBackground{0.96f, 0.96f, 0.93f, 0.82f};
constexpr float kRow = 17;

}  // namespace

// On the canvas: keeps the tools on the computer's hero as the hero comes
// (its node appears with its view) and goes, and the renderer tool on the
// map's ground once the map is built.
class DebugOverlay::Follower : public view::Component {
 public:
  explicit Follower(DebugOverlay& overlay) : m_overlay(&overlay) {}

 protected:
  void OnUpdate(float) override {
    view::Scene& scene = GetScene();
    const DebugOverlayOptions& o = m_overlay->m_options;
    // Tried again each frame until the map root has a "Ground" child, then latched so that the
    // layer node is made once. The option may be an empty function, hence the check before calling
    // it.
    if (!m_layerLogged && o.mapRoot)
      if (const view::NodeHandle ground = scene.Find(o.mapRoot(), "Ground")) {
        scene.Add<DebugRenderingLayer>(scene.Create("DebugRenderingLayer", ground));
        m_layerLogged = true;
      }
    // The lookup runs every frame because the hero may vanish or belong to a new battle;
    // Computer() is followed only after Find has returned true.
    const HotFix_Common::BattleUnitObject* hero =
        m_lookup.Find() ? m_lookup.Computer()->heroUnit() : nullptr;
    const view::NodeHandle node = hero && o.unitNode ? o.unitNode(*hero) : view::NodeHandle{};
    // Nothing is left to do while the node is the same and the card display on it still lives.
    // With no hero before and none now there is no display to check. If only the display died, it
    // is made again on the same node.
    if (node == m_heroNode && (!node || scene.Alive(m_cards))) return;
    m_heroNode = node;
    if (!node) return;
    // Over the hero's marker, large enough to see from the battle camera.
    m_cards = scene.Create("DebugPlayerCardsInHand", node);
    scene.SetLocalPosition(m_cards, {0, 2.6f, 0});
    scene.SetLocalScale(m_cards, {4, 4, 4});
    scene.Add<DebugPlayerCardsInHand>(m_cards)->sphere = o.sphere;
    // The overlay needs the handle too: Snapshot reads the display through it, and the destructor
    // removes it.
    m_overlay->m_cards = m_cards;
    if (m_overlay->m_hitPoint) {
      // The marker is looked up by its path below the hero's node, so it has to be fetched again
      // whenever the node changes.
      m_overlay->m_hitPoint->hitPoint = scene.Find(node, "View/HitPoint");
      m_overlay->m_hitPoint->SetUnit(hero);
    }
    if (m_overlay->m_hpPoint) m_overlay->m_hpPoint->SetUnit(hero);
  }

 private:
  DebugOverlay* m_overlay;
  DebugLookup m_lookup;
  view::NodeHandle m_heroNode, m_cards;
  bool m_layerLogged = false;
};

// The options are moved into the member first, and build() reads only m_options, never the emptied
// parameter.
DebugOverlay::DebugOverlay(view::Scene& scene, DebugOverlayOptions options)
    : m_scene(&scene), m_options(std::move(options)) {
  build();
}

// Components under m_root point at this overlay and at m_watch, so their nodes are destroyed here,
// before the members go. The card display hangs below the hero's node and not below m_root, so it
// needs a call of its own.
DebugOverlay::~DebugOverlay() {
  m_scene->Destroy(m_root);
  m_scene->Destroy(m_cards);
}

void DebugOverlay::build() {
  view::Scene& s = *m_scene;
  m_root = s.Create("DebugPanels");
  s.SetLayer(m_root, 5);
  s.Add<view::Canvas>(m_root)->sortingOrder = 50;
  auto* scaler = s.Add<view::CanvasScaler>(m_root);
  scaler->matchWidthOrHeight = 0.5f;
  s.Add<Follower>(m_root, *this);
  const view::NodeHandle top = debugui::Box(s, m_root, "Screen", {0, 0}, {1280, 720});
  // Box pins a fixed 1280 by 720 rectangle to the top-left corner. These anchors stretch it over
  // its whole parent instead, with no extra size, so the boxes inside start from the real corner
  // of the canvas.
  if (auto* rect = s.Get<view::RectTransform>(top)) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
  }

  // A panel on a box of its own, with a background.
  auto add = [&](auto make, const char* name, view::Vec2 at, float width, int rows) {
    // Two units of margin above and below the rows: one row makes a box 21 high, two make 38. The
    // left column is stacked by these heights, so a panel at 200 ends at 221 and the next starts
    // at 223. Changing a row count means moving the panels below it.
    const view::NodeHandle box = debugui::Box(s, top, name, at, {width, 4 + kRow * static_cast<float>(rows)}, kPanelBackground);
    auto* p = make(box);
    // A panel still at the default of 1000 rows per column counts as single-column and takes the
    // width of its box; one with fewer keeps its own column width. This comes in time because rows
    // are made on first use, during a later update.
    p->layout.columnWidth = p->layout.rowsPerColumn < 1000 ? p->layout.columnWidth : width;
    m_panels.push_back(p);
  };
  const ComputerStateWatch& watch = m_watch;
  add([&](view::NodeHandle n) { return s.Add<DebugAIStateManager>(n, watch); }, "DebugAIStateManager", {8, 200}, 330, 1);
  add([&](view::NodeHandle n) { return s.Add<DebugAgainstCardDetail>(n); }, "DebugAgainstCardDetail", {8, 223}, 330, 2);
  add([&](view::NodeHandle n) { return s.Add<DebugHeroStatus>(n); }, "DebugHeroStatus", {8, 263}, 330, 1);
  add([&](view::NodeHandle n) { return s.Add<DebugPlaceCardSpace>(n); }, "DebugPlaceCardSpace", {8, 286}, 330, 1);
  add([&](view::NodeHandle n) { return s.Add<DebugForcePickTreasureTimes>(n); }, "DebugForcePickTreasureTimes",
      {8, 309}, 330, 4);
  add([&](view::NodeHandle n) { return s.Add<DebugAgainstList>(n); }, "DebugAgainstList", {8, 383}, 330,
      DebugAgainstList::kRows);
  add([&](view::NodeHandle n) { return s.Add<BattleDebugMessage>(n); }, "BattleDebugMessage", {8, 559}, 330, 7);
  // The assignment inside the lambda both keeps the typed pointer, which Snapshot needs for
  // CardLines(), and passes it on to the common list.
  add([&](view::NodeHandle n) { return m_cardList = s.Add<DebugCardList>(n); }, "DebugCardList", {778, 60}, 400,
      DebugCardList::kRows);
  add([&](view::NodeHandle n) { return s.Add<DebugPlayerListUnits>(n); }, "DebugPlayerListUnits", {346, 440}, 300,
      DebugPlayerListUnits::kRows);
  add([&](view::NodeHandle n) { return s.Add<DebugPlayerGizmos>(n); }, "PlayerGizmos", {346, 56}, 420, 8);

  // The log, hidden until asked for.
  m_log = debugui::Box(s, top, "AIDebugLog", {346, 200}, {420, 232}, kPanelBackground);
  auto* log = s.Add<AIDebugLog>(m_log);
  log->textNode = debugui::Label(s, m_log, "Text", {4, 2}, {412, 228}, 11)->Node();
  // Label turns wrapping off, so it is switched on again for the long log lines.
  if (auto* text = s.Get<view::Text>(log->textNode)) text->style.wrap = true;

  // The sliders: camera, then the map size when asked for, then the hero's points.
  int rows = 6 + (m_options.mapSizeSliders ? 2 : 0);
  const view::NodeHandle tools =
      debugui::Box(s, top, "DebugTools", {656, 716 - 20 * static_cast<float>(rows)}, {420, 20 * static_cast<float>(rows)},
                   kPanelBackground);
  int row = 0;
  // Each call takes the next row, so the order of the calls is the order on screen. Row 0 lies at
  // y = 2, row 1 at 22.
  auto sliderRow = [&](const char* name, float min, float max) {
    const float y = 2 + 20 * static_cast<float>(row++);
    view::Text* label = debugui::Label(s, tools, std::string(name) + "Text", {4, y}, {150, 18});
    view::Slider* slider = debugui::Slider(s, tools, name, {160, y + 3}, {250, 12}, min, max);
    return std::pair{label, slider};
  };
  // The slider and its name are pushed together, since Snapshot pairs the two lists by index. The
  // name is kept as a bare pointer, so it has to be a string literal or live as long as the
  // overlay.
  auto cameraSlider = [&](auto* made, const char* name, float min, float max) {
    auto [label, slider] = sliderRow(name, min, max);
    made->text = label;
    made->slider = slider;
    made->camera = m_options.battleCamera;
    m_sliders.push_back(made);
    m_sliderNames.push_back(name);
  };
  cameraSlider(s.Add<DebugCameraFieldOfView>(tools), "DebugCameraFieldOfView", 10, 90);
  cameraSlider(s.Add<DebugCameraPositionY>(s.Create("PositionY", tools)), "DebugCameraPositionY", 2, 60);
  cameraSlider(s.Add<DebugCameraRotateX>(s.Create("RotateX", tools)), "DebugCameraRotateX", 10, 90);
  if (m_options.mapSizeSliders) {
    cameraSlider(s.Add<DebugCameraViewHeight>(s.Create("ViewHeight", tools)), "DebugCameraViewHeight", 1, 200);
    cameraSlider(s.Add<DebugCameraViewWidth>(s.Create("ViewWidth", tools)), "DebugCameraViewWidth", 1, 200);
  }
  {
    auto [label, slider] = sliderRow("DebugHitPoint", 0, 5);
    m_hitPoint = s.Add<DebugHitPoint>(s.Create("HitPoint", tools));
    m_hitPoint->slider = slider;
    m_hitPoint->text = label;
    m_hitPoint->sphere = m_options.sphere;
  }
  {
    auto [label, slider] = sliderRow("DebugHpPoint", 0, 5);
    // This component is given no label to write to, unlike the hit point one, so its caption is
    // set once here.
    label->SetText("DebugHpPoint");
    m_hpPoint = s.Add<DebugHpPoint>(s.Create("HpPoint", tools));
    m_hpPoint->slider = slider;
  }
  {
    // The poison ring's display flag: a box to click, the flag beside it.
    const float y = 2 + 20 * static_cast<float>(row++);
    m_poisonRing = s.Add<DebugPoisonRingToggle>(s.Create("PoisonRing", tools));
    m_poisonRing->text = debugui::Label(s, tools, "DebugPoisonRingToggleText", {4, y}, {250, 18});
    const view::NodeHandle box = debugui::Box(s, tools, "DebugPoisonRingToggle", {260, y + 1}, {16, 16});
    // An image made by Box is no pointer target, so the button's picture is added by hand with
    // raycastTarget left at its default.
    s.Add<view::UiImage>(box)->colour = {0.55f, 0.55f, 0.6f, 1};
    m_poisonRing->toggle = s.Add<view::Button>(box);
  }
  // A placeholder of the placing tools: it hides itself.
  s.Add<DebugCardPlace>(debugui::Box(s, top, "DebugCardPlace", {0, 0}, {1, 1}));
}

void DebugOverlay::ShowLog(bool shown) { m_scene->SetActive(m_log, shown); }

nlohmann::json DebugOverlay::Snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  // The panel names are the JSON keys, so two panels with the same name would leave only the later
  // one's texts.
  for (const DebugPanel* p : m_panels) out[p->PanelName()] = p->Texts();
  for (std::size_t i = 0; i < m_sliders.size(); ++i) out[m_sliderNames[i]] = m_sliders[i]->Label();
  if (m_hitPoint) out["DebugHitPoint"] = m_hitPoint->Shown();
  if (m_poisonRing) out["DebugPoisonRingToggle"] = m_poisonRing->Label();
  // The card display exists only once a hero has had a node; when the component is not found, its
  // key is left out.
  if (const auto* cards = m_scene->Get<DebugPlayerCardsInHand>(m_cards))
    out["DebugPlayerCardsInHand"] = {{"spheres", cards->ShownSpheres()}, {"energy", cards->EnergyText()}};
  out["AIDebugLog"] = AIDebugLog::Builder();
  nlohmann::json lines = nlohmann::json::array();
  // m_cardList is set during build(), which the constructor always runs, so it needs no null check
  // here.
  for (const DebugCardLine& l : m_cardList->CardLines()) lines.push_back({l.computerRow, l.humanRow});
  out["DebugCardLine"] = lines;
  return out;
}

}  // namespace app
