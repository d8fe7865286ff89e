// Buffs and halos on a battle unit: taking and stacking buffs, radiating
// halos and the links of the halos that cover the unit.

#include <algorithm>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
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
  // The hit skins are shown by the unit's view (none headless).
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
  auto it = std::find_if(m_listHalo.begin(), m_listHalo.end(),
                         [halo](const auto& link) { return link->m_halo == halo; });
  if (it == m_listHalo.end()) return;
  std::unique_ptr<HaloOnUnit> link = std::move(*it);
  m_listHalo.erase(it);
  link->Remove();
}

}  // namespace HotFix_Common
