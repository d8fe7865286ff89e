/*
 * Drives debug components that mark values of a unit or a computer player in the scene. For the
 * unit tools, SetUnit seeds a slider from the unit's base data; the hit-point one then copies the
 * slider's value to its node every frame, so the slider is the source from then on. The hand view
 * polls the player instead, building its nodes when needed and switching them on and off. The
 * remaining components act once, at start.
 */
#include "app/debug/UnitPanels.h"

#include <cmath>

#include "ai/PlayerAI.h"
#include "app/debug/DebugFormat.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/defs/UnitBase.h"
#include "battle/ports/LogTools.h"
#include "battle/units/BattleUnitObject.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"

namespace app {

using HotFix_Common::GameData;
using HotFix_Common::LogTools;

namespace {

view::NodeHandle Sphere(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec3 at,
                        float scale, const view::SpriteFrame& picture) {
  const view::NodeHandle n = scene.Create(name, parent);
  scene.SetLocalPosition(n, at);
  scene.SetLocalScale(n, {scale, scale, scale});
  auto* sprite = scene.Add<view::SpriteRenderer>(n);
  sprite->sprite = picture;
  sprite->size = {1, 1};
  sprite->sortingOrder = 1000;  // over the unit it marks
  return n;
}

}  // namespace

void DebugHitPoint::SetUnit(const HotFix_Common::BattleUnitObject* unit) {
  // With the unit, its base data or the slider missing, the previous scale and slider value stay.
  if (!unit || !unit->m_unitBase || !slider) return;
  m_unitScale = unit->m_unitBase->m_unitScale;
  slider->SetValueWithoutNotify(static_cast<float>(unit->m_unitBase->m_unitY));
}

void DebugHitPoint::OnUpdate(float) {
  if (!slider) return;
  const float value = slider->Value();
  view::Scene& scene = GetScene();
  if (scene.Alive(hitPoint)) {
    view::Vec3 p = scene.LocalPosition(hitPoint);
    p.y = value;
    scene.SetLocalPosition(hitPoint, p);
    // The new sphere is itself a child, so the next frame's check finds it and adds no second one.
    if (scene.Children(hitPoint).empty()) Sphere(scene, hitPoint, "Sphere", {0, 0, -0.5f}, 0.5f, sphere);
  }
  // A unit without a scale has no table units to show.
  const std::string inTable =
      m_unitScale > 0 ? debugtext::Fixed2(static_cast<double>(value) * GameData::g_nDistanceRatio / m_unitScale) : "-";
  // A value of 1.5 on a unit without a scale reads "1.50(-)".
  m_shown = debugtext::Fixed2(static_cast<double>(value)) + "(" + inTable + ")";
  if (text) text->SetText(m_shown);
}

void DebugHpPoint::SetUnit(const HotFix_Common::BattleUnitObject* unit) {
  if (!unit || !unit->m_unitBase) return;
  const auto& base = *unit->m_unitBase;
  // The slider is optional here: without it the height and scale are still logged.
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(base.m_unitHeight) + 0.1f);
  LogTools::Log("m_unit.UnitBase.unitHeight: " + base.m_unitHeight.ToString() +
                ", m_unit.UnitBase.unitScale: " + debugtext::Number(base.m_unitScale));
}

void DebugPlayerCardsInHand::make(int count) {
  view::Scene& scene = GetScene();
  // m_made carries over between calls, so only missing spheres are added, and a smaller count
  // removes none. Card 0 sits at x -0.2, card 4 at 0.2.
  for (; m_made < count; ++m_made)
    Sphere(scene, Node(), "[Runtime]card-" + std::to_string(m_made),
           {static_cast<float>(m_made) * 0.1f - 0.2f, -0.1f, 0}, 0.1f, sphere);
  if (scene.Find(Node(), "PlayerEnergy")) return;
  const view::NodeHandle energy = scene.Create("PlayerEnergy", Node());
  scene.SetLocalPosition(energy, {0, -0.2f, 0});
  // At this scale the 60 by 20 rect below covers 0.6 by 0.2 in the parent node's units.
  scene.SetLocalScale(energy, {0.01f, 0.01f, 0.01f});
  scene.Add<view::Canvas>(energy)->mode = view::CanvasMode::World;
  scene.Add<view::RectTransform>(energy)->sizeDelta = {60, 20};
  auto* text = scene.Add<view::Text>(energy);
  text->style.size = 14;
  text->style.align = view::TextAlign::MiddleCenter;
  text->style.wrap = false;
  text->colour = {1, 1, 1, 1};
}

void DebugPlayerCardsInHand::OnUpdate(float) {
  view::Scene& scene = GetScene();
  // The children are hidden rather than destroyed, so they can be switched on again once a player
  // is found. This test must stay ahead of the dereference of Computer() below.
  if (!m_lookup.Find()) {
    for (view::NodeHandle child : scene.Children(Node())) scene.SetActive(child, false);
    m_shown = 0;
    m_energy.clear();
    return;
  }
  const HotFix_Common::PlayerAI& player = *m_lookup.Computer();
  make(GameData::g_nMaxCards);
  int held = 0;
  // Null entries are not counted, so the spheres show how many cards are held, not which slots: a
  // card, a null and a card light spheres 0 and 1.
  for (const HotFix_Common::CardData* card : player.m_cardsInHands.ListNormalCard()) held += card != nullptr;
  m_shown = 0;
  for (int i = 0; i < m_made; ++i) {
    const bool shown = held > i;
    scene.SetActive(scene.Find(Node(), "[Runtime]card-" + std::to_string(i)), shown);
    m_shown += shown;
  }
  const view::NodeHandle energy = scene.Find(Node(), "PlayerEnergy");
  // Undoes the hiding done while no player was found.
  scene.SetActive(energy, true);
  m_energy = std::to_string(player.Energy());
  if (auto* text = scene.Get<view::Text>(energy)) text->SetText(m_energy);
}

void DebugRenderingLayer::OnStart() {
  // The layer number becomes a one-bit mask: layer 5 logs 32.
  LogTools::Log("renderingLayerMask: " + std::to_string(1u << GetScene().Layer(Node())));
}

void DebugCardPlace::OnStart() { GetScene().SetActive(Node(), false); }

}  // namespace app
