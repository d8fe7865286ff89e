#include "combat/SkillTargetBase.h"

#include "battle/GameData.h"

namespace HotFix_Common {

SkillTargetBase::SkillTargetBase(int id, const Json& cell, TableWhere where) : m_nId(id) {
  using C = JsonCells;
  const Json a = C::NestedArray(cell, where);
  const int ratio = GameData::g_nDistanceRatio;

  m_stCatalog = static_cast<SkillTargetCatalog>(C::IntAt(a, 0, where));
  m_stTarget = static_cast<TargetType>(C::IntAt(a, 1, where));
  m_stAttackIndex = Fix64(C::FloatAt(a, 2, where));

  // A list of hit times, or one plain number.
  const Json& hits = C::At(a, 3, where);
  if (hits.is_array()) {
    for (std::size_t i = 0; i < hits.size(); ++i) m_stHitIndex.push_back(Fix64(C::Float(hits[i], where.at(3).at(i))));
  } else {
    m_stHitIndex.push_back(Fix64(C::Float(hits, where.at(3))));
  }

  m_hitSkin = HitSkin::GetHitSkin(C::ElementText(C::At(a, 4, where)));

  // Only a JSON array is walked; anything else means no effects, no units.
  if (const Json& effects = C::At(a, 5, where); effects.is_array())
    for (std::size_t i = 0; i < effects.size(); ++i) m_stHitEffects.emplace_back(effects[i], where.at(5).at(i));
  if (const Json& units = C::At(a, 6, where); units.is_array())
    for (std::size_t i = 0; i < units.size(); ++i) m_stMakeUnits.emplace_back(units[i], where.at(6).at(i));

  m_stBeatBackDistance = Fix64(C::IntAt(a, 7, where)) / 250;
  // Integer division first: a speed below the ratio truncates to 0 (no bullet).
  m_stBulletSpeed = Fix64(LockStep::checkedDiv(C::IntAt(a, 8, where), ratio));
  m_bulletSkin = BulletSkin(C::At(a, 9, where), where.at(9));
  m_stTargetPos = static_cast<TargetPosType>(C::IntAt(a, 10, where));
  m_stTargetDistance = Fix64(C::IntAt(a, 11, where)) / ratio;
  // A fan's explode value is its full angle in degrees; any other shape's a distance.
  const int explode = C::IntAt(a, 12, where);
  m_stTargetExplode = m_stTargetPos == TargetPosType::Fan ? Fix64(explode) / 2 : Fix64(explode) / ratio;
  m_stTargetArmor = C::IntAt(a, 13, where);
  m_stTargetRace = C::IntAt(a, 14, where);
  m_stEffectiveArmor = C::IntAt(a, 15, where);
  m_stEffectiveRace = C::IntAt(a, 16, where);
  m_stOverlay = C::IntAt(a, 17, where);
  m_stDuration = Fix64(C::FloatAt(a, 18, where));
  m_stInterval = Fix64(C::FloatAt(a, 19, where));
  m_stTargetId = C::IntAt(a, 20, where);
  m_stParentId = C::IntAt(a, 21, where);
  m_stOverlayId = C::IntAt(a, 22, where);
  m_stHurtType = C::IntAt(a, 23, where);
  m_stForceOnParent = C::IntAt(a, 24, where) == 1;
  m_nBuffCanRemove = C::IntAt(a, 25, where);
  const Json& audio = C::At(a, 26, where);
  if (!audio.is_null()) {
    std::string name = C::Text(audio, where.at(26));
    if (name != "null") m_stHitAudio = std::move(name);
  }
}

SkillTargetBase::SkillTargetBase(int id, std::string_view text)
    : SkillTargetBase(id, Json(std::string(text)), TableWhere{}) {}

}  // namespace HotFix_Common
