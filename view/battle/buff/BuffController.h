#pragma once
// The buff views of one unit: every rendered frame it gathers the views the
// unit's live buffs and halos need (one per skin, shared by every source of
// that skin), destroys the views no source uses any longer, places the
// views shown on top in a row over the unit's bars, and tints them by the
// place zone the unit stands in. It writes nothing of the battle but the
// view links the battle keeps for its views (a buff's or halo's view).
//
// It sits on the unit's view node, which goes with the unit's scene object,
// so the unit it reads is alive while it runs.

#include <memory>
#include <vector>

#include "view/battle/buff/BuffHost.h"
#include "view/battle/buff/BuffSkinView.h"
#include "view/scene/Component.h"

namespace HotFix_Common {

class BattleUnitObject;

class BuffController final : public view::Component {
 public:
  BuffController(BattleUnitObject* unit, std::shared_ptr<BuffHost> host) : m_unit(unit), m_host(std::move(host)) {}

  const std::vector<std::shared_ptr<view::battle::BuffSkinView>>& Views() const { return m_buffViews; }
  // The step (also called by OnUpdate).
  void Step();

 protected:
  void OnUpdate(float) override { Step(); }
  void OnDestroy() override;

 private:
  std::shared_ptr<view::battle::BuffSkinView> find(const std::string& skin) const;
  void took(view::battle::BuffSkinView& view);
  void undo(view::battle::BuffSkinView& view);

  BattleUnitObject* m_unit;
  std::shared_ptr<BuffHost> m_host;
  std::vector<std::shared_ptr<view::battle::BuffSkinView>> m_buffViews;
  bool m_bAnimationSeen = false;
};

}  // namespace HotFix_Common
