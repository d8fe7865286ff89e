// The shipped skirmish (data/res/battles/skirmish.json with its script) as a
// whole battle: the heroes walk by their joystick operations, the placed
// soldiers walk from beside their heroes into reach of the enemy, fight
// there and die, the buildings stand where they were placed, each spell lives
// while its skill runs; and the battle is the same on a second run and in its
// replay.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "net/wire/Json.h"
#include "tests/battle/PlayerTestSupport.h"

namespace HotFix_Common {
namespace {

using playertest::FindPlayer;

std::string readBattleFile(const std::string& name) {
  const char* data = std::getenv("OSTRELLE_DATA");
  const std::filesystem::path root = data && *data ? data : "data";
  std::ifstream in(root / "res/battles" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr int kFrames = 450;

// What one run saw of each unit of the two players.
struct UnitTrack {
  int player = 0;
  int unitId = 0;
  CardType kind = CardType::none;
  int firstFrame = 0;
  int lastFrame = 0;  // the last frame it was in its player's list, not killed
  FixVector3 first;
  FixVector3 last;
  bool moved = false;
  bool reachedEnemy = false;  // locked on an enemy within its attack's reach
  int reachedFrame = 0;       // the first frame it was
  bool fought = false;        // cast its normal attack at an enemy
  Fix64 fullHp;
  Fix64 lowestHp;
};

class Skirmish : public ::testing::Test {
 protected:
  void SetUp() override {
    playertest::LoadSampleTables();
    auto setUp = Packet::FromJson<Packet::GameInitPacket>(readBattleFile("skirmish.json"));
    ASSERT_TRUE(setUp) << "the skirmish set-up does not parse";
    m_setUp = std::move(setUp).value();
    m_script = FrameScript::FromJson(readBattleFile("skirmish_script.json"));
  }

  // Runs the battle, or its replay; fills tracks when asked.
  std::map<int, std::uint64_t> run(bool replay, std::map<BattleUnitObject*, UnitTrack>* tracks = nullptr) {
    BattleSession session;
    BattleSessionOptions options;
    if (replay) {
      options.replay = true;
      options.serverConfig = m_recording.serverConfig;
    } else {
      options.script = m_script;
      options.record = true;
    }
    session.SetUp(replay ? m_recording.packet : m_setUp, std::move(options));
    std::map<int, std::uint64_t> digests;
    session.SetFrameCallback([&] {
      digests[session.Frame()] = session.Digest();
      if (tracks) track(*tracks, session.Frame());
    });
    for (int i = 0; i < 100000 && session.Frame() < kFrames; ++i) session.Step(1.0f / 60.0f);
    session.SetFrameCallback({});
    if (!replay) m_recording = *session.Recording();
    session.Teardown();
    return digests;
  }

  static void track(std::map<BattleUnitObject*, UnitTrack>& tracks, int frame) {
    for (int id : {1001, 1002}) {
      Player* player = FindPlayer(id);
      for (BattleUnitObject* unit : player->m_listUnits) {
        if (unit->m_bKilled) continue;
        auto [it, added] = tracks.try_emplace(unit);
        UnitTrack& t = it->second;
        if (added) {
          t.player = id;
          t.unitId = unit->unitId();
          t.kind = unit->m_type;
          t.firstFrame = frame;
          t.first = unit->m_fixv3LogicPosition;
          t.fullHp = unit->m_fixOrignalHp;
          t.lowestHp = unit->m_fixHp;
        }
        if (unit->m_fixHp < t.lowestHp) t.lowestHp = unit->m_fixHp;
        if (unit->m_currentSkill && unit->m_currentSkill == unit->m_normalAttack && t.reachedEnemy) t.fought = true;
        t.lastFrame = frame;
        t.last = unit->m_fixv3LogicPosition;
        t.moved = t.moved || t.last != t.first;
        const BattleUnitObject* locked = unit->lockedAttackUnit();
        if (locked && !locked->m_bKilled && locked->m_player && locked->m_player->m_troop != player->m_troop &&
            unit->CanAttackUnit(locked) && !t.reachedEnemy) {
          t.reachedEnemy = true;
          t.reachedFrame = frame;
        }
      }
    }
  }

  Packet::GameInitPacket m_setUp;
  FrameScript m_script;
  ReplayData m_recording;
};

TEST_F(Skirmish, UnitsWalkToTheirTargetsFightAndDieAndBuildingsStand) {
  std::map<BattleUnitObject*, UnitTrack> tracks;
  run(false, &tracks);

  std::multiset<int> soldiers, buildings, spells, heroes;
  std::map<int, int> fallen;  // soldiers that died, by player
  for (const auto& [unit, t] : tracks) {
    SCOPED_TRACE("player " + std::to_string(t.player) + " unit " + std::to_string(t.unitId));
    switch (t.kind) {
      case CardType::Hero:
        heroes.insert(t.unitId);
        // Both walked from their bases toward the centre by the joystick.
        EXPECT_LT(Fix64::Abs(t.last.x), Fix64(5));
        EXPECT_GT(Fix64::Abs(t.first.x), Fix64(20));
        break;
      case CardType::Soldier:
        soldiers.insert(t.unitId);
        // Placed beside the hero near the base, each came into reach of an enemy.
        EXPECT_TRUE(t.moved);
        EXPECT_GT(FixVector3::Distance(t.first, t.last), Fix64(8));
        EXPECT_TRUE(t.reachedEnemy);
        EXPECT_TRUE(t.fought);
        if (t.lastFrame < kFrames) {
          // Killed after it had come to the fight, with its hit points spent.
          ++fallen[t.player];
          EXPECT_GT(t.lastFrame, t.reachedFrame);
          EXPECT_LT(t.lowestHp, t.fullHp);
        }
        break;
      case CardType::Building:
        buildings.insert(t.unitId);
        EXPECT_FALSE(t.moved);
        break;
      case CardType::Magic:
        spells.insert(t.unitId);
        EXPECT_FALSE(t.moved);
        // It lived for its cast, about a second, and then left the field.
        EXPECT_GT(t.lastFrame, t.firstFrame + 3);
        EXPECT_LT(t.lastFrame, t.firstFrame + 30);
        EXPECT_LT(t.lastFrame, kFrames);
        break;
      default:
        ADD_FAILURE() << "an unexpected kind";
    }
  }
  EXPECT_EQ(heroes, (std::multiset<int>{3001, 3002}));
  EXPECT_EQ(soldiers, (std::multiset<int>{101, 102, 201, 202}));
  EXPECT_EQ(buildings, (std::multiset<int>{305, 404}));
  EXPECT_EQ(spells, (std::multiset<int>{501, 504}));
  // Both sides lost soldiers in the fight.
  EXPECT_GE(fallen[1001], 1);
  EXPECT_GE(fallen[1002], 1);
}

TEST_F(Skirmish, ASecondRunAndTheReplayGiveTheSameDigests) {
  const std::map<int, std::uint64_t> first = run(false);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
  const std::map<int, std::uint64_t> second = run(false);
  EXPECT_EQ(second, first);
  const std::map<int, std::uint64_t> replayed = run(true);
  EXPECT_EQ(replayed, first);
}

}  // namespace
}  // namespace HotFix_Common
