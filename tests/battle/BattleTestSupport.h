#pragma once
// Shared by the battle loop, session and replay tests: a throw-away resource
// root holding a small map scene, set-ups built in memory, and runs that
// collect per-frame digests.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleSession.h"
#include "battle/ports/SimpleLoader.h"
#include "net/wire/NetPacket.pb.h"

namespace battletest {

// A map scene for map 1: a ground plate, a camera view with its mini-map
// component, the camera follow rectangle and a small grid built by ray casts.
inline const char* kMapScene = R"({
  "format": "ostrelle.mapscene", "version": 1, "name": "MapLevel1",
  "geometry": [{"type": "box", "layer": 9, "min": [-4, -1, -4], "max": [4, 0, 4]}],
  "objects": [
    {"name": "MapLevel1", "children": [
      {"name": "CameraView", "bounds": {"center": [1, 0, -2], "extents": [4, 0, 3]},
       "components": {"MiniMapCameraSize": {"CameraSize": 5.5, "FogX": 8, "FogY": 6}}},
      {"name": "CameraFollowRect", "bounds": {"center": [0, 0, 0], "extents": [2, 0, 2]}}]},
    {"name": "AStarMap1", "children": [
      {"name": "AStar", "components": {"Terrain": {"nodeRadius": 0.5, "gridWorldSize": [8, 8],
        "walkableRegions": [{"terrainMask": 512, "terrainPenalty": 0}]}}}]}
  ]
})";

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrelle-battle-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const {
    const auto full = m_path / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full;
  }

 private:
  std::filesystem::path m_path;
};

// A resource root with the map scene, the bundled definition tables and the
// computer players' tables (a battle does not start without them), installed
// as SimpleLoader's root.
class TestResources : public TempDir {
 public:
  TestResources() {
    Write("res/level/maplevel1.json", kMapScene);
    const char* data = std::getenv("OSTRELLE_DATA");
    const std::filesystem::path bundled = data && *data ? data : "data";
    for (const char* table : {"res/json/basic_cards.json", "res/json/basic_cards_unit.json", "res/json/basic_ai_card.json",
                              "res/json/basic_ai.json", "res/json/basic_ai_troop.json", "res/json/basic_ai_relation.json",
                              "res/json/basic_moba_troops.json", "res/json/basic_maps_victory.json",
                              "res/level/map3v3.json", "res/level/map3v3/map3v3.bytes"}) {
      std::filesystem::create_directories((path() / table).parent_path());
      std::filesystem::copy_file(bundled / table, path() / table,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    HotFix_Common::SimpleLoader::SetResourceRoot(path());
  }
};

inline Packet::PlayerPacket Seat(int playerId, int team, bool computer) {
  Packet::PlayerPacket p;
  p.set_playerid(playerId);
  p.set_team(team);
  p.set_race(1 + (team % 3));
  p.set_base(team);
  p.set_energy(5);
  if (computer) p.set_aiopen(1);
  for (int card : {101, 102, 103, 301, 501}) {
    auto* c = p.add_cards();
    c->set_cardid(card);
    c->set_level(1);
  }
  return p;
}

inline Packet::GameInitPacket SingleSetUp(std::int64_t seed = 1234) {
  Packet::GameInitPacket s;
  s.set_gametype(Packet::ROOM_SINGLE);
  s.set_randomseed(seed);
  s.set_map(1);
  *s.add_players() = Seat(1001, 1, false);
  *s.add_players() = Seat(2001, 2, true);
  return s;
}

inline Packet::GameInitPacket ThreeVThreeSetUp(std::int64_t seed = 987654321) {
  Packet::GameInitPacket s;
  s.set_gametype(Packet::ROOM_3V3);
  s.set_randomseed(seed);
  s.set_map(1);
  for (int i = 0; i < 6; ++i) *s.add_players() = Seat(1001 + i, 1 + i % 2, i != 0);
  return s;
}

inline nlohmann::json SingleConfig() {
  return nlohmann::json::parse(R"({
    "game_energy_recovery": [4, 5, 3, 6],
    "game_energy_inited": [5, 6, 7]
  })");
}

inline nlohmann::json OtherConfig() {
  return nlohmann::json::parse(R"({
    "game_energy_recovery": ["2", "9", "3", "4"],
    "game_energy_inited": [1, 8, 2],
    "game_battle_config": [[false], [true, false], 90, [[60, 300]], [608], [[50, 400]], [3, 5, 2], 20, 40, 30, 77]
  })");
}

// Steps until `frames` logic frames have run, collecting the digest after
// every counted frame. dts cycles through the rendered frame times.
inline std::vector<std::uint64_t> RunDigests(HotFix_Common::BattleSession& session, int frames,
                                             const std::vector<float>& dts) {
  std::vector<std::uint64_t> digests;
  session.SetFrameCallback([&] { digests.push_back(session.Digest()); });
  for (std::size_t i = 0; session.Frame() < frames; ++i) {
    session.Step(dts[i % dts.size()]);
    if (i > 10'000'000) std::abort();  // a loop that never advances is a failure, not a hang
  }
  session.SetFrameCallback({});
  return digests;
}

}  // namespace battletest
