#pragma once
// Shared by the game-mode tests: the bundled data, throw-away resource roots
// with a scene or table of a test's own, set-ups built in memory and battles
// stepped to a logic time.

#include <unistd.h>

#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/MapInfo.h"
#include "net/wire/NetPacket.pb.h"

namespace modetest {

namespace fs = std::filesystem;
using namespace HotFix_Common;

inline fs::path BundledData() {
  const char* data = std::getenv("OSTRELLE_DATA");
  return data && *data ? fs::path(data) : fs::path("data");
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline nlohmann::json BundledConfig() { return nlohmann::json::parse(ReadFile(BundledData() / "config" / "server.json")); }

// A copy of the bundled resources (tables, maps, samples) in a fresh
// directory, installed as the resource root; a test writes its own scenes or
// tables over it. The previous root comes back at the end.
class Resources {
 public:
  Resources() {
    std::string pattern = (fs::temp_directory_path() / "ostrelle-modes-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    m_path = pattern;
    fs::copy(BundledData() / "res", m_path / "res", fs::copy_options::recursive);
    m_previous = SimpleLoader::ResourceRoot();
    SimpleLoader::SetResourceRoot(m_path);
  }
  ~Resources() {
    SimpleLoader::SetResourceRoot(m_previous);
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    std::string lower = relative;  // the loader matches paths lower-cased
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const fs::path full = m_path / "res" / lower;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
  fs::path m_previous;
};

inline Packet::PlayerPacket Seat(int playerId, int team, int race, int base) {
  Packet::PlayerPacket p;
  p.set_playerid(playerId);
  p.set_team(team);
  p.set_race(race);
  p.set_base(base);
  p.set_energy(5);
  p.set_energyfreq(100);
  p.set_cardaddfreq(500);
  p.set_racelevel(1);
  for (int card : {101, 102, 103, 301, 305, 501, 502, 503}) {
    auto* c = p.add_cards();
    c->set_cardid(card);
    c->set_level(1);
  }
  return p;
}

// Persons only, teams alternating 1, 2, 1, 2, ... unless given.
inline Packet::GameInitPacket SetUp(Packet::RoomType room, int seats, int mapSkin, std::int64_t seed = 77,
                                    std::vector<int> teams = {}) {
  Packet::GameInitPacket s;
  s.set_gametype(room);
  s.set_randomseed(seed);
  s.set_map(mapSkin);
  for (int i = 0; i < seats; ++i) {
    const int team = i < static_cast<int>(teams.size()) ? teams[static_cast<std::size_t>(i)] : 1 + i % 2;
    *s.add_players() = Seat(1001 + i, team, 1 + i % 3, team);
  }
  return s;
}

inline MapInfo Info(int skin, int catalog = 0, bool adventure = false) {
  MapInfo info;
  info.MapSkin = skin;
  info.Catalog = catalog;
  info.IsAdventure = adventure;
  return info;
}

// Sets the battle up with the bundled configuration.
inline void Start(BattleSession& session, const Packet::GameInitPacket& setUp, const MapInfo& info,
                  std::function<void(BattleSessionOptions&)> more = {}) {
  BattleSessionOptions options;
  options.serverConfig = BundledConfig();
  options.mapInfo = info;
  if (more) more(options);
  session.SetUp(setUp, std::move(options));
}

// Steps rendered frames of one logic frame each until `frame` logic frames
// have run or the battle ended (then 1 more frame at most).
inline void RunTo(BattleSession& session, int frame) {
  for (int guard = 0; session.Frame() < frame; ++guard) {
    session.Step(273.0f / 4096.0f);
    if (guard > 10'000'000) std::abort();
  }
}

// Steps until the map's rule has run at a logic time of at least `seconds`:
// the step that reaches the time, then the next, whose rule sees it.
inline void RunToTime(BattleSession& session, int seconds) {
  for (int guard = 0; session.LogicTime() < Fix64(seconds); ++guard) {
    session.Step(273.0f / 4096.0f);
    if (guard > 10'000'000) std::abort();
  }
  RunTo(session, session.Frame() + 1);
}

inline Troop& TroopOf(int troopId) { return *LockStep::deref(GameData::g_troopManager).getTroop(troopId); }

inline Player& PlayerById(int playerId) {
  for (Troop* t : LockStep::deref(GameData::g_troopManager).listTroops())
    for (Player* p : t->m_listPlayer)
      if (p->m_nPlayerId == playerId) return *p;
  std::abort();
}

// The units of a player made from a template, in list order.
inline std::vector<BattleUnitObject*> UnitsOf(const Player& p, int unitId) {
  std::vector<BattleUnitObject*> found;
  for (BattleUnitObject* u : p.m_listUnits)
    if (u->unitId() == unitId) found.push_back(u);
  return found;
}

// Whole units of a fixed-point value, for readable expectations.
inline double Units(Fix64 v) { return static_cast<double>(v.m_rawValue) / 4096.0; }

}  // namespace modetest
