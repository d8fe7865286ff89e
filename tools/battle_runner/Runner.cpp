#include "tools/battle_runner/Runner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ai/AIStateTrace.h"
#include "battle/BattleSession.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "battle/exchange/FrameScript.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/Json.h"
#include "tools/battle_runner/RunnerRelay.h"
#include "tools/battle_runner/RunnerReport.h"
#include "tools/battle_runner/RunnerRooms.h"
#include "tools/battle_runner/RunnerSeats.h"
#include "tools/battle_runner/SystemWallClock.h"

namespace HotFix_Common {

std::atomic<bool> g_runnerStop{false};

namespace {

// A failure of one input, reported as "<file>: <problem>".
class InputError : public std::runtime_error {
 public:
  InputError(const std::filesystem::path& file, const std::string& problem)
      : std::runtime_error(file.string() + ": " + problem) {}
};

// The battle stops this many logic frames (3 s) after its end, as the battle
// screen waits before it shows the result.
constexpr int kFramesAfterEnd = 45;
// The room run when neither a set-up, a room, a replay nor a relay is named.
constexpr const char* kDefaultRoom = "3v3";
// Real battle time runs at 15 logic frames a second.
constexpr double kLogicFramesPerSecond = 15.0;

std::string readText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) throw InputError(file, "no such file");
  if (!std::filesystem::is_regular_file(file, ec)) throw InputError(file, "not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(file, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw InputError(file, "cannot be read");
  return std::move(text).str();
}

Packet::GameInitPacket readSetUp(const std::filesystem::path& file) {
  const std::string text = readText(file);
  auto packet = Packet::FromJson<Packet::GameInitPacket>(text);
  if (!packet) {
    const auto& e = packet.error();
    if (e.code == Packet::WireErrorCode::MalformedJson) throw InputError(file, "not JSON: " + e.message);
    throw InputError(file, "not a GameInitPacket: " + e.message);
  }
  return std::move(packet).value();
}

nlohmann::json readConfig(const std::filesystem::path& file) {
  try {
    return ConfigDataUtils::ParseTable(readText(file));
  } catch (const ConfigTextError& e) {
    throw InputError(file, e.IsJson() ? "the server configuration must be a JSON object" : e.what());
  }
}

std::string seconds(Fix64 t) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(3);
  s << static_cast<double>(t.m_rawValue) / 4096.0;
  return s.str();
}

// Logic frames needed for `s` seconds of logic time (each frame is raw 273).
int framesFor(double s) {
  const double frames = std::ceil(s * 4096.0 / 273.0);
  return frames > 2147483647.0 ? 2147483647 : static_cast<int>(frames);
}

// On a terminal only: the frame, the logic time and the units alive per
// side, at most five times a second.
class ProgressLine {
 public:
  ProgressLine(std::ostream& out, bool enabled) : m_out(out), m_enabled(enabled) {}

  void SetLimit(int limit) { m_limit = limit; }

  void Update(int frame, Fix64 logicTime) {
    if (!m_enabled) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_shown && now - m_last < std::chrono::milliseconds(200)) return;
    m_last = now;
    m_out << "\r\033[Kframe " << frame << "/" << m_limit << "  logic " << seconds(logicTime) << " s  alive "
          << SidesText(UnitsAlivePerSide()) << std::flush;
    m_shown = true;
  }
  // Before any other line is written.
  void Clear() {
    if (!m_shown) return;
    m_out << "\r\033[K" << std::flush;
    m_shown = false;
  }

 private:
  std::ostream& m_out;
  bool m_enabled;
  int m_limit = 0;
  bool m_shown = false;
  std::chrono::steady_clock::time_point m_last{};
};

}  // namespace

int RunBattle(const RunnerOptions& options, std::ostream& out, std::ostream& err, bool progressLine) {
  auto fail = [&](const std::string& message) {
    err << "ostrelle-battle: " << message << '\n';
    return 1;
  };
  LogTools::SetVerbose(options.verbose);

  if (options.resources) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*options.resources, ec))
      return fail(options.resources->string() + ": not a directory");
    SimpleLoader::SetResourceRoot(*options.resources);
  }
  const std::filesystem::path root = SimpleLoader::ResourceRoot();

  Packet::GameInitPacket setUp;
  std::filesystem::path setUpName;
  nlohmann::json config;
  std::filesystem::path configName;
  std::filesystem::path mapInfoName = "the map description";
  BattleSessionOptions sessionOptions;
  std::optional<int> recordedFrames;
  std::unique_ptr<RelayLink> relay;
  std::optional<BundledRoom> room;
  try {
    if (options.relayHost) {
      relay = std::make_unique<RelayLink>(options);
      setUp = relay->SetUpPacket();
      setUpName = "the set-up of the relay at " + *options.relayHost + ":" + std::to_string(options.relayPort);
    } else if (options.replay) {
      ReplayData replay = ReadReplayFile(*options.replay);
      setUp = std::move(replay.packet);
      setUpName = *options.replay;
      recordedFrames = setUp.frames_size() > 0 ? setUp.frames_size() - 1 : 0;
      config = std::move(replay.serverConfig);
      configName = *options.replay;
      sessionOptions.replay = true;
    } else if (options.room || !options.setUpFile) {
      room = FindBundledRoom(options.room.value_or(kDefaultRoom), options.catalog, root);
      setUpName = room->setUp;
      setUp = readSetUp(setUpName);
    } else {
      setUpName = *options.setUpFile;
      setUp = readSetUp(setUpName);
    }
    if (!options.replay && !relay) {
      SeatChanges changes;
      // A bundled room is a computer battle unless its script is asked for.
      changes.computers = options.computers || (room && !options.scripted);
      changes.seats = options.seats;
      changes.seed = options.seed;
      try {
        ApplySeatChanges(setUp, changes);
      } catch (const SeatCountError& e) {
        throw InputError(setUpName, e.what());
      }
    }
    if (options.config || !options.replay) {
      configName = options.config ? *options.config : root / "config" / "server.json";
      config = readConfig(configName);
    }
    // A bundled room brings its map description, and its script for its
    // person seats.
    const std::optional<std::filesystem::path> script =
        options.script ? options.script : room && options.scripted ? room->script : std::nullopt;
    if (script) {
      try {
        sessionOptions.script = FrameScript::FromJson(readText(*script));
      } catch (const FrameScriptError& e) {
        throw InputError(*script, e.what());
      }
    }
    if (const auto mapInfo = options.mapInfo ? options.mapInfo : room ? room->mapInfo : std::nullopt) {
      sessionOptions.mapInfo = ReadMapInfoFile(*mapInfo);
      mapInfoName = *mapInfo;
    }
    if (relay) relay->Configure(sessionOptions, std::move(sessionOptions.script));
  } catch (const InputError& e) {
    return fail(e.what());
  } catch (const ReplayFileError& e) {
    return fail(e.what());
  } catch (const RelayJoinError& e) {
    return fail(e.what());
  } catch (const RoomFileError& e) {
    return fail(e.what());
  }

  // Read in place: the description holds a whole set-up, not worth a copy.
  const MapInfo plainMap;
  const std::optional<std::string> modeNote =
      MapModeNote(setUp.gametype(), sessionOptions.mapInfo ? *sessionOptions.mapInfo : plainMap);
  sessionOptions.serverConfig = config;
  sessionOptions.record = options.record.has_value();
  // Headless services, except that the result record carries the real time.
  if (!sessionOptions.services) sessionOptions.services = BattleServices::Headless();
  sessionOptions.services->clock = std::make_shared<SystemWallClock>();
  // The computer heroes' state changes go to err, so that out (digests,
  // result) stays the same with or without them; a shown progress line is
  // cleared first. Installed before the set-up, whose start makes states.
  ProgressLine progress(out, progressLine);
  std::optional<AIStateTrace::Scope> stateTrace;
  if (options.traceStates)
    stateTrace.emplace([&err, &progress](const AIStateChange& change) {
      progress.Clear();
      err << change.Text() << '\n';
    });
  BattleSession session;
  try {
    session.SetUp(setUp, std::move(sessionOptions));
  } catch (const GameConfigError& e) {
    return fail(configName.string() + ": " + e.what());
  } catch (const MapInfoError& e) {
    return fail(mapInfoName.string() + ": " + e.what());
  } catch (const BattleDataError& e) {
    return fail(e.what());  // names the table
  } catch (const BattleSetupError& e) {
    return fail(setUpName.string() + ": " + e.what());
  }
  if (modeNote) out << *modeNote << '\n';
  if (relay) {
    try {
      relay->AwaitStart();
    } catch (const RelayJoinError& e) {
      return fail(e.what());
    }
  }

  int limit = 0;
  // Without a limit a played battle runs until it ends; a battle that
  // reaches kMaxBattleFrames without an end is a failed run.
  bool untilEnd = false;
  if (options.frames) {
    limit = *options.frames;
  } else if (options.seconds) {
    limit = framesFor(*options.seconds);
  } else if (recordedFrames) {
    limit = *recordedFrames;
  } else {
    limit = kMaxBattleFrames;
    untilEnd = true;
  }

  // A set-up's recorded frames arrive all at once and are caught up in one
  // rendered frame: the limit and an interrupt stop the catch-up too.
  session.SetCatchUpHold([&] { return session.Frame() >= limit || g_runnerStop.load(); });
  progress.SetLimit(limit);
  int lastDigestFrame = -1;
  auto printDigest = [&] {
    progress.Clear();
    out << "digest " << session.Frame() << ' ' << DigestText(session.Digest()) << '\n';
    lastDigestFrame = session.Frame();
  };
  std::ofstream everyDump;
  if (options.dumpEveryFile) {
    everyDump.open(*options.dumpEveryFile, std::ios::trunc);
    if (!everyDump) return fail(options.dumpEveryFile->string() + ": cannot be written");
  }
  const bool digestEvery = options.digest && options.digestEvery > 0;
  if (digestEvery || options.dumpEveryFile)
    session.SetFrameCallback([&] {
      if (digestEvery && session.Frame() % options.digestEvery == 0) printDigest();
      if (options.dumpEveryFile && session.Frame() % options.dumpEvery == 0) session.DumpState(everyDump);
    });

  const float renderSeconds = static_cast<float>(1.0 / options.rate);
  const auto renderPeriod = relay ? relay->RealPeriod(options.rate) : std::chrono::duration<double>(1.0 / options.rate);
  const bool paced = options.realTime || relay;
  const auto started = std::chrono::steady_clock::now();
  auto deadline = started;
  long long renderedFrames = 0;
  int endedAt = -1;
  while (session.Frame() < limit && !g_runnerStop.load()) {
    if (relay) {
      relay->Advance(renderSeconds);
      if (relay->Stalled(session.Frame()))
        return fail("no frame from the relay at " + *options.relayHost + ":" + std::to_string(options.relayPort) +
                    " for " + std::to_string(static_cast<int>(RelayLink::kStallSeconds)) + " s");
    }
    session.Step(renderSeconds);
    ++renderedFrames;
    if (session.BattleEnded() && endedAt < 0) endedAt = session.Frame();
    if (endedAt >= 0 && session.Frame() - endedAt >= kFramesAfterEnd) break;
    progress.Update(session.Frame(), session.LogicTime());
    if (paced) {
      deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(renderPeriod);
      std::this_thread::sleep_until(deadline);
    }
  }
  const double simulationSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  progress.Clear();
  if (options.digest && lastDigestFrame != session.Frame()) printDigest();

  int status = 0;
  if (options.dumpEveryFile) {
    everyDump.close();
    if (!everyDump) status = fail(options.dumpEveryFile->string() + ": cannot be written");
  }
  if (options.dump) {
    std::ofstream dump(*options.dump, std::ios::trunc);
    session.DumpState(dump);
    dump.close();
    if (!dump) status = fail(options.dump->string() + ": cannot be written");
  }
  if (options.record) {
    try {
      WriteReplayFile(*options.record, *session.Recording());
    } catch (const ReplayFileError& e) {
      status = fail(e.what());
    }
  }

  out << "frames run: " << session.Frame() << ", logic time " << seconds(session.LogicTime()) << " s, "
      << renderedFrames << " rendered frames at " << options.rate << " Hz";
  if (g_runnerStop.load()) out << " (interrupted)";
  out << '\n';
  if (endedAt >= 0) out << "battle ended at frame " << endedAt << '\n';
  if (relay) {
    const UDPManagerStats s = relay->Exchange().Stats();
    out << "relay: reconnects " << s.reconnects << ", heartbeats " << s.heartbeatsSent << ", delay "
        << relay->Exchange().GetUDPDelay() << " ms\n";
  }
  if (options.verbose && session.Result()) {
    // The raw result record and the map's score of the battle, as the frame
    // exchange keeps them; the table below says the same for people.
    out << "result: " << Packet::ToJson(*session.Result()) << '\n';
    out << "score: " << session.Exchange().Score() << '\n';
  }
  WriteResultTable(out, session.Result());
  {
    // Battle time is the logic frames at 15 a second, as a person sees it.
    const double battleSeconds = session.Frame() / kLogicFramesPerSecond;
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    line << "simulation: " << simulationSeconds << " s for ";
    line.precision(1);
    line << battleSeconds << " s of battle time";
    if (simulationSeconds > 0) line << " (" << battleSeconds / simulationSeconds << "x real time)";
    out << line.str() << '\n';
  }
  if (options.record && status == 0)
    out << "recorded " << session.RecordedFrames() << " frames to " << options.record->string() << '\n';
  if (status != 0) return status;
  if (g_runnerStop.load()) return fail("interrupted at frame " + std::to_string(session.Frame()));
  if (untilEnd && endedAt < 0)
    return fail("the battle did not end within " + std::to_string(limit) + " logic frames");
  return 0;
}

}  // namespace HotFix_Common
