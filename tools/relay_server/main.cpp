// ostrelle-relay: a relay server for battles on 127.0.0.1 (tests and
// development).

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/BattleSetUpCheck.h"
#include "battle/BattleSetupError.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/SimpleLoader.h"
#include "net/wire/Json.h"
#include "tools/relay_server/RelayOptions.h"
#include "tools/relay_server/RelayServer.h"

namespace {

// Set by the signal handler and polled by main. The handler does no more than this, because few
// operations are allowed inside one, and stopping the relay needs locks and file output.
std::atomic<bool> g_stop{false};

extern "C" void onSignal(int) { g_stop.store(true); }

struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws InputError for a path that is missing or not a regular file. An empty file gives an empty
// string: inserting no characters sets the fail bit on text, while the check below looks at in.
std::string readText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw InputError(file.string() + ": no such file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw InputError(file.string() + ": cannot be read");
  return std::move(text).str();
}

void writePortFile(const std::filesystem::path& file, std::uint16_t port) {
  // Written whole under another name first, so a reader never sees half.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The block closes the stream, and so flushes it, before the rename; the rename replaces a
    // port file left by an earlier run.
    std::ofstream out(partial, std::ios::trunc);
    out << port << '\n';
    if (!out) throw InputError(partial.string() + ": cannot be written");
  }
  std::filesystem::rename(partial, file);
}

}  // namespace

// The input files are read and checked before the relay is built and binds its port. Exit code 2
// means a bad command line, 1 a failure that reached the outer handler, and 0 help or a normal
// stop.
int main(int argc, char** argv) {
  using namespace HotFix_Common;
  RelayCommandLine cl;
  try {
    cl = ParseRelayCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const RelayUsageError& e) {
    std::cerr << "ostrelle-relay: " << e.what() << "\n(ostrelle-relay --help lists the options)\n";
    return 2;
  }
  if (cl.help) {
    std::cout << RelayUsage();
    return 0;
  }
  try {
    RelayServerOptions options;
    auto setUp = Packet::FromJson<Packet::GameInitPacket>(readText(cl.setUpFile));
    if (!setUp) throw InputError(cl.setUpFile.string() + ": not a GameInitPacket: " + setUp.error().message);
    // The clients would refuse it; the relay says so first.
    try {
      CheckSetUp(setUp.value());
    } catch (const BattleSetupError& e) {
      throw InputError(cl.setUpFile.string() + ": " + e.what());
    }
    options.game.setUp = std::move(setUp).value();
    options.game.gameId = cl.gameId;
    options.game.expectedPlayers = cl.players;
    options.game.frameLimit = cl.frames;
    options.game.maxFramesPerPacket = cl.maxFramesPerPacket;
    options.port = cl.port;
    options.frameMs = cl.frameMs;
    options.faults = cl.faults;
    options.record = cl.record;
    options.silenceAtFrame = cl.silenceAtFrame;
    options.silenceMs = cl.silenceMs;
    options.straySetUpAtFrame = cl.straySetUpAtFrame;
    const std::filesystem::path configFile =
        cl.config ? *cl.config : SimpleLoader::ResourceRoot() / "config" / "server.json";
    std::error_code ec;
    // A file named on the command line must exist, so it goes straight to readText, which throws
    // if it is missing. The default file may be absent; the configuration then stays an empty
    // object.
    if (cl.config || std::filesystem::is_regular_file(configFile, ec)) {
      try {
        options.serverConfig = ConfigDataUtils::ParseTable(readText(configFile));
      } catch (const ConfigTextError& e) {
        throw InputError(configFile.string() + ": " +
                         (e.IsJson() ? "the server configuration must be a JSON object" : e.what()));
      }
    }

    // options is moved from here, so the lines below read cl instead.
    RelayServer relay(std::move(options));
    relay.Start();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // std::endl flushes, so a parent process reading this through a pipe sees the port at once.
    std::cout << "ostrelle-relay: listening on 127.0.0.1:" << relay.Port() << ", game " << cl.gameId << std::endl;
    // Written only once Start has bound, when a requested port 0 has been replaced by the real
    // one.
    if (cl.portFile) writePortFile(*cl.portFile, relay.Port());

    const auto start = std::chrono::steady_clock::now();
    while (!g_stop.load()) {
      // The pause keeps the loop from spinning; a signal is noticed within about 20 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (cl.maxSeconds > 0 &&
          std::chrono::steady_clock::now() - start > std::chrono::duration<double>(cl.maxSeconds))
        break;
    }
    // Stopping first lets the snapshot count everything up to the stop.
    relay.Stop();

    const RelaySnapshot s = relay.Snapshot();
    // Refused adds the game's dropped count to the undecodable datagrams: 2 and 3 print as 5.
    std::cout << "frames made: " << s.frames << ", clients: " << s.clients.size() << ", datagrams in "
              << s.server.received << " out " << s.server.sent << ", lost " << s.server.lost << ", duplicated "
              << s.server.duplicated << ", reordered " << s.server.reordered << ", delayed " << s.server.delayed
              << ", silenced " << s.server.silenced << ", refused " << s.game.dropped + s.server.undecodable
              << ", reconnects " << s.game.rekeys << '\n';
    if (cl.verbose)
      for (const auto& [id, c] : s.clients)
        std::cout << "player " << id << ": applied " << c.currentFrame << ", operations " << c.ackPacketId
                  << (c.confirmedEnd ? ", end confirmed" : "") << '\n';
    if (cl.record && s.recorded) std::cout << "recorded " << s.frames << " frames to " << cl.record->string() << '\n';
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ostrelle-relay: " << e.what() << '\n';
    return 1;
  }
}
