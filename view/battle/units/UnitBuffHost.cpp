#include "view/battle/units/UnitBuffHost.h"

#include "battle/units/BattleUnitObject.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/units/UnitViewContext.h"

namespace view::battle {

namespace {

// The unit's controller lives as long as the unit, and the buff controller
// holding this goes with the unit's node, before the unit. Two skins may
// hide the same thing: it shows again when the last of them has gone.
class UnitBuffHost final : public HotFix_Common::BuffHost {
 public:
  explicit UnitBuffHost(UnitController& view) : m_view(&view) {}

  bool HasAnimation() const override { return !m_view->CheckViewAnimationIsNull(); }
  float GetSliderY() const override { return m_view->GetSliderY(); }
  void HideAnimation() override {
    if (m_hidingAnimation++ == 0) m_view->HideAnimation();
  }
  void ShowAnimation() override {
    if (m_hidingAnimation > 0 && --m_hidingAnimation == 0) m_view->ShowAnimation();
  }
  void SetHitPointY(float y) override {
    UnitViewContext* ctx = m_view->Context();
    const NodeHandle point = m_view->HitPointNode();
    if (ctx && ctx->scene.Alive(point)) ctx->scene.SetLocalPosition(point, {0, y, 0});
  }
  void UpdateSliderPosition(float y) override { m_view->UpdateSliderPosition(y); }
  void Hide() override {
    if (m_hidingUnit++ == 0) m_view->SetBuffHidden(true);
  }
  void Show() override {
    if (m_hidingUnit > 0 && --m_hidingUnit == 0) m_view->SetBuffHidden(false);
  }

 private:
  UnitController* m_view;
  int m_hidingAnimation = 0;
  int m_hidingUnit = 0;
};

}  // namespace

std::shared_ptr<HotFix_Common::BuffHost> BuffHostOf(HotFix_Common::BattleUnitObject& unit) {
  auto* view = dynamic_cast<UnitController*>(unit.m_viewController.get());
  if (!view) return nullptr;
  return std::make_shared<UnitBuffHost>(*view);
}

}  // namespace view::battle
