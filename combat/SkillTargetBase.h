#pragma once
// One target rule of a skill: whom it hits, where and when, with which
// effects, which units it makes, whether it flies as a bullet and how its
// buff stacks. Read from a 27-cell JSON array; immutable afterwards.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"
#include "combat/BulletSkin.h"
#include "combat/HitEffect.h"
#include "combat/HitSkin.h"
#include "combat/MakeUnitBase.h"
#include "combat/SkillTargetTypes.h"

namespace HotFix_Common {

class SkillTargetBase {
 public:
  static constexpr std::size_t kCells = 27;

  int m_nId = 0;  // the owning skill's id; also the buff id of its buffs
  SkillTargetCatalog m_stCatalog = SkillTargetCatalog::None;
  TargetType m_stTarget = TargetType::All;
  Fix64 m_stAttackIndex;
  std::vector<Fix64> m_stHitIndex;
  std::vector<HitSkin> m_hitSkin;
  std::vector<HitEffect> m_stHitEffects;
  std::vector<MakeUnitBase> m_stMakeUnits;
  Fix64 m_stBeatBackDistance;
  Fix64 m_stBulletSpeed;
  BulletSkin m_bulletSkin;
  TargetPosType m_stTargetPos = TargetPosType::None;
  Fix64 m_stTargetDistance;
  Fix64 m_stTargetExplode;
  int m_stTargetArmor = 0;
  int m_stTargetRace = 0;
  int m_stEffectiveArmor = 0;
  int m_stEffectiveRace = 0;
  int m_stOverlay = 0;
  Fix64 m_stDuration;
  Fix64 m_stInterval;
  int m_stTargetId = 0;
  int m_stParentId = 0;
  int m_stOverlayId = 0;
  int m_stHurtType = 0;
  bool m_stForceOnParent = false;
  int m_nBuffCanRemove = 0;
  // None for the text "null"; an empty name also plays nothing.
  std::optional<std::string> m_stHitAudio;

  // id: the owning skill's id; cell: the rule's array or its JSON text.
  SkillTargetBase(int id, const Json& cell, TableWhere where);
  SkillTargetBase(int id, std::string_view text);

  int Id() const { return m_nId; }
  SkillTargetCatalog stCatalog() const { return m_stCatalog; }
  TargetType stTarget() const { return m_stTarget; }
  Fix64 stAttackIndex() const { return m_stAttackIndex; }
  const std::vector<Fix64>& stHitIndex() const { return m_stHitIndex; }
  const std::vector<HitSkin>& HitSkinList() const { return m_hitSkin; }
  const std::vector<HitEffect>& stHitEffects() const { return m_stHitEffects; }
  const std::vector<MakeUnitBase>& stMakeUnits() const { return m_stMakeUnits; }
  Fix64 stBeatBackDistance() const { return m_stBeatBackDistance; }
  Fix64 stBulletSpeed() const { return m_stBulletSpeed; }
  const BulletSkin& bulletSkin() const { return m_bulletSkin; }
  TargetPosType stTargetPos() const { return m_stTargetPos; }
  Fix64 stTargetDistance() const { return m_stTargetDistance; }
  Fix64 stTargetExplode() const { return m_stTargetExplode; }
  int stTargetArmor() const { return m_stTargetArmor; }
  int stTargetRace() const { return m_stTargetRace; }
  int stEffectiveArmor() const { return m_stEffectiveArmor; }
  int stEffectiveRace() const { return m_stEffectiveRace; }
  int stOverlay() const { return m_stOverlay; }
  Fix64 stDuration() const { return m_stDuration; }
  Fix64 stInterval() const { return m_stInterval; }
  int stTargetId() const { return m_stTargetId; }
  int stParentId() const { return m_stParentId; }
  int stOverlayId() const { return m_stOverlayId; }
  int stHurtType() const { return m_stHurtType; }
  bool stForceOnParent() const { return m_stForceOnParent; }
  int BuffCanRemove() const { return m_nBuffCanRemove; }
  const std::optional<std::string>& stHitAudio() const { return m_stHitAudio; }
};

}  // namespace HotFix_Common
