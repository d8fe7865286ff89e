/*
 * Builds the PreparedBattle that RunBattle plays from the parsed options. prepare takes the set-up
 * packet from one source, lets the seat changes rewrite it where they are allowed, then adds the
 * server configuration, script and map description, which explicit options can override.
 * PrepareBattle is the way in and turns replay and room file errors into BattleInputError, so its
 * caller reports them like a bad text file.
 */
#include "tools/battle_runner/RunnerInputs.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/ports/ConfigDataUtils.h"
#include "battle/exchange/FrameScript.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/Json.h"
#include "tools/battle_runner/RunnerRooms.h"
#include "tools/battle_runner/RunnerSeats.h"

namespace HotFix_Common {
namespace {

Packet::GameInitPacket readSetUp(const std::filesystem::path& file) {
  const std::string text = ReadInputText(file);
  auto packet = Packet::FromJson<Packet::GameInitPacket>(text);
  if (!packet) {
    const auto& e = packet.error();
    if (e.code == Packet::WireErrorCode::MalformedJson) throw BattleInputError(file, "not JSON: " + e.message);
    throw BattleInputError(file, "not a GameInitPacket: " + e.message);
  }
  return std::move(packet).value();
}

nlohmann::json readConfig(const std::filesystem::path& file) {
  try {
    return ConfigDataUtils::ParseTable(ReadInputText(file));
  } catch (const ConfigTextError& e) {
    throw BattleInputError(file, e.IsJson() ? "the server configuration must be a JSON object" : e.what());
  }
}

// The set-up sources rank relay, replay, room, set-up file; with none of them named, the default
// room is used. room is filled only in its own branch, so later tests of it mean that a bundled
// room is being played.
PreparedBattle prepare(const RunnerOptions& options, const std::filesystem::path& root,
                       const Packet::GameInitPacket* relaySetUp, const std::string& relayName) {
  PreparedBattle battle;
  std::optional<BundledRoom> room;
  nlohmann::json config;
  if (relaySetUp) {
    battle.setUp = *relaySetUp;
    battle.setUpName = relayName;
  } else if (options.replay) {
    ReplayData replay = ReadReplayFile(*options.replay);
    battle.setUp = std::move(replay.packet);
    battle.setUpName = *options.replay;
    // One less than the number of recorded entries: 901 give 900. An empty recording gives 0, not
    // -1. RunBattle takes this as its frame limit when neither --frames nor --seconds is given.
    battle.recordedFrames = battle.setUp.frames_size() > 0 ? battle.setUp.frames_size() - 1 : 0;
    config = std::move(replay.serverConfig);
    battle.configName = *options.replay;
    battle.session.replay = true;
  } else if (options.room || !options.setUpFile) {
    room = FindBundledRoom(options.room.value_or(kDefaultRunnerRoom), options.catalog, root);
    battle.setUpName = room->setUp;
    battle.setUp = readSetUp(battle.setUpName);
  } else {
    battle.setUpName = *options.setUpFile;
    battle.setUp = readSetUp(battle.setUpName);
  }
  if (!options.replay && !relaySetUp) {
    SeatChanges changes;
    // A bundled room is a computer battle unless its script is asked for;
    // the guided battle keeps its person, whom the tutorial's autoplay plays.
    const bool guidedRoom = room && options.room == "adventure" && options.catalog == 99;
    // With no options at all, room is set and neither exception holds, so computers is true; a
    // set-up file keeps its persons unless --computers is given.
    changes.computers = options.computers || (room && !options.scripted && !guidedRoom);
    changes.keepFirstPerson = room && options.keepLocalPerson && !options.computers && !options.scripted;
    changes.seats = options.seats;
    changes.seed = options.seed;
    try {
      ApplySeatChanges(battle.setUp, changes);
    } catch (const SeatCountError& e) {
      throw BattleInputError(battle.setUpName, e.what());
    }
  }
  // A replay keeps its recorded configuration unless --config replaces it. configName changes
  // along with it, so that a later configuration error names the right file.
  if (options.config || !options.replay) {
    battle.configName = options.config ? *options.config : root / "config" / "server.json";
    config = readConfig(battle.configName);
  }
  // A bundled room brings its map description, and its script for its
  // person seats.
  const std::optional<std::filesystem::path> script =
      options.script ? options.script : room && options.scripted ? room->script : std::nullopt;
  if (script) {
    try {
      battle.session.script = FrameScript::FromJson(ReadInputText(*script));
    } catch (const FrameScriptError& e) {
      throw BattleInputError(*script, e.what());
    }
  }
  if (const auto mapInfo = options.mapInfo ? options.mapInfo : room ? room->mapInfo : std::nullopt) {
    battle.session.mapInfo = ReadMapInfoFile(*mapInfo);
    battle.mapInfoName = *mapInfo;
  }
  battle.session.serverConfig = std::move(config);
  battle.session.record = options.record.has_value();
  // Without a map description guided stays false; the test of mapInfo must stay ahead of its
  // dereference.
  battle.guided = !battle.session.replay && battle.session.mapInfo &&
                  IsGuidedBattle(battle.setUp.gametype(), *battle.session.mapInfo);
  return battle;
}

}  // namespace

std::string ReadInputText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) throw BattleInputError(file, "no such file");
  if (!std::filesystem::is_regular_file(file, ec)) throw BattleInputError(file, "not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BattleInputError(file, "cannot be read");
  std::ostringstream text;
  // An empty file inserts nothing, which sets the failbit on text and not on in, so it is returned
  // as an empty string and left to the parser to judge.
  text << in.rdbuf();
  if (in.bad()) throw BattleInputError(file, "cannot be read");
  return std::move(text).str();
}

PreparedBattle PrepareBattle(const RunnerOptions& options, const std::filesystem::path& root,
                             const Packet::GameInitPacket* relaySetUp, const std::string& relayName) {
  try {
    return prepare(options, root, relaySetUp, relayName);
  } catch (const ReplayFileError& e) {
    throw BattleInputError(e.what());
  } catch (const RoomFileError& e) {
    throw BattleInputError(e.what());
  }
}

}  // namespace HotFix_Common
