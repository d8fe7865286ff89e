// Whole battles of computer players: a battle computes the same whatever ran
// before it in the process (the computer players' process-wide lists and
// builders are reset with the battle), and every computer hero goes through
// its behaviour states.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/AIExcludeUnitsManager.h"
#include "ai/AIStateBuilder.h"
#include "ai/AIStateBuilders.h"
#include "ai/AIStateTrace.h"
#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "net/wire/Json.h"

namespace aitest {
namespace {

using namespace HotFix_Common;

std::filesystem::path dataDir() {
  const char* data = std::getenv("OSTRELLE_DATA");
  return data && *data ? std::filesystem::path(data) : std::filesystem::path("data");
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Packet::GameInitPacket readSetUp(const std::string& name) {
  auto parsed = Packet::FromJson<Packet::GameInitPacket>(readFile(dataDir() / "res" / "battles" / name));
  EXPECT_TRUE(parsed.ok()) << name;
  return parsed ? parsed.value() : Packet::GameInitPacket();
}

// A sample set-up (under res/battles) with every seat played by a computer,
// with the settings of the bundled single battle's computer seat, and the
// given seed.
Packet::GameInitPacket computerOnly(const std::string& name, std::int64_t seed) {
  Packet::GameInitPacket setUp = readSetUp(name);
  const Packet::GameInitPacket sample = readSetUp("single.json");
  Packet::PlayerPacket model;
  for (const auto& seat : sample.players())
    if (seat.aiopen() == 1) model = seat;
  for (auto& seat : *setUp.mutable_players()) {
    seat.set_aiopen(1);
    seat.set_aitime(model.aitime());
    seat.set_aitype(model.aitype());
    seat.set_aienergyremain(model.aienergyremain());
    seat.set_aireload(model.aireload());
    seat.set_arenalevel(5);
  }
  setUp.set_randomseed(seed);
  return setUp;
}

nlohmann::json serverConfig() { return nlohmann::json::parse(readFile(dataDir() / "config" / "server.json")); }

// The digest after every `every`th logic frame and after the last, for
// `frames` frames or, as the runner stops, until 45 frames after the
// battle's end. `eachFrame` runs after every logic frame.
std::vector<std::string> runDigests(const Packet::GameInitPacket& setUp, int frames, int every,
                                    const std::function<void()>& eachFrame = {}) {
  BattleSession session;
  BattleSessionOptions options;
  options.serverConfig = serverConfig();
  session.SetUp(setUp, std::move(options));
  std::vector<std::string> lines;
  session.SetFrameCallback([&] {
    if (eachFrame) eachFrame();
    if (session.Frame() % every == 0)
      lines.push_back("digest " + std::to_string(session.Frame()) + " " + DigestText(session.Digest()));
  });
  int endedAt = -1;
  while (session.Frame() < frames) {
    session.Step(1.0f / 60);
    if (session.BattleEnded() && endedAt < 0) endedAt = session.Frame();
    if (endedAt >= 0 && session.Frame() - endedAt >= 45) break;
  }
  session.SetFrameCallback({});
  // The runner's last line: the digest of the last frame run.
  if (session.Frame() % every != 0)
    lines.push_back("digest " + std::to_string(session.Frame()) + " " + DigestText(session.Digest()));
  return lines;
}

// Every unit of the battle now set up, of every side, in list order.
std::vector<BattleUnitObject*> everyUnit() {
  std::vector<BattleUnitObject*> units;
  for (Troop* troop : GameData::g_troopManager->listTroops())
    for (Player* player : troop->listPlayer())
      for (BattleUnitObject* unit : player->m_listUnits) units.push_back(unit);
  return units;
}

// While it lives: the states (class names) the computer heroes are put in,
// by the state trace.
class StatesSeen {
 public:
  StatesSeen()
      : m_watch([this](const AIStateChange& change) {
          if (change.event == AIStateEvent::Enter || change.event == AIStateEvent::Set ||
              change.event == AIStateEvent::Insert || change.event == AIStateEvent::Forced)
            m_states.insert(change.state.substr(0, change.state.find(',')));
        }) {}
  const std::set<std::string>& states() const { return m_states; }

 private:
  std::set<std::string> m_states;
  AIStateTrace::Scope m_watch;
};

// Every line the battle runner writes (standard error included) for the
// set-up, in a process of its own; `arguments` go before the set-up file.
std::vector<std::string> runnerLines(const Packet::GameInitPacket& setUp, const std::string& arguments) {
#ifdef OSTRELLE_BATTLE_RUNNER
  static int serial = 0;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("aistates-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".json");
  {
    std::ofstream out(file);
    out << Packet::ToJson(setUp);
  }
  const std::string command = std::string("'") + OSTRELLE_BATTLE_RUNNER + "' --resources '" + dataDir().string() +
                              "' --fast " + arguments + " '" + file.string() + "' 2>&1";
  std::vector<std::string> lines;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[1024];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
      line += buffer;
      if (line.back() != '\n') continue;  // a long line, read on
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    EXPECT_EQ(pclose(pipe), 0) << command;
  }
  std::filesystem::remove(file);
  return lines;
#else
  (void)setUp;
  (void)arguments;
  return {};
#endif
}

// The runner's digest lines for a battle in a process of its own.
std::vector<std::string> freshProcessDigests(const Packet::GameInitPacket& setUp, int frames, int every) {
  std::vector<std::string> digests;
  for (std::string& line :
       runnerLines(setUp, "--frames " + std::to_string(frames) + " --digest " + std::to_string(every)))
    if (line.rfind("digest ", 0) == 0) digests.push_back(std::move(line));
  return digests;
}

TEST(ComputerBattles, BattleAThenBattleBEqualsBattleBInAFreshProcess) {
#ifndef OSTRELLE_BATTLE_RUNNER
  GTEST_SKIP() << "the battle runner is not built";
#endif
  // B: two against two, four computers, whose heroes go for the enemy's
  // longest-lived units (the choice the exclude list bars).
  const int frames = 2500;
  const Packet::GameInitPacket b = computerOnly("rooms/2v2.json", 4);
  const std::vector<std::string> fresh = freshProcessDigests(b, frames, 10);
  ASSERT_GT(fresh.size(), 100u);

  // Battle A: three against three, six computers; then B itself, stopped
  // half-way. Every unit it made is put on the exclude list for long after,
  // as a list stands when heroes have just failed to reach units; the units
  // go with the battle, their entries would stay. Many of B's units come
  // back at addresses of those (with the plain allocator; a sanitizer's
  // quarantine keeps them apart), so an entry kept would bar B's heroes from
  // them.
  runDigests(computerOnly("3v3.json", 5150), 900, 100);
  std::set<BattleUnitObject*> units;
  runDigests(b, 1200, 100, [&] {
    for (BattleUnitObject* unit : everyUnit()) units.insert(unit);
  });
  // Compared, never read: the units are gone.
  for (BattleUnitObject* unit : units) AIExcludeUnitsManager::AddUnit(unit, 1 << 30);
  ASSERT_FALSE(AIExcludeUnitsManager::List().empty());
  std::vector<std::string> after;
  std::set<std::string> states;
  {
    const StatesSeen seen;
    after = runDigests(b, frames, 10);
    states = seen.states();
  }
  EXPECT_TRUE(states.count("AIStateAttack_LongestUnit")) << "B must make the choice a stale entry would bar";
  EXPECT_EQ(after.size(), fresh.size());
  for (std::size_t i = 0; i < after.size() && i < fresh.size(); ++i)
    if (after[i] != fresh[i]) {
      ADD_FAILURE() << "first difference: " << after[i] << " against " << fresh[i];
      break;
    }
}

TEST(ComputerBattles, WatchingTheStatesChangesNoBattle) {
  // Every room type's set-up as the runner reads it without its map
  // information, with its computers' trace on and off.
  for (const char* name : {"single", "3v3", "3v3treasure", "2v2", "adventure4"}) {
    SCOPED_TRACE(name);
    const Packet::GameInitPacket setUp = computerOnly(std::string("rooms/") + name + ".json", 5);
    const std::vector<std::string> unwatched = runDigests(setUp, 9000, 25);
    std::vector<std::string> watched;
    std::size_t changes = 0;
    {
      const AIStateTrace::Scope watch([&](const AIStateChange& change) {
        ++changes;
        EXPECT_FALSE(change.state.empty());
      });
      watched = runDigests(setUp, 9000, 25);
    }
    EXPECT_GT(changes, 0u);
    EXPECT_EQ(watched, unwatched);
  }
}

TEST(ComputerBattles, TheExcludeListIsEmptyAtTheStartOfEveryBattle) {
  // Whatever a battle left there refers to its own units.
  AIExcludeUnitsManager::AddUnit(nullptr, 1 << 30);
  BattleSession session;
  BattleSessionOptions options;
  options.serverConfig = serverConfig();
  session.SetUp(computerOnly("single.json", 3), std::move(options));
  EXPECT_TRUE(AIExcludeUnitsManager::List().empty());
}

// The states a battle's computer heroes entered, by the runner's state
// trace ("ai state <player>[<frame>]: <event> <state>").
std::set<std::string> statesEntered(const std::vector<std::string>& lines) {
  std::set<std::string> states;
  for (const std::string& line : lines) {
    if (line.rfind("ai state ", 0) != 0) continue;
    std::istringstream words(line.substr(line.find("]: ") + 3));
    std::string event, state;
    words >> event >> state;
    if (event == "enter" || event == "set" || event == "insert" || event == "forced") {
      if (!state.empty() && state.back() == ',') state.pop_back();  // "AIStateMoveTo, m_lockUnit: ..."
      states.insert(state);
    }
  }
  return states;
}

bool has(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ComputerBattles, EveryRoomTypeRunsToAResultWithItsComputerHeroesInTheirStates) {
#ifndef OSTRELLE_BATTLE_RUNNER
  GTEST_SKIP() << "the battle runner is not built";
#endif
  struct Room {
    std::string name;
    Packet::GameInitPacket setUp;
    std::string mapInfo;  // under res/battles; none: the plain map of the set-up's skin
    std::vector<std::string> expected;
  };
  // Every room type (the adventure rooms by map catalogue), two seeds each;
  // the guided battle (catalogue 99) needs its person and has no result.
  std::vector<Room> rooms;
  for (const std::int64_t seed : {4, 5})
    for (const char* name : {"single", "3v3", "3v3treasure", "2v2", "adventure1", "adventure2", "adventure3",
                             "adventure4", "adventure5", "adventure6"}) {
      Room room{std::string(name) + " (seed " + std::to_string(seed) + ")",
                computerOnly(std::string("rooms/") + name + ".json", seed), std::string("rooms/") + name + ".map.json",
                {}};
      if (room.name.rfind("3v3 ", 0) == 0) room.expected = {"AIStateMoveTo"};  // the lane orders
      if (room.name.rfind("3v3treasure", 0) == 0) room.expected = {"AIStateMoveToTreasure_BoxAT3v3Treasure"};
      if (room.name.rfind("adventure4", 0) == 0) room.expected = {"AIStateMoveToTreasure_BoxATPickTreasure"};
      rooms.push_back(std::move(room));
    }
  // A single battle with an arsenal tower on every tower spot.
  Room towers{"single with arsenal towers", computerOnly("rooms/single.json", 3001), "", {}};
  towers.setUp.set_buildings(std::string("\x01\x02\x03\x04"));
  towers.expected = {"AIStateAttack_ArsenalTower", "AIStateMoveToTreasure_ArsenalTower"};
  rooms.push_back(std::move(towers));

  std::set<std::string> all;
  for (const Room& room : rooms) {
    std::string arguments = "--trace-states --verbose --seconds 900";
    if (!room.mapInfo.empty()) arguments += " --map-info '" + (dataDir() / "res" / "battles" / room.mapInfo).string() + "'";
    const std::vector<std::string> lines = runnerLines(room.setUp, arguments);
    EXPECT_TRUE(has(lines, "battle ended at frame ")) << room.name;
    EXPECT_TRUE(has(lines, "result: ")) << room.name;
    const std::set<std::string> states = statesEntered(lines);
    std::string seen;
    for (const std::string& state : states) seen += " " + state;
    std::cout << room.name << ":" << seen << "\n";
    for (const std::string& state : room.expected) EXPECT_TRUE(states.count(state)) << room.name << " lacks " << state;
    all.insert(states.begin(), states.end());
  }
  // Together the battles show the computer heroes in all these states (the
  // purify bot walk and the far arsenal-tower walk need situations these
  // sample decks do not bring about, and a building shoots at a computer
  // hero only now and then; the state tests show them).
  for (const char* state :
       {"AIStateMoveTo", "AIStateAttack_ArsenalTower", "AIStateAttack_LongestUnit", "AIStateMoveToTreasure_Box",
        "AIStateMoveToTreasure_ArsenalTower", "AIStateMoveToTreasure_Energy", "AIStateMoveToExceedDistanceTreasure_Energy",
        "AIStateMoveToTreasure_BoxATPickTreasure", "AIStateMoveToTreasure_BoxAT3v3Treasure",
        "AIStateMoveToExceedDistanceTreasure_Box", "AIStateAvoid_PoisonRing", "AIStateAvoid_Magic", "AIStateAvoid_Soldier",
        "AIStateAvoid_Hurt2", "AIStateAvoid_Hurt3"})
    EXPECT_TRUE(all.count(state)) << "no battle shows " << state;
}

}  // namespace
}  // namespace aitest
