#pragma once
// Skill presentations: a class per key of the skills' view settings
// ("HotFix_BattleView." + ctrl), made when the skill starts on a unit's
// view. Its operations in the order they come: Begin (the unit's view, its
// node, the target, the skill), Attack (the targets hit), End, a step every
// rendered frame, and Destroy. The view ends and drops it at the skill's end
// when it can be destroyed; one that cannot lives on and hears later hits.
//
// A key that names no registered class leaves the skill without one.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/scene/NodeHandle.h"

namespace HotFix_Common {
class BattleUnitObject;
class SkillData;
class TargetObject;
}  // namespace HotFix_Common

namespace view::battle {
class UnitController;
}

namespace HotFix_BattleView {

class SkillController {
 public:
  virtual ~SkillController() = default;
  virtual void Begin(view::battle::UnitController& view, view::NodeHandle transform,
                     HotFix_Common::BattleUnitObject* target, HotFix_Common::SkillData* skill) = 0;
  virtual void Attack(const std::vector<HotFix_Common::TargetObject>& /*targets*/) {}
  virtual void End() {}
  virtual void Update(float /*seconds*/) {}
  virtual void Destroy() {}
  virtual bool CanDestroy() const { return true; }
};

class SkillControllers {
 public:
  using Make = std::function<std::unique_ptr<SkillController>()>;
  // With the presentations this client has ("HeroSkill", "HookLine").
  SkillControllers();
  // `name` in full: "HotFix_BattleView.HeroSkill".
  void Register(std::string name, Make make);
  // None for a name no class answers to.
  std::unique_ptr<SkillController> Create(std::string_view name) const;

 private:
  std::map<std::string, Make, std::less<>> m_makers;
};

}  // namespace HotFix_BattleView
