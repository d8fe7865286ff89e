#include "tools/battle_runner/Runner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "ai/AIStateTrace.h"
#include "battle/BattleSession.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "maps/navhelp/MapNavHelp.h"
#include "maps/navhelp/NavHelpAutoplay.h"
#include "maps/navhelp/NavHelpBuilder.h"
#include "maps/navhelp/NavHelpScreens.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/Json.h"
#include "tools/battle_runner/RunnerInputs.h"
#include "tools/battle_runner/RunnerRelay.h"
#include "tools/battle_runner/RunnerReport.h"
#include "tools/battle_runner/SystemWallClock.h"

namespace HotFix_Common {

std::atomic<bool> g_runnerStop{false};

namespace {

// The battle stops this many logic frames (3 s) after its end, as the battle
// screen waits before it shows the result.
constexpr int kFramesAfterEnd = 45;
// Real battle time runs at 15 logic frames a second.
constexpr double kLogicFramesPerSecond = 15.0;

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

  PreparedBattle battle;
  std::unique_ptr<RelayLink> relay;
  try {
    if (options.relayHost) {
      relay = std::make_unique<RelayLink>(options);
      const Packet::GameInitPacket relaySetUp = relay->SetUpPacket();
      battle = PrepareBattle(options, root, &relaySetUp,
                             "the set-up of the relay at " + *options.relayHost + ":" + std::to_string(options.relayPort));
      relay->Configure(battle.session, std::move(battle.session.script));
    } else {
      battle = PrepareBattle(options, root);
    }
  } catch (const BattleInputError& e) {
    return fail(e.what());
  } catch (const RelayJoinError& e) {
    return fail(e.what());
  }
  const Packet::GameInitPacket& setUp = battle.setUp;
  const std::filesystem::path& setUpName = battle.setUpName;
  const std::filesystem::path& configName = battle.configName;
  const std::filesystem::path& mapInfoName = battle.mapInfoName;
  const bool guided = battle.guided && !relay;
  const std::optional<int> recordedFrames = battle.recordedFrames;
  BattleSessionOptions& sessionOptions = battle.session;
  // Headless services, except that the result record carries the real time.
  if (!sessionOptions.services) sessionOptions.services = BattleServices::Headless();
  sessionOptions.services->clock = std::make_shared<SystemWallClock>();
  // The guided battle's prompts are dismissed at once; each is printed.
  int tutorialStep = -1;
  if (battle.guided) {
    auto screens = std::make_shared<HeadlessNavHelpScreens>();
    screens->seen = [&out](const NavHelpBuilder& prompt) { out << "prompt: " << prompt.ShownText() << '\n'; };
    sessionOptions.services->navHelpScreens = screens;
  }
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
  // The guided battle: the autoplay works the person's controls, and the
  // tutorial's end (its win canvas, the battle paused for good) ends the run.
  NavHelpAutoplay autoplay;
  const auto* tutorial = guided ? dynamic_cast<const MapNavHelp*>(GameData::g_map) : nullptr;
  while (session.Frame() < limit && !g_runnerStop.load()) {
    if (tutorial) autoplay.Update();
    if (relay) {
      relay->Advance(renderSeconds);
      if (relay->Stalled(session.Frame()))
        return fail("no frame from the relay at " + *options.relayHost + ":" + std::to_string(options.relayPort) +
                    " for " + std::to_string(static_cast<int>(RelayLink::kStallSeconds)) + " s");
    }
    session.Step(renderSeconds);
    ++renderedFrames;
    if (tutorial && tutorial->Step() != tutorialStep) {
      tutorialStep = tutorial->Step();
      progress.Clear();
      out << "tutorial step " << tutorialStep << " at frame " << session.Frame() << '\n';
    }
    if (session.BattleEnded() && endedAt < 0) endedAt = session.Frame();
    if (tutorial && tutorial->Finished()) {
      endedAt = session.Frame();
      break;
    }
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
  if (tutorial && tutorial->Finished())
    out << "tutorial finished at step " << tutorial->Step() << ": the win canvas is up\n";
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
