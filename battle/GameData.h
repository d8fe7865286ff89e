#pragma once
// The battle's global state and tuning, as static fields.
//
// Every field starts at a fixed value. InitGameConfig overrides some from the
// server-delivered configuration before each battle; ResetForBattle puts every
// field back to its start value first, so that nothing of an earlier battle in
// this process leaks into the next one (a client that played before must
// compute exactly what a freshly started client computes).

#include <array>
#include <cstdint>
#include <vector>

#include "battle/AIHeroHurt.h"
#include "battle/BattleArena.h"
#include "battle/Common.h"
#include "battle/RoomType.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class MapObject;
class TroopManager;
class BulletFactory;


class GameData {
 public:
  GameData() = delete;

  // Battle objects and mode.
  static RoomType g_GameType;
  static MapObject* g_map;                // owned by the battle's arena
  static TroopManager* g_troopManager;    // lives for the whole run, cleared per battle
  static BulletFactory* g_bulletFactory;  // lives for the whole run, cleared per battle
  static Fix64 g_fixFrameLen;
  static int g_uGameLogicFrame;
  static int g_uGameStartFrame;
  static std::int64_t g_lGameStartTime;
  static Fix64 g_fixGameLogicTime;
  static bool g_bRplayMode;
  static bool g_bPause;
  static bool g_bBattleEnd;
  static int g_nCurrentRenderPacketId;
  static int g_nCurrentLogicPacketId;

  // Poison ring.
  static bool g_bPosisionEnabled;
  static Fix64 g_fixPoisonRingBase;
  static Fix64 g_fixPoisonRingStep;
  static Fix64 g_fixPoisonRingHurt;
  static Fix64 g_fixPoisonRingHurtStep;
  static Fix64 g_fixPoisonRing;
  static bool g_bPoisonRingShow;

  // Energy, cards and placing.
  static int g_nInitEnergy;
  static int g_nEnergyRecovery;
  static int g_nNextTakeCard;
  static int g_nMaxEnergy;
  static int g_nDrawCardEnergy;
  static int g_nMaxCards;
  static Fix64 g_fixPlaceCardSizeUnit;
  static Fix64 g_fixPlaceCardSizeMagic;
  static Fix64 g_fixAcceptCardDistance;
  static FixVector3 g_fixAcceptCardOffset;
  static std::array<int, 4> g_listCheckLockUnit;

  // Movement and units.
  static Fix64 g_nStartDelay;
  static Fix64 g_fixFollowDistance;
  static Fix64 g_fixFollowCompleteDistance;
  static Fix64 g_fixMoveCompletedThreshold;
  static int g_nDistanceRatio;
  static std::array<FixVector3, 8> g_directions;
  static int g_nAIHeroHurtInFrame;
  // Per effect id: 1 adds, anything else is a percentage (1 + v/100).
  static const std::array<int, 45> stateType;

  // Computer players.
  static std::array<bool, 14> g_listAIPlaceCardInArsenalTower;
  static std::array<bool, 14> g_listAIAttackArsenalTower;
  static std::vector<AIHeroHurt> g_listAIHeroHurt2;
  static std::vector<AIHeroHurt> g_listAIHeroHurt3;
  static std::vector<int> g_listAILongestLimit;
  static int g_nAIPickTreasureLevel;
  static int g_nPlaceCardSpace;
  static int g_nMaxTreasureLiveTimeToPickBox;
  static int g_nMaxAgainstLiveTimeToPickBox;
  static Fix64 g_nPickPurifyBotThreshold;
  static Fix64 g_fixDistance1;
  static Fix64 g_fixDistance2;
  static Fix64 g_fixDistance3;

  // Shared with the presentation.
  static FixVector2 g_v2MapSize;
  static FixVector2 g_v2MapCenter;
  static float g_fMiniMapCameraSize;
  static Vector3f g_v3CameraMoveDirection;
  static Vector3f g_v3CameraMoveTo;
  static Vector3f g_v3CameraForceMoveTo;

  // True when an effect id combines by adding; an id outside the table raises
  // IndexOutOfRangeError.
  static bool IsAdditive(int effectId);

  // Before a battle, once the room type is known: clears g_bBattleEnd and
  // takes "game_energy_recovery", "game_energy_inited" and
  // "game_battle_config" from the server configuration (ConfigDataUtils).
  // Everything is read and checked before anything is written: a bad entry
  // throws GameConfigError (battle/BattleSetupError.h) and leaves every field
  // as it was.
  static void InitGameConfig();

  // When the battle screen goes: map size zeroed, the floating texts and
  // animations dropped, the poison ring off, the frame counter zeroed and the
  // troop manager's list of troops emptied.
  static void Clear();

  // At the start of each battle's set-up: every field back to its start
  // value, every object of the previous battle released, the run-long troop
  // manager and bullet factory made anew, the generator unseeded and the
  // scene emptied. Catalogues and the configuration store stay. Without it a
  // client that played before would compute another battle than a freshly
  // started one from the same set-up.
  static void ResetForBattle();

  // The arena that owns every object of the current battle.
  static BattleArena& Arena();
};

}  // namespace HotFix_Common
