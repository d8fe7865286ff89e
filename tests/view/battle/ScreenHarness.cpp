/*
 * Runs the battle screen frame by frame without a real window and records what it sends out.
 * RoomLaunch and ReplayLaunch build the battle; Open wires the harness's stage, bus, assets and
 * recording shell into a screen, the loader's word starts the loading, and Frame or FramesUntil
 * then drive it. The shell, the transport and the progress watcher store what reaches them for a
 * test to compare. Close must come before the harness goes, since the screen's callbacks point
 * into it.
 */
#include "tests/view/battle/ScreenHarness.h"

#include <cstdlib>
#include <filesystem>

#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/replay/ReplayFile.h"
#include "battle/ports/SimpleLoader.h"

namespace battleview_test {
namespace {

// An empty OSTRELLE_DATA counts as unset; the fallback "data" is relative to the working
// directory.
std::filesystem::path DataRoot() {
  const char* data = std::getenv("OSTRELLE_DATA");
  return data && *data ? std::filesystem::path(data) : std::filesystem::path("data");
}

}  // namespace

// Matches at position 0 only: "scene" finds "scene+ SetupScene" too, "scene " just the plain
// loads.
std::vector<std::string> RecordingShell::Starting(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

bool RecordingTransport::SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode) {
  sent.emplace_back(opCode, message.SerializeAsString());
  return true;
}

int RecordingTransport::Count(Packet::OpCode opCode) const {
  int n = 0;
  for (const auto& s : sent) n += s.first == opCode;
  return n;
}

// A name other than CLOSE is taken as progress. A body of another type, or one without exactly one
// player, is stored as -1 rather than dropped.
void ProgressWatcher::HandleNotification(const view::Notification& n) {
  if (n.name == MediatorName() + ".CLOSE") {
    ++closed;
    return;
  }
  const auto* body = std::any_cast<Packet::PlayerInitProgressPacket>(&n.body);
  progress.push_back(body && body->players_size() == 1 ? body->players(0).progress() : -1);
}

HotFix_View::BattleLaunch RoomLaunch(const std::string& room, std::optional<int> catalog, bool scripted) {
  HotFix_Common::RunnerOptions options;
  options.room = room;
  options.catalog = catalog;
  options.scripted = scripted;
  HotFix_Common::PreparedBattle battle = HotFix_Common::PrepareBattle(options, DataRoot());
  return {std::move(battle.setUp), std::move(battle.session)};
}

// Plays the room headless first to make the recording. `options` is a copy because the map info is
// still taken from `played` afterwards.
HotFix_View::BattleLaunch ReplayLaunch(const std::string& room, std::optional<int> catalog, int frames) {
  HotFix_View::BattleLaunch played = RoomLaunch(room, catalog);
  HotFix_Common::BattleSession session;
  HotFix_Common::BattleSessionOptions options = played.options;
  options.record = true;
  session.SetUp(played.setUp, std::move(options));
  while (session.Frame() < frames) session.Step(1.0f / 60);
  HotFix_Common::ReplayData replay = *session.Recording();
  HotFix_View::BattleLaunch launch;
  launch.setUp = std::move(replay.packet);
  launch.options.replay = true;
  launch.options.serverConfig = std::move(replay.serverConfig);
  launch.options.mapInfo = played.options.mapInfo;
  return launch;
}

ScreenHarness::ScreenHarness()
    : assets(OSTRELLE_BUILD_DIR, textures), stage(platform, bus, assets, nullptr) {
  HotFix_Common::SimpleLoader::SetResourceRoot(DataRoot());
}

ScreenHarness::~ScreenHarness() { Close(); }

HotFix_View::BattleMediator& ScreenHarness::Open(HotFix_View::BattleLaunch launch,
                                                 std::shared_ptr<view::battle::BattleTransport> transport,
                                                 int loadFrames) {
  HotFix_View::BattleScreenContext context;
  context.scene = &stage.GetScene();
  context.assets = &assets;
  context.loads = &stage.Loads();
  context.bus = &bus;
  context.window = [this] { return platform.Size(); };
  context.shell = shell;
  context.transport = std::move(transport);
  context.launch = std::move(launch);
  context.setTargetFrameRate = [this](int rate) { targetFrameRate = rate; };
  context.loadFrames = loadFrames;
  m_host = HotFix_View::OpenBattleScreen(std::move(context));
  if (!m_host) std::abort();
  return m_host->Mediator();
}

void ScreenHarness::Frame() {
  platform.Step();
  stage.Frame();
}

// `done` is asked before each frame and once after the last: limit 3 means at most 3 frames and 4
// questions.
bool ScreenHarness::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

bool ScreenHarness::PlayUntilPlaying() {
  LoaderReady();
  return FramesUntil([&] { return Mediator().State() == HotFix_View::InitState::Playing; });
}

// With null only the end flag is set; a result list goes to the exchange before it.
void ScreenHarness::EndBattle(const std::vector<Packet::GameResultPacket::PlayerScorePacket>* scores) {
  if (scores) Mediator().Session().Exchange().GameToEnd(scores, 0);
  HotFix_Common::GameData::g_bBattleEnd = true;
}

// May be called twice, as the destructor calls it too; Mediator() must not be used afterwards.
void ScreenHarness::Close() {
  if (!m_host) return;
  m_host->Remove();
  m_host = nullptr;
}

}  // namespace battleview_test
