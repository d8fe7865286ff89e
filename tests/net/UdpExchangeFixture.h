/*
 * Runs a UDPManager over a real loopback socket while the services, player, clock and network
 * state around it stay in the test's hands. Connect builds the manager and hands it the fake
 * player; ToClient sends from the server peer to its socket, Delivered waits until the socket has
 * taken datagrams in, and NextHeartbeat reads what the manager sent up. ToClient and Delivered
 * dereference m_exchange, so Connect has to come first. GameData, the installed services and the
 * log sink are global, so SetUp and TearDown reset them around each test.
 */
#pragma once
// What the frame exchange's tests share: recording services, a local player
// standing in for the battle's, and a manager connected to a hand-driven
// server on 127.0.0.1 with a clock the test moves.

#include <any>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "UdpTestPeer.h"
#include "battle/GameData.h"
#include "battle/exchange/LocalPlayerLink.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "net/NetClock.h"
#include "net/UDPManager.h"

namespace udptest {

struct Notice {
  std::string name;
  std::any body;
  // The sending thread, so a test can prove that screens are notified on the main thread only.
  std::thread::id thread;
};

class RecordingNotifications final : public HotFix_Common::Notifications {
 public:
  void SendNotification(const std::string& name, const std::any& body) override {
    std::lock_guard g(m_lock);
    m_notices.push_back({name, body, std::this_thread::get_id()});
  }
  // True just for names a test registered, which lets it choose the loading screens that exist.
  bool HasMediator(const std::string& name) const override {
    std::lock_guard g(m_lock);
    for (const auto& m : m_mediators)
      if (m == name) return true;
    return false;
  }
  void Register(std::string mediator) {
    std::lock_guard g(m_lock);
    m_mediators.push_back(std::move(mediator));
  }
  std::vector<Notice> Notices() const {
    std::lock_guard g(m_lock);
    return m_notices;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Goes through Notices, which takes the lock; locking here as well would deadlock on the plain
    // mutex.
    for (const auto& n : Notices()) names.push_back(n.name);
    return names;
  }

 private:
  mutable std::mutex m_lock;
  std::vector<Notice> m_notices;
  std::vector<std::string> m_mediators;
};

class CountingNetErrorView final : public HotFix_Common::NetErrorViewRequest {
 public:
  void Show() override {
    ++shows;
    // Counted first, then passed on, so the base class still does its own part.
    NetErrorViewRequest::Show();
  }
  void Hide() override {
    ++hides;
    NetErrorViewRequest::Hide();
  }
  std::atomic<int> shows{0};
  std::atomic<int> hides{0};
};

class RecordingScriptHost final : public HotFix_Common::ScriptHost {
 public:
  bool HasMethod(const std::string& type, const std::string& method, int count) const override {
    // Only the five-argument Save exists here; InvokeStatic ignores the names and keeps the
    // arguments alone, without a lock.
    return type == "HotFix_Common.BattleResultUpload" && method == "Save" && count == 5;
  }
  void InvokeStatic(const std::string&, const std::string&, const std::vector<HotFix_Common::ScriptArg>& args) override {
    calls.push_back(args);
  }
  std::vector<std::vector<HotFix_Common::ScriptArg>> calls;
};

class FakeLocalPlayer final : public HotFix_Common::LocalPlayerLink {
 public:
  bool HasLivingHero() const override { return livingHero; }
  std::int64_t GetStatus() const override { return status; }
  HotFix_Common::JoystickVector JoystickPosition() const override { return stick; }
  std::string GetData() const override { return data; }

  // Public so that a test can change them between ticks; the manager is given a pointer to this
  // object.
  bool livingHero = true;
  std::int64_t status = 5;
  HotFix_Common::JoystickVector stick{};
  std::string data = "{\"v\":1}";
};

constexpr std::int32_t kGameId = 77;
constexpr int kPlayerId = 1001;

class UdpExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HotFix_Common::GameData::ResetForBattle();
    // Starts from the headless set and replaces only the services that record.
    HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Headless();
    services.notifications = m_notices;
    services.netErrorView = m_errorView;
    services.scriptHost = m_scripts;
    HotFix_Common::BattleServices::Install(std::move(services));
    HotFix_Common::LogTools::SetErrorSink([](std::string_view) {});
  }
  void TearDown() override {
    // The manager goes first: it was given a pointer to m_player and a callback capturing `this`,
    // and must not run while the globals are reset beneath it.
    m_exchange.reset();
    HotFix_Common::GameData::ResetForBattle();
    HotFix_Common::BattleServices::Install(HotFix_Common::BattleServices::Headless());
    HotFix_Common::LogTools::SetErrorSink({});
  }

  Packet::GameMatchedPacket Match(std::uint16_t port) const {
    Packet::GameMatchedPacket m;
    m.set_gameid(kGameId);
    m.set_ip("127.0.0.1");
    m.set_port(port);
    return m;
  }

  // A manager in live play against m_server, with the battle past its
  // first 45 frames so that operations are made.
  HotFix_Common::UDPManager& Connect() {
    HotFix_Common::UDPManagerSettings settings;
    settings.clock = m_clock;
    settings.host = "127.0.0.1";
    settings.networkReachable = [this] { return m_reachable.load(); };
    m_exchange = std::make_shared<HotFix_Common::UDPManager>(settings);
    m_exchange->SetGameMatchedPacket(Match(m_server.Port()));
    m_exchange->Init(kPlayerId, nullptr);
    // After Init, because Init drops the local player.
    m_exchange->SetLocalPlayer(&m_player);
    HotFix_Common::GameData::g_uGameLogicFrame = 100;
    return *m_exchange;
  }

  // Asks for the port each time, so it follows the manager to a new socket after a reconnect.
  void ToClient(const Packet::NetPacket& packet) { m_server.SendPacketTo(m_exchange->LocalPort(), packet); }
  void ToClient(const Packet::GamePacket& frames) { ToClient(Packet::WrapUnchecked(Packet::GAME, frames)); }

  // Waits until the client's socket has handed `n` datagrams on in all.
  bool Delivered(std::uint64_t n) {
    // `n` is a running total, not the number since the last call.
    return WaitFor([&] { return m_exchange->Stats().socket.received >= n; });
  }

  // The next heartbeat the server gets.
  std::optional<Packet::GamePacketToServer> NextHeartbeat(std::size_t* datagramSize = nullptr) {
    // Looks at 50 datagrams at most, skipping those that are not readable GAME packets; a receive
    // that yields nothing ends the search at once.
    for (int i = 0; i < 50; ++i) {
      auto d = m_server.Receive();
      if (!d) return std::nullopt;
      auto decoded = Packet::DecodeDatagramToServer(Packet::ByteView(d->bytes.data(), d->bytes.size()));
      if (!decoded || decoded.value().packet.opCode != Packet::GAME) continue;
      // The whole datagram, id bytes included.
      if (datagramSize) *datagramSize = d->bytes.size();
      return std::get<Packet::GamePacketToServer>(decoded.value().packet.payload);
    }
    return std::nullopt;
  }

  std::shared_ptr<RecordingNotifications> m_notices = std::make_shared<RecordingNotifications>();
  std::shared_ptr<CountingNetErrorView> m_errorView = std::make_shared<CountingNetErrorView>();
  std::shared_ptr<RecordingScriptHost> m_scripts = std::make_shared<RecordingScriptHost>();
  std::shared_ptr<HotFix_Common::ManualNetClock> m_clock = std::make_shared<HotFix_Common::ManualNetClock>();
  std::atomic<bool> m_reachable{true};
  FakeLocalPlayer m_player;
  UdpTestPeer m_server;
  std::shared_ptr<HotFix_Common::UDPManager> m_exchange;
};

}  // namespace udptest
