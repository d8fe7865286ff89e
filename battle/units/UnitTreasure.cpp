/*
 * Runs a battlefield pick-up from creation to opening. onCreate sets its fixed traits, gets its
 * price from the map and subscribes a first handler; after that its per-frame methods do nothing.
 * Open does not ask CanPickup itself. It kills the treasure, casts its skill, tells the player and
 * then the handlers, and last shows an animation chosen by unit id.
 */
#include "battle/units/UnitTreasure.h"

#include <algorithm>

#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

TreasureOpenEvent::Token TreasureOpenEvent::Subscribe(OnTreasureOpen handler) {
  // Tokens count up from 1 and are not reused: after 1 and 2, removing 1 still makes the next one
  // 3.
  const Token token = m_nextToken++;
  m_handlers.emplace_back(token, std::move(handler));
  return token;
}

void TreasureOpenEvent::Unsubscribe(Token token) {
  auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [token](const auto& h) { return h.first == token; });
  // A token that is unknown or already removed changes nothing.
  if (it != m_handlers.end()) m_handlers.erase(it);
}

void TreasureOpenEvent::Raise(UnitTreasure* treasure, Player* player) const {
  // A copy: a handler may change the list it is called from.
  const std::vector<std::pair<Token, OnTreasureOpen>> snapshot = m_handlers;
  // Calling an empty std::function throws std::bad_function_call, so empty handlers are skipped.
  for (const auto& [token, handler] : snapshot)
    if (handler) handler(treasure, player);
}

MapObject::PickCheckResult UnitTreasure::CanPickup(Player* player) {
  return LockStep::deref(GameData::g_map).CanPickupTreasure(this, player, 5);
}

void UnitTreasure::Open(Player* player) {
  Player& owner = LockStep::deref(player);
  killSelf();
  UnitHero* hero = owner.m_hero;
  const TargetObject target(static_cast<const BattleUnitObject*>(this), static_cast<BattleUnitObject*>(hero));
  doSkill(getAttackSkill(), &target, player);
  owner.OnPickTreasure(this);
  OnTreasureOpenDelegate.Raise(this, player);

  const char* name = nullptr;
  const char* skin = nullptr;
  // 4001 shows get_box with the skin jiaose, 4004 get_energy without a skin; an unlisted id such
  // as 4005 leaves name null and shows nothing.
  switch (unitId()) {
    case 4001:
    case 4003:
      name = "get_box";
      skin = "jiaose";
      break;
    case 4002:
      name = "get_box";
      skin = "kapai";
      break;
    case 4004:
      name = "get_energy";
      break;
    case 4006:
      name = "get_potion";
      break;
    case 4007:
      name = "get_purify";
      break;
    case 4008:
      name = "get_stealth";
      break;
    default:
      break;
  }
  // Without a hero only the animation is dropped; the skill, the player and the handlers have had
  // their turn.
  if (!name || !hero) return;
  FloatAnimationUtils& animations = *BattleServices::Current().floatAnimations;
  if (skin)
    animations.Show(name, skin, hero->m_sceneObject);
  else
    animations.Show(name, hero->m_sceneObject);
}

void UnitTreasure::TreasureOpen(UnitTreasure* /*treasure*/, Player* /*player*/) {}

void UnitTreasure::destroySceneObject() {
  Scene::Current().Destroy(m_sceneObject, 2.0f);
  m_sceneObject = {};
}

void UnitTreasure::onCreate() {
  m_type = CardType::Treasure;
  m_movable = false;
  m_beAttacked = false;
  m_useEnergy = LockStep::deref(GameData::g_map).MapTreasureUseEnergy(unitId());
  OnTreasureOpenDelegate.Subscribe([this](UnitTreasure* treasure, Player* player) { TreasureOpen(treasure, player); });
  createView("unit");
}

void UnitTreasure::OnLogic(Fix64 /*dt*/) {}

void UnitTreasure::updateAfterRender(Fix64 /*dt*/) {}

void UnitTreasure::checkIsDead() {}

void UnitTreasure::onDie() {
  if (m_viewController) m_viewController->OnDie();
}

}  // namespace HotFix_Common
