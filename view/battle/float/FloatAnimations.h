#pragma once
// Floating animations (badges) over units, behind the simulation's
// FloatAnimationUtils port: one pool per badge template; a badge plays
// "open" once while it follows its unit's node 2 above it, then parks at
// the invalid position, free again. Capped per template; Clear destroys
// them all, and a badge whose unit went stays where it stood until its
// animation ends.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/ports/FloatingTexts.h"
#include "view/anim/Flipbook.h"
#include "view/assets/AsyncLoads.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {

class FloatAnimation final : public view::Component {
 public:
  static constexpr const char* kOpen = "open";
  // A badge without its animation (a still picture) parks after this long.
  static constexpr float kStillSeconds = 1.0f;
  bool Free() const { return m_bFree; }
  // The badge's animation; its completion parks the badge.
  void SetSkeletonAnimation(view::Flipbook* animation);
  void Fly(view::NodeHandle follow, const std::string& skin);
  void SetSkin(const std::string& skin);
  void state_Completed();

 protected:
  void OnUpdate(float) override;

 private:
  bool m_bFree = true;
  view::NodeHandle m_animation;
  view::NodeHandle followTransform;
  unsigned m_flight = 0;  // a still badge's end belongs to its own flight
};

}  // namespace HotFix_Common

namespace view::battle {

class FloatAnimations final : public HotFix_Common::FloatAnimationUtils {
 public:
  static constexpr int kPoolCap = 16;

  // `nodeOf`: the view node of a simulation object, or none.
  FloatAnimations(Scene& view, AsyncLoads& loads, std::string templates,
                  std::function<NodeHandle(HotFix_Common::SceneObjectHandle)> nodeOf);

  void Show(const std::string& name, HotFix_Common::SceneObjectHandle transform) override { Show(name, "", transform); }
  void Show(const std::string& name, const std::string& skin, HotFix_Common::SceneObjectHandle transform) override;
  void Clear() override;
  std::vector<NodeHandle> Pool(const std::string& name) const;

 private:
  struct Entries {
    std::vector<NodeHandle> entries;
    int pending = 0;
  };
  NodeHandle root();

  Scene* m_view;
  AsyncLoads* m_loads;
  std::string m_templates;
  std::function<NodeHandle(HotFix_Common::SceneObjectHandle)> m_nodeOf;
  NodeHandle m_root;
  std::map<std::string, Entries> m_pools;
  std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

}  // namespace view::battle
