#pragma once
// The guided battle's pointer objects on the battle screen: the ground
// marker, the route arrow, the fingers over units and over the HUD, the
// joystick's circle, the task panel and the win canvas. The UI ones come
// from the battle UI bundle's templates; the ground ones are drawn here.
// Every object is made at once (the templates are text the screen has), so
// the script's steps meet the same objects at the same frames every time.

#include <memory>
#include <string>

#include "maps/navhelp/NavHelpObjects.h"
#include "view/assets/Assets.h"
#include "view/battle/ports/BattleShell.h"
#include "view/scene/Scene.h"

namespace view::battle {

class NavHelpViewObjects final : public HotFix_Common::NavHelpObjects {
 public:
  NavHelpViewObjects(Scene& scene, Assets& assets, std::shared_ptr<BattleShell> shell);
  ~NavHelpViewObjects() override;

  static NodeHandle ToNode(HotFix_Common::NavObject object);
  static HotFix_Common::NavObject ToObject(NodeHandle node);

  void Instantiate(HotFix_Common::NavBundle bundle, const std::string& name,
                   std::function<void(HotFix_Common::NavObject)> loaded) override;
  HotFix_Common::NavObject Find(const std::string& path) override;
  bool Exists(HotFix_Common::NavObject object) const override;
  void Destroy(HotFix_Common::NavObject object) override;
  void SetName(HotFix_Common::NavObject object, const std::string& name) override;
  void SetActive(HotFix_Common::NavObject object, bool active) override;
  void SetChildActive(HotFix_Common::NavObject object, const std::string& child, bool active) override;
  void SetWorldPosition(HotFix_Common::NavObject object, const HotFix_Common::Vector3f& position) override;
  void SetParent(HotFix_Common::NavObject object, HotFix_Common::NavObject parent,
                 const HotFix_Common::Vector3f& local, float scale) override;
  void SetParentToUnit(HotFix_Common::NavObject object, const HotFix_Common::BattleUnitObject& unit,
                       const HotFix_Common::Vector3f& local, float scale) override;
  void SetArrowPositions(HotFix_Common::NavObject arrow, const HotFix_Common::BattleUnitObject& start,
                         HotFix_Common::NavObject end) override;
  void SetFrame(HotFix_Common::NavObject finger, const std::string& frame, float scale) override;
  bool SetChildText(HotFix_Common::NavObject object, const std::string& text) override;
  void UseWinCamera(HotFix_Common::NavObject) override {}

  // The parent of the ground pointers.
  NodeHandle WorldRoot() const { return m_world; }

 private:
  NodeHandle makeIndicator();
  NodeHandle makeArrow();
  NodeHandle makeFinger();
  NodeHandle uiParent();

  Scene* m_scene;
  Assets* m_assets;
  std::shared_ptr<BattleShell> m_shell;
  NodeHandle m_world;
};

}  // namespace view::battle
