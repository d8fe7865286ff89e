// End to end on 127.0.0.1: the relay server and several battle runners, each
// its own process, play one scripted battle. Every client must end with the
// same state digest, and so must a replay of the relay's frame log.
//
// The runners run at ten times real time (--speed), the relay makes a frame
// every 7 ms to match, so a 20 s battle takes about 2 s; every process is
// started by the test and killed when it outlives its bound.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <map>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/replay/ReplayFile.h"
#include "net/wire/Json.h"
#include "net/wire/NetPacket.pb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kGameId = 9;
// 300 frames: 20 s of battle, past the 46 frames that only record positions.
constexpr int kFrames = 300;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::trunc | std::ios::binary);
  out << text;
}

// A child process with its output in files.
class Child {
 public:
  Child(std::vector<std::string> argv, const fs::path& out) : m_out(out) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) m_pid = -1;
  }
  ~Child() {
    if (m_pid > 0 && !m_status) {
      ::kill(m_pid, SIGKILL);
      int status = 0;
      ::waitpid(m_pid, &status, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return m_pid > 0; }

  // The exit status, or none when it had to be killed after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    if (m_status) return m_status;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      int status = 0;
      const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
      if (r == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
      }
      std::this_thread::sleep_for(5ms);
    }
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_status = -1;
    return std::nullopt;
  }
  void Terminate() {
    if (m_pid > 0 && !m_status) ::kill(m_pid, SIGTERM);
  }
  std::string Output() const { return ReadFile(m_out); }

 private:
  pid_t m_pid = -1;
  fs::path m_out;
  std::optional<int> m_status;
};

// The "digest <frame> <hex>" line a runner printed last.
std::string DigestOf(const std::string& output) {
  static const std::regex line(R"(digest (\d+) ([0-9a-f]+))");
  std::string last;
  for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) last = (*it)[0];
  return last;
}

int ReconnectsOf(const std::string& output) {
  static const std::regex line(R"(relay: reconnects (\d+))");
  std::smatch m;
  return std::regex_search(output, m, line) ? std::stoi(m[1]) : -1;
}

// 20% loss, duplication and reordering on every link, both ways, and some
// delay.
const std::vector<std::string> kFaults = {"--loss", "0.2", "--duplicate", "0.2", "--reorder", "0.2",
                                          "--delay", "0.1", "--delay-ms", "20", "--seed", "3"};

struct BattleCase {
  const char* name;
  int clients;
  std::vector<std::string> relayOptions;
  bool expectReconnect = false;
  // The clients' rendered time against real time.
  const char* speed = "10";
};

// The case by name in test listings, not as bytes.
void PrintTo(const BattleCase& c, std::ostream* os) { *os << c.name; }

class RelayBattle : public ::testing::TestWithParam<BattleCase> {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("ostrelle-relay-battle-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(m_dir);
  }

  // The bundled three-against-three set-up with the first `people` seats
  // played by persons, in the three-against-three room with treasure (whose
  // players act while their hero is down, so every scripted operation is
  // sent, and which holds six seats).
  fs::path WriteSetUp(int people, std::vector<int>& ids) {
    auto setUp = Packet::FromJson<Packet::GameInitPacket>(
        ReadFile(fs::path(OSTRELLE_DATA_DIR) / "res" / "battles" / "3v3.json"));
    EXPECT_TRUE(setUp.ok());
    Packet::GameInitPacket p = setUp.value();
    p.set_gametype(Packet::ROOM_3V3_TREASURE);
    for (int i = 0; i < p.players_size(); ++i) {
      auto* seat = p.mutable_players(i);
      if (i < people) {
        seat->set_aiopen(0);
        ids.push_back(seat->playerid());
      }
    }
    const fs::path file = m_dir / "setup.json";
    WriteFile(file, Packet::ToJson(p));
    return file;
  }

  // Each person moves, places a card, draws and changes cards; the
  // joystick values are integers the operation carries as they are.
  fs::path WriteScript(const std::vector<int>& ids) {
    std::ostringstream s;
    s << "[";
    bool first = true;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const int id = ids[i];
      const int k = static_cast<int>(i);
      auto entry = [&](int frame, const std::string& op) {
        s << (first ? "" : ",") << "{\"frame\":" << frame << ",\"ops\":[{\"playerId\":" << id << "," << op << "}]}";
        first = false;
      };
      entry(50 + k, "\"x\":53,\"y\":-" + std::to_string(20 + k));
      entry(70 + k, "\"cardId\":101,\"slotId\":1,\"placeCardX\":\"" + std::to_string(4096 * (k - 2)) +
                        "\",\"placeCardY\":\"-8192\"");
      entry(90 + k, "\"changeCard\":2");
      entry(110 + k, "\"x\":-100,\"y\":0");
      entry(150 + k, "\"changeCard\":1");
    }
    s << "]";
    const fs::path file = m_dir / "script.json";
    WriteFile(file, s.str());
    return file;
  }

  fs::path m_dir;
};

TEST_P(RelayBattle, EveryClientAndTheReplayOfTheRelaysLogEndAlike) {
  const BattleCase& c = GetParam();
  std::vector<int> ids;
  const fs::path setUp = WriteSetUp(c.clients, ids);
  const fs::path script = WriteScript(ids);
  const fs::path portFile = m_dir / "port";
  const fs::path log = m_dir / "relay.rpl";
  const fs::path config = fs::path(OSTRELLE_DATA_DIR) / "config" / "server.json";

  std::vector<std::string> relayArgs = {OSTRELLE_RELAY_EXE,  "--set-up", setUp.string(), "--game-id",
                                        std::to_string(kGameId), "--frames", std::to_string(kFrames),
                                        "--frame-ms",         "7",        "--record",     log.string(),
                                        "--port-file",        portFile.string(), "--config", config.string(),
                                        "--max-seconds",      "90"};
  relayArgs.insert(relayArgs.end(), c.relayOptions.begin(), c.relayOptions.end());
  Child relay(relayArgs, m_dir / "relay.out");
  ASSERT_TRUE(relay.Started());
  const auto deadline = Clock::now() + 10s;
  while (!fs::exists(portFile) && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(fs::exists(portFile)) << relay.Output();
  const std::string port = std::to_string(std::stoi(ReadFile(portFile)));

  std::vector<std::unique_ptr<Child>> clients;
  for (int id : ids)
    clients.push_back(std::make_unique<Child>(
        std::vector<std::string>{OSTRELLE_BATTLE_EXE, "--relay", "127.0.0.1:" + port, "--game-id",
                                 std::to_string(kGameId), "--player-id", std::to_string(id), "--frames",
                                 std::to_string(kFrames), "--speed", c.speed, "--digest", "--script", script.string(),
                                 "--config", config.string()},
        m_dir / ("client-" + std::to_string(id) + ".out")));

  std::vector<std::string> digests;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    const auto status = clients[i]->Wait(60s);
    const std::string out = clients[i]->Output();
    ASSERT_EQ(status, std::optional<int>(0)) << "client " << ids[i] << ":\n" << out;
    digests.push_back(DigestOf(out));
    ASSERT_FALSE(digests.back().empty()) << out;
    EXPECT_EQ(digests.back().rfind("digest " + std::to_string(kFrames) + " ", 0), 0u) << out;
    if (c.expectReconnect) {
      EXPECT_GE(ReconnectsOf(out), 1) << out;
    }
  }
  for (std::size_t i = 1; i < digests.size(); ++i) EXPECT_EQ(digests[i], digests[0]) << "client " << ids[i];

  relay.Terminate();
  ASSERT_EQ(relay.Wait(10s), std::optional<int>(0)) << relay.Output();
  ASSERT_TRUE(fs::exists(log)) << relay.Output();
  if (c.relayOptions == kFaults) {
    EXPECT_THAT(relay.Output(), ::testing::Not(::testing::HasSubstr(" lost 0,"))) << relay.Output();
    EXPECT_THAT(relay.Output(), ::testing::Not(::testing::HasSubstr("duplicated 0,"))) << relay.Output();
    EXPECT_THAT(relay.Output(), ::testing::Not(::testing::HasSubstr("reordered 0,"))) << relay.Output();
  }

  // Every scripted operation of every person went up and was relayed once,
  // in its sender's order.
  const auto frames = HotFix_Common::ReadReplayFile(log).packet;
  ASSERT_EQ(frames.frames_size(), kFrames + 1);
  std::map<int, std::vector<int>> opsOf;
  for (const auto& f : frames.frames())
    for (const auto& op : f.ops()) opsOf[op.playerid()].push_back(op.packetid());
  for (int id : ids) EXPECT_EQ(opsOf[id], (std::vector<int>{1, 2, 3, 4, 5})) << "player " << id;

  Child replay({OSTRELLE_BATTLE_EXE, "--replay", log.string(), "--fast", "--digest"}, m_dir / "replay.out");
  ASSERT_EQ(replay.Wait(60s), std::optional<int>(0)) << replay.Output();
  EXPECT_EQ(DigestOf(replay.Output()), digests[0]) << replay.Output();
}


// The battle's end in the middle of a backlog: the relay goes silent just
// before the end, then hands the client everything it made meanwhile. The
// client catches up, and must stop where its battle ends, as the replay of
// the relay's log does; it used to run on through the backlog past the end.
class RelayEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("ostrelle-relay-end-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(m_dir);
  }
  fs::path m_dir;
};

TEST_F(RelayEnd, AClientCatchingUpStopsAtTheEndOfTheBattle) {
  // The bundled 3v3 room: the first seat an idle person, the rest computers.
  auto bundled = Packet::FromJson<Packet::GameInitPacket>(
      ReadFile(fs::path(OSTRELLE_DATA_DIR) / "res" / "battles" / "rooms" / "3v3.json"));
  ASSERT_TRUE(bundled.ok());
  Packet::GameInitPacket p = bundled.value();
  for (int i = 1; i < p.players_size(); ++i) {
    auto* seat = p.mutable_players(i);
    seat->set_aiopen(1);
    seat->set_aitime(2);
    seat->set_aitype(1);
    seat->set_aienergyremain("0 2 4");
    seat->set_aireload(1);
  }
  const fs::path setUp = m_dir / "setup.json";
  WriteFile(setUp, Packet::ToJson(p));
  const std::string data = fs::path(OSTRELLE_DATA_DIR).string();
  const std::string mapInfo = (fs::path(OSTRELLE_DATA_DIR) / "res" / "battles" / "rooms" / "3v3.map.json").string();
  const auto endOf = [](const std::string& out) {
    std::smatch m;
    static const std::regex line(R"(battle ended at frame (\d+))");
    return std::regex_search(out, m, line) ? std::stoi(m[1]) : -1;
  };

  Child local({OSTRELLE_BATTLE_EXE, "--resources", data, "--map-info", mapInfo, "--digest", setUp.string()},
              m_dir / "local.out");
  ASSERT_EQ(local.Wait(60s), std::optional<int>(0)) << local.Output();
  const int end = endOf(local.Output());
  ASSERT_GT(end, 100) << local.Output();

  const fs::path portFile = m_dir / "port";
  const fs::path log = m_dir / "relay.rpl";
  Child relay({OSTRELLE_RELAY_EXE, "--set-up", setUp.string(), "--port-file", portFile.string(), "--frames",
               std::to_string(end + 100), "--frame-ms", "5", "--record", log.string(), "--silence-at",
               std::to_string(end - 12), "--silence-ms", "250", "--max-seconds", "90"},
              m_dir / "relay.out");
  ASSERT_TRUE(relay.Started());
  const auto deadline = Clock::now() + 10s;
  while (!fs::exists(portFile) && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(fs::exists(portFile)) << relay.Output();
  Child client({OSTRELLE_BATTLE_EXE, "--resources", data, "--map-info", mapInfo, "--relay",
                "127.0.0.1:" + std::to_string(std::stoi(ReadFile(portFile))), "--game-id", "1", "--player-id",
                std::to_string(p.players(0).playerid()), "--frames", std::to_string(end + 100), "--digest", "1",
                "--speed", "13"},
               m_dir / "client.out");
  ASSERT_EQ(client.Wait(60s), std::optional<int>(0)) << client.Output();
  relay.Terminate();
  ASSERT_EQ(relay.Wait(10s), std::optional<int>(0)) << relay.Output();

  Child replay({OSTRELLE_BATTLE_EXE, "--resources", data, "--map-info", mapInfo, "--replay", log.string(),
                "--digest", "1"},
               m_dir / "replay.out");
  ASSERT_EQ(replay.Wait(60s), std::optional<int>(0)) << replay.Output();
  EXPECT_EQ(endOf(client.Output()), end) << client.Output();
  EXPECT_EQ(endOf(replay.Output()), end);
  // Every frame's digest, through the 45 frames after the end.
  const auto digests = [](const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("digest ", 0) == 0) lines.push_back(l);
    return lines;
  };
  EXPECT_EQ(digests(client.Output()), digests(replay.Output()));
  EXPECT_EQ(digests(client.Output()).size(), static_cast<std::size_t>(end + 45));
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, RelayBattle,
    ::testing::Values(BattleCase{"TwoClients", 2, {}}, BattleCase{"SixClients", 6, {}},
                      BattleCase{"ThreeClientsOnFaultyLinks", 3, kFaults},
                      // 1 s of silence is up to 30 s for clients at 30 times
                      // real time (well past 5 s even on a slow machine):
                      // they time out, reconnect and the battle goes on.
                      BattleCase{"ASilentRelay", 2, {"--silence-at", "80", "--silence-ms", "1000"}, true, "30"},
                      // Set-up messages in the middle of the battle change
                      // no client's battle.
                      BattleCase{"StraySetUpMessages", 2, {"--stray-set-up-at", "80"}}),
    [](const ::testing::TestParamInfo<BattleCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Command lines that cannot work are refused with a reason, and a relay
// that never answers ends the runner with an error instead of a hang.
class RelayCommandLines : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("ostrelle-relay-cli-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::pair<std::optional<int>, std::string> Run(std::vector<std::string> argv) {
    Child child(std::move(argv), m_dir / "out");
    auto status = child.Wait(20s);
    return {status, child.Output()};
  }

  fs::path m_dir;
};

TEST_F(RelayCommandLines, BadOptionsAreRefused) {
  struct Case {
    std::vector<std::string> argv;
    const char* says;
  };
  const Case cases[] = {
      {{OSTRELLE_BATTLE_EXE, "--relay", "127.0.0.1", "--game-id", "1", "--player-id", "1"}, "HOST:PORT"},
      {{OSTRELLE_BATTLE_EXE, "--relay", "127.0.0.1:70000", "--game-id", "1", "--player-id", "1"}, "65535"},
      {{OSTRELLE_BATTLE_EXE, "--relay", "127.0.0.1:7000", "--game-id", "1"}, "--player-id"},
      {{OSTRELLE_BATTLE_EXE, "--relay", "127.0.0.1:7000", "--game-id", "1", "--player-id", "1", "--fast"}, "--speed"},
      {{OSTRELLE_BATTLE_EXE, "--game-id", "3"}, "go with --relay"},
      {{OSTRELLE_RELAY_EXE}, "--set-up is required"},
      {{OSTRELLE_RELAY_EXE, "--set-up", "x.json", "--loss", "1.5"}, "--loss"},
      {{OSTRELLE_RELAY_EXE, "--set-up", "x.json", "--silence-at", "5"}, "go together"},
  };
  for (const auto& c : cases) {
    const auto [status, out] = Run(c.argv);
    EXPECT_EQ(status, std::optional<int>(2)) << out;
    EXPECT_THAT(out, ::testing::HasSubstr(c.says));
  }
  const auto [status, out] = Run({OSTRELLE_RELAY_EXE, "--set-up", (m_dir / "missing.json").string()});
  EXPECT_EQ(status, std::optional<int>(1)) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("missing.json"));
}

TEST_F(RelayCommandLines, ARelayThatNeverAnswersEndsTheRunWithAnError) {
  // A port that was free a moment ago: nobody answers there.
  std::uint16_t port = 0;
  {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    ::close(s);
  }
  const auto [status, out] = Run({OSTRELLE_BATTLE_EXE, "--relay", "127.0.0.1:" + std::to_string(port), "--game-id",
                                  "1", "--player-id", "1001", "--join-timeout", "0.5"});
  EXPECT_EQ(status, std::optional<int>(1)) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("sent no set-up within 0.5 s"));
}

}  // namespace
