/*
 * Builds the tutorial's pointer objects and carries out the script's orders on them. Instantiate
 * chooses by name between objects drawn here, the shell's win canvas and templates of the UI
 * bundle, then hands the result to the callback packed into one number. Later calls unpack that
 * number and do nothing once the object is gone. Motion is left to components: Pulse,
 * ArrowRenderer and FingerUIAnimation are added at creation, FollowUnit by SetParentToUnit.
 */
#include "view/battle/navhelp/NavHelpViewObjects.h"

#include <cmath>
#include <numbers>

#include "view/battle/BattleBundles.h"
#include "view/battle/navhelp/NavHelpPointers.h"
#include "view/battle/navhelp/Pulse.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/QuadBatch.h"
#include "view/ui/Text.h"

namespace view::battle {
namespace {

using HotFix_Common::NavObject;

constexpr Color kIndicator{1.0f, 0.82f, 0.25f, 0.9f};
constexpr Color kFinger{1.0f, 0.45f, 0.85f, 1.0f};

Vec3 V(const HotFix_Common::Vector3f& v) { return {v.x, v.y, v.z}; }

}  // namespace

NavHelpViewObjects::NavHelpViewObjects(Scene& scene, Assets& assets, std::shared_ptr<BattleShell> shell)
    : m_scene(&scene), m_assets(&assets), m_shell(std::move(shell)) {
  m_world = scene.Create("NavHelp");
  scene.SetLayer(m_world, kMapLayer);
}

NavHelpViewObjects::~NavHelpViewObjects() { m_scene->Destroy(m_world); }

// The upper 32 bits hold the index and the lower 32 the generation: 0x0000000500000002 is index 5,
// generation 2. ToObject must pack them the same way.
NodeHandle NavHelpViewObjects::ToNode(NavObject object) {
  NodeHandle node;
  node.index = static_cast<std::uint32_t>(object >> 32);
  node.generation = static_cast<std::uint32_t>(object & 0xffffffffu);
  return node;
}

// An empty handle becomes 0, the value that Exists rejects without asking the scene.
NavObject NavHelpViewObjects::ToObject(NodeHandle node) {
  return node ? (static_cast<NavObject>(node.index) << 32) | node.generation : 0;
}

NodeHandle NavHelpViewObjects::makeIndicator() {
  // A ring of short segments on the ground round the marker, pulsing.
  const NodeHandle node = m_scene->Create("LocationIndicator", m_world);
  const NodeHandle ring = m_scene->Create("Circle", node);
  m_scene->SetLayer(node, kMapLayer, true);
  QuadBatch& batch = *m_scene->Add<QuadBatch>(ring);
  constexpr int kParts = 16;
  constexpr float kRadius = 0.6f;
  for (int i = 0; i < kParts; ++i) {
    // The half step centres each part in its slice: the first stands at 11.25 degrees and the rest
    // follow 22.5 degrees apart.
    const float a = (static_cast<float>(i) + 0.5f) * 2 * std::numbers::pi_v<float> / kParts;
    // Sine on x and cosine on z measure the angle from +z, as the yaw does. The extra 90 degrees
    // turn a part from the radius to the tangent, so the first has a yaw of 101.25.
    batch.AddGround({kRadius * std::sin(a), 0.05f, kRadius * std::cos(a)}, {0.12f, 0.26f},
                    a * 180.0f / std::numbers::pi_v<float> + 90.0f, kIndicator, kMarkOrder + 3);
  }
  // The pulse scales the child ring, not the node, so it never overwrites a scale or position that
  // the script sets on the node.
  m_scene->Add<Pulse>(node, Pulse::Kind::Scale, ring, Vec3{1, 1, 1}, Vec3{1.3f, 1.3f, 1.3f}, 0.8f);
  return node;
}

NodeHandle NavHelpViewObjects::makeArrow() {
  const NodeHandle node = m_scene->Create("ArrowRenderer3", m_world);
  m_scene->SetLayer(node, kMapLayer);
  // ArrowRenderer looks for its batch on its own node and draws nothing without one, so both
  // belong here.
  m_scene->Add<QuadBatch>(node);
  m_scene->Add<ArrowRenderer>(node);
  return node;
}

NodeHandle NavHelpViewObjects::makeFinger() {
  // Points down at the unit and bobs.
  const NodeHandle node = m_scene->Create("Finger", m_world);
  const NodeHandle finger = m_scene->Create("Finger", node);
  m_scene->SetLayer(node, kMapLayer, true);
  m_scene->Add<QuadBatch>(finger)->AddUpright({0, 0.8f, 0}, {0.6f, 1.2f}, kFinger, kPointerOrder);
  // Only the child bobs. FollowUnit writes the outer node's position in each late update and would
  // wipe out a move made there.
  m_scene->Add<Pulse>(node, Pulse::Kind::LocalMove, finger, Vec3{}, Vec3{0.5f, -0.5f, 0}, 0.7f);
  return node;
}

NodeHandle NavHelpViewObjects::uiParent() {
  const NodeHandle canvas = m_scene->Find("Canvas");
  return m_scene->Alive(canvas) ? canvas : NodeHandle{};
}

// The callback runs before this call returns, and does not run at all when nothing could be made.
void NavHelpViewObjects::Instantiate(HotFix_Common::NavBundle, const std::string& name,
                                     std::function<void(NavObject)> loaded) {
  NodeHandle made;
  if (name == "LocationIndicator") {
    made = makeIndicator();
  } else if (name == "ArrowRenderer3") {
    made = makeArrow();
  } else if (name == "Finger") {
    made = makeFinger();
  } else if (name == "BattleWinSceneCanvas") {
    // The shell's win canvas, which leads back to the main screen.
    if (m_shell) m_shell->ShowCanvas(name);
    // ShowCanvas returns no object, so this empty node gives the caller something to hold. It is
    // made even without a shell.
    made = m_scene->Create(name, m_world);
  } else {
    made = m_assets->Instantiate(*m_scene, BattleBundles::kUi, name, uiParent());
    // Added before the callback runs, so that the callback can already use SetFrame.
    if (made && name == "FingerUI") m_scene->Add<FingerUIAnimation>(made);
  }
  if (!made) return;  // the template could not be loaded (logged)
  if (loaded) loaded(ToObject(made));
}

NavObject NavHelpViewObjects::Find(const std::string& path) { return ToObject(m_scene->Find(path)); }

bool NavHelpViewObjects::Exists(NavObject object) const { return object && m_scene->Alive(ToNode(object)); }

void NavHelpViewObjects::Destroy(NavObject object) {
  if (Exists(object)) m_scene->Destroy(ToNode(object));
}

void NavHelpViewObjects::SetName(NavObject object, const std::string& name) {
  if (Exists(object)) m_scene->SetName(ToNode(object), name);
}

void NavHelpViewObjects::SetActive(NavObject object, bool active) {
  if (Exists(object)) m_scene->SetActive(ToNode(object), active);
}

void NavHelpViewObjects::SetChildActive(NavObject object, const std::string& child, bool active) {
  if (!Exists(object)) return;
  if (const NodeHandle c = m_scene->Find(ToNode(object), child); m_scene->Alive(c)) m_scene->SetActive(c, active);
}

void NavHelpViewObjects::SetWorldPosition(NavObject object, const HotFix_Common::Vector3f& position) {
  if (Exists(object)) m_scene->SetWorldPosition(ToNode(object), V(position));
}

void NavHelpViewObjects::SetParent(NavObject object, NavObject parent, const HotFix_Common::Vector3f& local,
                                   float scale) {
  if (!Exists(object)) return;
  const NodeHandle node = ToNode(object);
  // A HUD object this canvas lacks: the pointer stays on the canvas.
  m_scene->SetParent(node, Exists(parent) ? ToNode(parent) : uiParent());
  // Local values count from the parent, so they are written after the parent is set. The node's
  // earlier rotation and scale are replaced.
  m_scene->SetLocalPosition(node, V(local));
  m_scene->SetLocalRotation(node, {});
  m_scene->SetLocalScale(node, {scale, scale, scale});
}

// A unit is not a node that could serve as parent, so the object stays under the world root and
// FollowUnit copies the unit's position. FollowUnit keeps the unit's address, so the unit must
// outlive that component.
void NavHelpViewObjects::SetParentToUnit(NavObject object, const HotFix_Common::BattleUnitObject& unit,
                                         const HotFix_Common::Vector3f& local, float scale) {
  if (!Exists(object)) return;
  const NodeHandle node = ToNode(object);
  m_scene->SetParent(node, m_world);
  m_scene->SetLocalScale(node, {scale, scale, scale});
  // A node that already follows a unit keeps that unit and offset; a repeated call changes only
  // its scale.
  if (!m_scene->Get<FollowUnit>(node)) m_scene->Add<FollowUnit>(node, unit, V(local));
}

void NavHelpViewObjects::SetArrowPositions(NavObject arrow, const HotFix_Common::BattleUnitObject& start,
                                           NavObject end) {
  if (!Exists(arrow)) return;
  // The renderer keeps the address of the start unit and reads it in later frames, so the unit
  // must live as long as the arrow is drawn.
  if (ArrowRenderer* r = m_scene->Get<ArrowRenderer>(ToNode(arrow))) r->SetPositions(start, ToNode(end));
}

// Only an object made as "FingerUI" gets the component this needs; for the ground finger the call
// has no effect.
void NavHelpViewObjects::SetFrame(NavObject finger, const std::string& frame, float scale) {
  if (!Exists(finger)) return;
  if (FingerUIAnimation* f = m_scene->Get<FingerUIAnimation>(ToNode(finger))) f->SetFrame(frame, scale);
}

// True only when the text was set: the object must exist and its child "Text" must carry a Text
// component.
bool NavHelpViewObjects::SetChildText(NavObject object, const std::string& text) {
  if (!Exists(object)) return false;
  auto* t = m_scene->Get<Text>(m_scene->Find(ToNode(object), "Text"));
  if (!t) return false;
  t->SetText(text);
  return true;
}

}  // namespace view::battle
