// Buffs and halos on a battle unit: taking and stacking buffs, radiating
// halos and the links of the halos that cover the unit.

#include <algorithm>
#include <string>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Buff.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

void BattleUnitObject::addBuff(SkillTargetData* rule) {
  if (m_bKilled || !rule) return;
  Buff* same = getBuffByOverlayId(rule->m_skillTargetBase->m_stOverlayId);
  if (!same) {
    m_listBuff.push_back(GameData::Arena().make<Buff>(rule, this));
  } else {
    switch (rule->m_skillTargetBase->m_stOverlay) {
      case 3:
        same->OverlayAndReset();
        break;
      case 2:
        same->overlay();
        break;
      case 1:
        m_listBuff.push_back(GameData::Arena().make<Buff>(rule, this));
        break;
      default:
        break;
    }
  }
  // The rule's hit pictures at the unit's hit point (a view only; none headless).
  if (m_viewController && !m_viewController->CheckViewAnimationIsNull()) {
    const std::string bundle = BattleServices::Current().assets->BundleName(AssetBundle::AniBullets);
    for (const HitSkin& skin : rule->m_skillTargetBase->m_hitSkin) {
      if (skin.m_type != HitType::Hit) continue;
      const std::string animation = skin.m_animation.empty() ? std::string("animation") : skin.m_animation.front();
      m_viewController->ShowAnimation(bundle, skin.m_skin, 0.0f, 0.0f, 0.0f, animation, 0.5f,
                                      m_viewController->HitPoint(), m_viewController->ScaleX());
    }
  }
}

Buff* BattleUnitObject::getBuffByOverlayId(int overlayId) const {
  for (Buff* buff : m_listBuff)
    if (!buff->isEnd() && buff->OverlayId() == overlayId) return buff;
  return nullptr;
}

Halo* BattleUnitObject::MakeHalo(SkillTargetData* rule) {
  Halo* halo = GameData::Arena().make<Halo>(rule, this);
  m_listMakeHalo.push_back(halo);
  if (GameData::g_troopManager) GameData::g_troopManager->addHalo(halo);
  return halo;
}

void BattleUnitObject::AddHalo(Halo* halo) {
  if (!halo) return;
  for (const auto& link : m_listHalo)
    if (link->m_halo == halo) return;
  if (halo->m_skillTarget->m_skillTargetBase->m_stOverlay != 1) {
    const int overlayId = halo->OverlayId();
    if (overlayId != 0)
      for (const auto& link : m_listHalo)
        if (link->m_halo->OverlayId() == overlayId) return;
  }
  m_listHalo.push_back(std::make_unique<HaloOnUnit>(halo, this));
}

void BattleUnitObject::RemoveHalo(Halo* halo) {
  // A unit that holds no link to the halo has nothing to drop: no counter
  // falls that the halo never raised here.
  auto it = std::find_if(m_listHalo.begin(), m_listHalo.end(),
                         [halo](const auto& link) { return link->m_halo == halo; });
  if (it == m_listHalo.end()) return;
  std::unique_ptr<HaloOnUnit> link = std::move(*it);
  m_listHalo.erase(it);
  link->Remove();
}

}  // namespace HotFix_Common
