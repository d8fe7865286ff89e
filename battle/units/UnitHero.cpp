#include "battle/units/UnitHero.h"

#include <algorithm>

#include "ai/AIAgainstCard.h"
#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/exchange/LocalPlayerLink.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/UnitTreasure.h"
#include "combat/SkillData.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

namespace {

// Within this centre distance a treasure counts as next to the hero.
constexpr Fix64 kTreasureReach = Fix64::One;
constexpr int kStrengthRecovery = 8;
constexpr int kStrengthDrain = 7;
// A joystick at rest: the squared length of a deflection the exchange sends
// no operation for.
constexpr float kJoystickRest = 9.9999994e-11f;

}  // namespace

UnitHero::UnitHero(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr cardLevelEffect)
    : UnitSoldier(ucp, player, std::move(cardLevelEffect)) {}

bool UnitHero::isLocal() const { return m_player && m_player->IsLocal(); }

int UnitHero::ClampJoystick(int value) { return std::clamp(value, -kJoystickLimit, kJoystickLimit); }

FixVector3 UnitHero::JoystickFacing(int x, int y) {
  // Divided as floats: an integer division would give 0 for every
  // deflection short of the full 100.
  return FixVector3(static_cast<float>(ClampJoystick(x)) / 100.0f, 0.0f,
                    static_cast<float>(ClampJoystick(y)) / 100.0f);
}

void UnitHero::setRenderMoveSpeed(Fix64 speed) {
  if (speed == Fix64::One && m_fixRenderMoveSpeed != Fix64::One && isLocal())
    if (CameraFollow* camera = BattleServices::Current().cameraFollow.get()) camera->SetPlayer(m_player);
  m_fixRenderMoveSpeed = speed;
}

void UnitHero::SetLogicLastDirection(const Packet::GameOpToClient* op) {
  if (m_player && m_player->m_bAiOpen) return;
  if (op && isLocal()) GameData::g_nCurrentLogicPacketId = op->packetid();
  // Clamped here, where the operation meets the simulation: a larger value
  // would carry the hero off the grid, the same on every client.
  const int x = op ? ClampJoystick(op->x()) : 0;
  const int y = op ? ClampJoystick(op->y()) : 0;
  if (x != 0 || y != 0) {
    m_v3CurrentFaceDirection = JoystickFacing(x, y);
    m_fixCurrentMoveSpeed = getMoveSpeed();
    stopSkill();
    // Counts the applied joystick moves of this device's own player, so the
    // prediction knows when the logic has caught up with what was sent.
    IFrameExchange& exchange = FrameExchange::Current();
    LocalPlayerLink* own = exchange.LocalPlayer();
    if (own && own == dynamic_cast<LocalPlayerLink*>(m_player) &&
        exchange.GameInitCurrentFrame() < GameData::g_uGameLogicFrame)
      exchange.RaiseRecvMoveCommandCount();
    return;
  }
  m_v3CurrentFaceDirection = FixVector3::Zero;
  m_fixCurrentMoveSpeed = Fix64::Zero;
}

TargetObject UnitHero::GetNearestUnitInVision() {
  if (m_targetInVision.m_target) return m_targetInVision;
  if (!m_player || !GameData::g_troopManager) return TargetObject();
  m_targetInVision = getNearestUnit(GameData::g_troopManager->getEnemyTroop(m_player->m_troop), m_fixVisionDistance);
  return m_targetInVision;
}

bool UnitHero::CheckTreasureInList(const UnitTreasure* treasure) const {
  return std::find(m_listNearbyTreasure.begin(), m_listNearbyTreasure.end(), treasure) != m_listNearbyTreasure.end();
}

int UnitHero::CheckLockedByUnit(std::span<const int> unitIds, const BattleUnitObject* target) const {
  if (!m_player || !GameData::g_troopManager) return 0;
  // Kept between calls for its capacity; this never calls itself.
  static std::vector<Player*> enemies;
  enemies.clear();
  GameData::g_troopManager->getEnemyPlayer(m_player->m_troop, false, enemies);
  for (const int id : unitIds) {
    if (target && target->unitId() == id) return 0;
    for (const Player* enemy : enemies)
      for (const BattleUnitObject* unit : enemy->m_listUnits) {
        if (unit->m_bKilled || unit->unitId() != id || unit->m_lockedAttackUnit != this) continue;
        const AIAgainstCard* entry = unit->AgainstCardData();
        if (entry && entry->m_bFixOnTop == 1) return id;
      }
  }
  return 0;
}

void UnitHero::AddTreasure(UnitTreasure* treasure) {
  if (!CheckTreasureInList(treasure)) m_listNearbyTreasure.push_back(treasure);
}

void UnitHero::RemoveTreasure(UnitTreasure* treasure) {
  auto it = std::find(m_listNearbyTreasure.begin(), m_listNearbyTreasure.end(), treasure);
  if (it != m_listNearbyTreasure.end()) m_listNearbyTreasure.erase(it);
}

void UnitHero::checkNearbyUnit() {
  if (m_player && GameData::g_troopManager) GameData::g_troopManager->getEnemyTroop(m_player->m_troop);
}

// ---- overrides ----

void UnitHero::updateRenderPosition(float t) {
  if (!isLocal() || m_bKilled || !m_movable || t == 0.0f) {
    UnitSoldier::updateRenderPosition(t);
    return;
  }
  Scene& scene = Scene::Current();
  if (!scene.Exists(m_sceneObject)) return;
  t = std::clamp(t, 0.0f, 1.0f);
  const Vector3f from = m_v3LastRenderPosition.ToVector3();
  const Vector3f to = m_v3RenderPosition.ToVector3();
  Vector3f p{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
  if (const auto hit = scene.RaycastDown({p.x, p.y + 20.0f, p.z}, 20.0f, kGroundLayerMask)) p.y = hit->point.y;
  scene.SetLocalPosition(m_sceneObject, p);
}

void UnitHero::destroySceneObject() {
  Scene::Current().Destroy(m_sceneObject, 3.0f);
  m_sceneObject = {};
}

void UnitHero::recordLastPos() {
  UnitSoldier::recordLastPos();
  m_v3LastRenderPosition = m_v3RenderPosition;
}

void UnitHero::onCreate() {
  m_type = CardType::Hero;
  m_strength = kMaxStrength;
  m_movable = true;
  m_beAttacked = true;
  m_bInBattle = true;
  m_v3RenderPosition = m_fixv3LogicPosition;
  // Towards the map's origin, not normalised.
  m_v3RenderFaceDirection = FixVector3::Zero - m_fixv3LogicPosition;
  loadProperties();
  createView("unit");
}

void UnitHero::updateNearbyTreasures() {
  Troop* treasureTroop = LockStep::deref(GameData::g_troopManager).getTroop(TroopManager::TreasureTroopId);
  if (!treasureTroop) return;
  for (Player* player : treasureTroop->m_listPlayer)
    for (BattleUnitObject* unit : player->m_listUnits) {
      if (unit->m_type != CardType::Treasure) continue;
      auto* treasure = dynamic_cast<UnitTreasure*>(unit);
      if (!treasure) continue;
      if (FixVector3::Distance(treasure->m_fixv3LogicPosition, m_fixv3LogicPosition) < kTreasureReach)
        AddTreasure(treasure);
      else
        RemoveTreasure(treasure);
    }
}

void UnitHero::showTip(const char* tip) const {
  // Only this device's player sees it, over a hero view that has a hit point.
  if (!isLocal() || !m_viewController || !m_viewController->HitPoint()) return;
  if (FloatTextUtils* texts = BattleServices::Current().floatTexts.get()) texts->ShowImageTips(tip);
}

void UnitHero::openNearbyTreasures() {
  if (m_fixNextOpenTreasure > GameData::g_fixGameLogicTime) return;
  Player& player = LockStep::deref(m_player);
  // By index: opening tells the map and the handlers, none of which touch
  // this list, but the count is read again all the same.
  for (std::size_t i = 0; i < m_listNearbyTreasure.size(); ++i) {
    UnitTreasure* treasure = m_listNearbyTreasure[i];
    if (treasure->m_bKilled) continue;
    using Pick = MapObject::PickCheckResult;
    const Pick result = treasure->CanPickup(&player);
    if (result == Pick::OK) {
      const int cost = treasure->UseEnergy();
      if (player.decEnergy(cost, false)) {
        treasure->Open(&player);
        if (isLocal() && cost > 0 && m_viewController) m_viewController->ShowDecEnergy(-cost);
      } else {
        showTip("bt_tips_1");
      }
    } else if (result == Pick::NO_Card) {
      showTip("bt_tips_3");
    } else if (result == Pick::NO_Unit) {
      showTip("bt_tips_2");
    }
    m_fixNextOpenTreasure = GameData::g_fixGameLogicTime + 1;
  }
}

void UnitHero::predictRenderPosition() {
  if (!isLocal() || GameData::g_bRplayMode) return;
  const IFrameExchange& exchange = FrameExchange::Current();
  const std::size_t cached = exchange.LocalRenderCommandCount();
  int& rendered = GameData::g_nCurrentRenderPacketId;
  if (rendered < 0 || static_cast<std::size_t>(rendered) >= cached) {
    setRenderMoveSpeed(Fix64::Zero);
    m_v3RenderFaceDirection = FixVector3::Zero;
    return;
  }
  // From the logic position, every operation from the one the logic applied
  // last up to the newest one shown.
  m_v3RenderPosition = m_fixv3LogicPosition;
  const Fix64 step = getMoveSpeed() * GameData::g_fixFrameLen;
  for (int i = std::max(0, GameData::g_nCurrentLogicPacketId - 1); i <= rendered; ++i) {
    const std::optional<Packet::GameOpToServer> op = exchange.LocalRenderCommand(static_cast<std::size_t>(i));
    if (!op || (op->x() == 0 && op->y() == 0)) continue;
    m_v3RenderFaceDirection = JoystickFacing(op->x(), op->y());
    m_v3RenderPosition = GetNextPosition(step, m_v3RenderPosition, m_v3RenderFaceDirection, true);
    setRenderMoveSpeed(Fix64::One);
  }
  ++rendered;
}

void UnitHero::updateStrength(Fix64 dt) {
  if (!m_bEnableStrength) return;
  if (m_fixCurrentMoveSpeed == Fix64::Zero) {
    m_strngthNextDec = Fix64::Zero;
    m_strengthNextRecovery += dt;
    while (m_strengthNextRecovery >= Fix64::One) {
      m_strengthNextRecovery -= Fix64::One;
      m_strength = std::min(kMaxStrength, m_strength + kStrengthRecovery);
    }
  } else {
    m_strengthNextRecovery = Fix64::Zero;
    m_strngthNextDec += dt;
    while (m_strngthNextDec >= Fix64::One) {
      m_strngthNextDec -= Fix64::One;
      m_strength = std::max(0, m_strength - kStrengthDrain);
    }
  }
}

void UnitHero::OnLogic(Fix64 dt) {
  updateNearbyTreasures();
  openNearbyTreasures();
  predictRenderPosition();
  m_targetInVision = TargetObject();
  updateStrength(dt);
  onEnterBattle();

  if (m_player && m_player->m_bAiOpen) {
    // The computer player moves and attacks; only the skill runs on here.
    if (GameData::g_fixGameLogicTime > GameData::g_nStartDelay && CanMove()) stepCurrentSkill(dt);
    return;
  }
  if (m_fixCurrentMoveSpeed > Fix64::Zero) {
    const Fix64 step = m_fixCurrentMoveSpeed * GameData::g_fixFrameLen;
    SetLogicPosition(GetNextPosition(step, m_fixv3LogicPosition, m_v3CurrentFaceDirection, true), true);
    m_fixCurrentMoveSpeed = Fix64::One;
    ResetSkillCoolDown(BreakType::Move);
    return;
  }
  if (isLocal()) {
    const LocalPlayerLink* link = dynamic_cast<const LocalPlayerLink*>(m_player);
    const JoystickVector stick = link ? link->JoystickPosition() : JoystickVector{};
    const IFrameExchange& exchange = FrameExchange::Current();
    // Everything sent has been applied and the stick rests: the drawn hero
    // goes back to where the battle has it.
    if (stick.x * stick.x + stick.y * stick.y < kJoystickRest &&
        exchange.RecvMoveCommandCount() == exchange.SendMoveCommandCount())
      m_v3RenderPosition = m_fixv3LogicPosition;
  }
  if (m_currentSkill)
    stepCurrentSkill(dt);
  else if (CanAttack())
    Attack(true);
}

void UnitHero::updateAfterRender(Fix64 /*dt*/) {}

void UnitHero::onDie() {
  UnitSoldier::onDie();
  if (m_player) m_player->OnHeroDie();
  LockStep::deref(GameData::g_map).OnHeroDie(this);
}

void UnitHero::loadProperties() {}

Fix64 UnitHero::getMoveSpeed() {
  const Fix64 speed = UnitSoldier::getMoveSpeed();
  // The product with a double constant, as every client computes it.
  if (m_bEnableStrength && m_strength == 0) return speed * 0.6;
  return speed;
}

void UnitHero::doAttackOrMove(Fix64 /*dt*/) { Attack(true); }

void UnitHero::VisitKindState(StateVisitor& visitor) const {
  visitor.Value("strength", m_strength);
  visitor.Value("strength.recovery", m_strengthNextRecovery);
  visitor.Value("strength.drain", m_strngthNextDec);
  visitor.Value("nextOpenTreasure", m_fixNextOpenTreasure);
}

}  // namespace HotFix_Common
