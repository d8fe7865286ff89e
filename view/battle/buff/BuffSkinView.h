#pragma once
// One buff or halo picture on one unit, shared by every source of the same
// skin (its use count says how many). A picture skin (".png", or "zmdy") is
// a sprite from the battle image bundle; any other skin is a template of
// the battle template bundle whose first flipbook is the view's animation.
// A looping skin listens to its animation's loop events: event 2 marks the
// loop's end (the first one also the loop time), event 1 the loop's start
// and the animation's end time; when the view is destroyed after its buff
// ended, it plays its closing part (loop time to end time) once and goes
// when that is over.
//
// Everything is held by handle: a late load, a destroyed view or a unit's
// node that went turns every call into nothing.

#include <memory>
#include <string>

#include "battle/ports/BuffView.h"
#include "combat/HitSkin.h"
#include "view/assets/AsyncLoads.h"
#include "view/core/Math.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {
class Buff;
class BattleUnitObject;
}  // namespace HotFix_Common

namespace view::battle {

// What every buff view of a screen shares.
struct BuffViewContext {
  Scene* scene = nullptr;
  AsyncLoads* loads = nullptr;
  std::string images;     // picture skins
  std::string templates;  // animated skins
  int layer = 0;
};

class BuffSkinView final : public HotFix_Common::BuffView {
 public:
  static constexpr const char* kAnimation = "animation";

  BuffSkinView(std::shared_ptr<const BuffViewContext> context, const HotFix_Common::Buff* buff,
               const HotFix_Common::HitSkin& skin, NodeHandle parent, const HotFix_Common::BattleUnitObject* unit,
               float scale);
  ~BuffSkinView() override;

  void UpdateView() override;
  bool SameSkin(const std::string& name) const { return m_skin.m_skin == name; }
  const HotFix_Common::HitSkin& Skin() const { return m_skin; }
  void SetSortingOrder(int order);
  // Half transparent while the unit is invisible (animated skins).
  void SetTransparent(bool transparent);
  void ChangeColor(Color colour);
  // See the top of this file. `buffEnded`: the source is over.
  void Destroy(bool buffEnded);

  NodeHandle Object() const { return m_goView; }
  NodeHandle Animation() const { return m_animation; }
  float HeightOffset() const { return m_heightOffset; }
  float LoopTime() const { return m_loopTime; }
  float EndTime() const { return m_endTime; }
  bool Loops() const { return m_skin.m_bLoop; }
  bool Picture() const;

 private:
  void arrived(NodeHandle instance);
  void listen();
  Color applied() const;

  std::shared_ptr<const BuffViewContext> m_context;
  HotFix_Common::HitSkin m_skin;
  NodeHandle m_goView;
  NodeHandle m_animation;  // the node of the flipbook, once loaded
  int animationIndex = 1;
  bool m_bChangeColor = false;
  bool m_bTransparent = false;
  Color m_colour = Color::White();
  int m_order = 0;
  float m_heightOffset = 0;
  float m_loopStart = 0, m_loopEnd = 0, m_loopTime = 0, m_endTime = 0;
  bool m_loopTimeSeen = false;
  bool m_listening = false;
  bool m_destroyed = false;
  // Loads that arrive after this view went find it gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace view::battle
