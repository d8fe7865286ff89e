/*
 * Logs the creation of a crystal and, once its hit points are used up, ends the game through the
 * map and points the camera at the place where it stood.
 */
#include "battle/units/UnitCrystal.h"

#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

UnitCrystal::UnitCrystal(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr cardLevelEffect)
    : UnitBuilding(ucp, player, std::move(cardLevelEffect)) {
  LogTools::Log("create crystal");
}

void UnitCrystal::destroySceneObject() {
  Scene::Current().Destroy(m_sceneObject, 3.0f);
  m_sceneObject = {};
}

void UnitCrystal::OnLogic(Fix64 /*dt*/) {
  // Exactly zero already counts as gone.
  if (m_fixHp > Fix64::Zero) return;
  LogTools::Log("crystal die");
  LockStep::deref(GameData::g_map).GameToEnd(-1, false);
  GameData::g_v3CameraForceMoveTo = m_fixv3LogicPosition.ToVector3();
}

}  // namespace HotFix_Common
