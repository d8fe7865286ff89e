#include "battle/GameData.h"

#include <memory>

#include "ai/AIExcludeUnitsManager.h"
#include "ai/AISelectCard.h"
#include "ai/AIStateBuilders.h"
#include "battle/BattleLogic.h"
#include "battle/GameDataConfig.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/ConfigDataUtils.h"
#include "combat/BulletFactory.h"
#include "maps/Map3V3TroopManager.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace {

// The troop manager and the bullet factory live for the whole run; these hold
// them, and a new battle replaces them with fresh ones (see ResetForBattle).
std::unique_ptr<TroopManager>& troopManagerHolder() {
  static std::unique_ptr<TroopManager> holder;
  return holder;
}
std::unique_ptr<BulletFactory>& bulletFactoryHolder() {
  static std::unique_ptr<BulletFactory> holder;
  return holder;
}

void makeRunManagers() {
  troopManagerHolder() = std::make_unique<TroopManager>();
  bulletFactoryHolder() = std::make_unique<BulletFactory>();
  GameData::g_troopManager = troopManagerHolder().get();
  GameData::g_bulletFactory = bulletFactoryHolder().get();
}

// The start value of every field, used at static initialisation and again at
// each battle's set-up. The arena, the map and the run-long managers are not
// values and are handled by the battle set-up.
//
// Which lines carry weight: a line matters where a rule reads the field and
// no step of the set-up writes it first (those are marked "load-bearing").
// The other fields are written again by every set-up before any rule reads
// them (the frame exchange's Init, the session, BattleLogic::init and
// startBattle, BattleLogicMB::Init, InitGameConfig) or are constants of the
// rules that only a test or a debug panel changes; their lines keep the
// state between battles plain, and a second battle equal to a first even if
// a set-up step is reordered.
void setDefaults() {
  using G = GameData;
  // Written by the set-up: the room type (the exchange's Init), the counter,
  // the clock, the start time, the pause, the replay flag and the packet ids
  // (BattleLogic), the end flag (InitGameConfig clears it). The frame length
  // and the start frame are constants.
  G::g_GameType = TypeUnknown;
  G::g_fixFrameLen = Fix64::FromRaw(273);
  G::g_uGameLogicFrame = 0;
  G::g_uGameStartFrame = 45;
  G::g_lGameStartTime = 0;
  G::g_fixGameLogicTime = Fix64::Zero;
  G::g_bRplayMode = false;
  G::g_bPause = false;
  G::g_bBattleEnd = true;
  G::g_nCurrentRenderPacketId = 0;
  G::g_nCurrentLogicPacketId = 0;

  // Load-bearing: the poison ring is switched on and shrunk by the modes
  // that have one (MapObject::OnBattleInit and the rule of each step); a
  // mode without it must not start from the last battle's ring.
  G::g_bPosisionEnabled = false;
  G::g_fixPoisonRingBase = Fix64(26.5f);
  G::g_fixPoisonRingStep = Fix64(0.196f);
  G::g_fixPoisonRingHurt = Fix64(20);
  G::g_fixPoisonRingHurtStep = Fix64(10);
  G::g_fixPoisonRing = Fix64::Zero;
  G::g_bPoisonRingShow = false;

  // Load-bearing: the configuration sets these only when it has the key, so a
  // configuration without "game_energy_inited" or "game_energy_recovery"
  // plays with these values, not with the last battle's. g_nMaxEnergy is
  // written by the session's map choice.
  G::g_nInitEnergy = 0;
  G::g_nEnergyRecovery = 4;
  G::g_nNextTakeCard = 5;
  G::g_nMaxEnergy = 99;
  G::g_nDrawCardEnergy = 1;
  G::g_nMaxCards = 5;
  // 4.6 is a double literal in the original; a float would give another raw value.
  G::g_fixPlaceCardSizeUnit = Fix64(4.6);
  G::g_fixPlaceCardSizeMagic = Fix64(4.6);
  G::g_fixAcceptCardDistance = Fix64(1);
  G::g_fixAcceptCardOffset = FixVector3(Fix64::Zero, Fix64::Zero, Fix64(0.4f));
  G::g_listCheckLockUnit = {608, 640, 612, 623};

  // Constants of the rules.
  G::g_nStartDelay = Fix64(3);
  G::g_fixFollowDistance = Fix64(2);
  G::g_fixFollowCompleteDistance = Fix64(0.5f);
  G::g_fixMoveCompletedThreshold = Fix64(0.2f);
  G::g_nDistanceRatio = 75;
  G::g_directions = {FixVector3(1, 0, 0),  FixVector3(-1, 0, 0), FixVector3(0, 0, 1),  FixVector3(0, 0, -1),
                     FixVector3(1, 0, 1),  FixVector3(1, 0, -1), FixVector3(-1, 0, -1), FixVector3(-1, 0, 1)};
  G::g_nAIHeroHurtInFrame = 0;

  // Load-bearing: "game_battle_config" sets these only when the
  // configuration has it (and the treasure level only when its entry holds
  // one).
  G::g_listAIPlaceCardInArsenalTower.fill(true);
  G::g_listAIAttackArsenalTower.fill(true);
  G::g_listAIHeroHurt2.clear();
  G::g_listAIHeroHurt3.clear();
  G::g_listAILongestLimit.clear();
  G::g_nAIPickTreasureLevel = 0;
  G::g_nPlaceCardSpace = 0;
  G::g_nMaxTreasureLiveTimeToPickBox = 0;
  G::g_nMaxAgainstLiveTimeToPickBox = 0;
  G::g_nPickPurifyBotThreshold = Fix64(100);
  G::g_fixDistance1 = Fix64(1.0666667f);
  // Computed in float from the start ratio 75; later ratio changes do not move them.
  G::g_fixDistance2 = Fix64(140.0f / 75.0f);
  G::g_fixDistance3 = Fix64(220.0f / 75.0f);

  // Load-bearing: BattleLogicMB::Init writes the map's centre and size, and
  // the mini-map size, only when the level's "CameraView" has them; a level
  // without stays at zero.
  G::g_v2MapSize = FixVector2(Fix64::Zero, Fix64::Zero);
  G::g_v2MapCenter = FixVector2(Fix64::Zero, Fix64::Zero);
  G::g_fMiniMapCameraSize = 0;
  G::g_v3CameraMoveDirection = {};
  G::g_v3CameraMoveTo = {};
  G::g_v3CameraForceMoveTo = {};
}

}  // namespace

RoomType GameData::g_GameType;
MapObject* GameData::g_map = nullptr;
TroopManager* GameData::g_troopManager = nullptr;
BulletFactory* GameData::g_bulletFactory = nullptr;
Fix64 GameData::g_fixFrameLen;
int GameData::g_uGameLogicFrame;
int GameData::g_uGameStartFrame;
std::int64_t GameData::g_lGameStartTime;
Fix64 GameData::g_fixGameLogicTime;
bool GameData::g_bRplayMode;
bool GameData::g_bPause;
bool GameData::g_bBattleEnd;
int GameData::g_nCurrentRenderPacketId;
int GameData::g_nCurrentLogicPacketId;
bool GameData::g_bPosisionEnabled;
Fix64 GameData::g_fixPoisonRingBase;
Fix64 GameData::g_fixPoisonRingStep;
Fix64 GameData::g_fixPoisonRingHurt;
Fix64 GameData::g_fixPoisonRingHurtStep;
Fix64 GameData::g_fixPoisonRing;
bool GameData::g_bPoisonRingShow;
int GameData::g_nInitEnergy;
int GameData::g_nEnergyRecovery;
int GameData::g_nNextTakeCard;
int GameData::g_nMaxEnergy;
int GameData::g_nDrawCardEnergy;
int GameData::g_nMaxCards;
Fix64 GameData::g_fixPlaceCardSizeUnit;
Fix64 GameData::g_fixPlaceCardSizeMagic;
Fix64 GameData::g_fixAcceptCardDistance;
FixVector3 GameData::g_fixAcceptCardOffset;
std::array<int, 4> GameData::g_listCheckLockUnit;
Fix64 GameData::g_nStartDelay;
Fix64 GameData::g_fixFollowDistance;
Fix64 GameData::g_fixFollowCompleteDistance;
Fix64 GameData::g_fixMoveCompletedThreshold;
int GameData::g_nDistanceRatio;
std::array<FixVector3, 8> GameData::g_directions;
int GameData::g_nAIHeroHurtInFrame;
const std::array<int, 45> GameData::stateType = {0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1,
                                                 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 2, 1, 2, 1, 1, 1, 1, 1};
std::array<bool, 14> GameData::g_listAIPlaceCardInArsenalTower;
std::array<bool, 14> GameData::g_listAIAttackArsenalTower;
std::vector<AIHeroHurt> GameData::g_listAIHeroHurt2;
std::vector<AIHeroHurt> GameData::g_listAIHeroHurt3;
std::vector<int> GameData::g_listAILongestLimit;
int GameData::g_nAIPickTreasureLevel;
int GameData::g_nPlaceCardSpace;
int GameData::g_nMaxTreasureLiveTimeToPickBox;
int GameData::g_nMaxAgainstLiveTimeToPickBox;
Fix64 GameData::g_nPickPurifyBotThreshold;
Fix64 GameData::g_fixDistance1;
Fix64 GameData::g_fixDistance2;
Fix64 GameData::g_fixDistance3;
FixVector2 GameData::g_v2MapSize;
FixVector2 GameData::g_v2MapCenter;
float GameData::g_fMiniMapCameraSize;
Vector3f GameData::g_v3CameraMoveDirection;
Vector3f GameData::g_v3CameraMoveTo;
Vector3f GameData::g_v3CameraForceMoveTo;

namespace {
// Runs after the definitions above in this file, so the defaults hold before
// main and before any other file's code can use them through a function call.
const bool g_defaultsSet = (setDefaults(), makeRunManagers(), true);
}  // namespace

bool GameData::IsAdditive(int effectId) {
  // The original indexed the table directly, so an id past its end raised an
  // index error that the frame's guard caught; keep raising it.
  return LockStep::checkedIndex(stateType, effectId) == 1;
}

void GameData::InitGameConfig() {
  GameConfigValues values = ReadGameConfig(ConfigDataUtils::Instance(), g_GameType);
  g_bBattleEnd = false;
  ApplyGameConfig(std::move(values));
}

void GameData::Clear() {
  g_v2MapSize = FixVector2(Fix64::Zero, Fix64::Zero);
  BattleServices& services = BattleServices::Current();
  if (services.floatTexts) services.floatTexts->Clear();
  if (services.floatAnimations) services.floatAnimations->Clear();
  g_bPosisionEnabled = false;
  g_uGameLogicFrame = 0;
  if (g_troopManager) g_troopManager->listTroops().clear();
}

// Every line below is load-bearing: each of these lives for the process, and
// none of them is written by the set-up before a battle uses it.
void GameData::ResetForBattle() {
  setDefaults();
  // The managers hold pointers into the arena: drop them before the objects.
  g_map = nullptr;
  makeRunManagers();
  BulletFactory::g_listBullets.clear();
  Arena().Clear();
  // The frame the last battle stopped at (stopBattle); no battle of its own.
  BattleLogic::s_uGameLogicFrame = 0;
  // 0 whenever no unit is being made; reset for a battle torn down inside a
  // creation by an error.
  Player::s_creationDepth = 0;
  // The set-up seeds the generator; until then nothing may draw from the
  // last battle's sequence.
  SRandom::randSeed = 1;
  PathRequestManager::Reset();
  Scene::Current().Clear();
  // The three-against-three wave schedule rotates during a battle.
  Map3V3TroopManager::Instance().Reset();
  // The computer players' behaviour builders are shared by the whole process.
  AIStateBuilders::ResetForBattle();
  // So is their list of unreachable units; its entries point at the units
  // just released.
  AIExcludeUnitsManager::ResetForBattle();
  // And their card choice's counts, which hold units of the last choice.
  AISelectCard::ClearCache();
}

BattleArena& GameData::Arena() {
  static BattleArena arena;
  return arena;
}

}  // namespace HotFix_Common
