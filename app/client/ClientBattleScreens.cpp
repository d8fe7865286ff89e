#include "app/client/ClientBattleScreens.h"

#include <sstream>
#include <stdexcept>

#include "app/battle/ScriptNavHelpScreens.h"
#include "app/loader/SimpleLoader.h"
#include "app/services/MatchMap.h"
#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "battle/replay/ReplayFile.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/LogTools.h"
#include "maps/navhelp/MapNavHelp.h"
#include "net/UDPManager.h"
#include "tools/battle_runner/RunnerReport.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/screen/BattleFacade.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

constexpr std::string_view kServerConfig = "config/server.json";

// The server's configuration of a battle played without the server: the
// packaged one, which the battle runner reads too.
std::optional<nlohmann::json> packagedServerConfig() {
  const auto text = SimpleLoader::Load(kServerConfig, "");
  if (!text) return std::nullopt;  // the loader has said why
  try {
    return HotFix_Common::ConfigDataUtils::ParseTable(*text);
  } catch (const std::exception& e) {
    LogTools::LogError(std::string(kServerConfig) + ": " + e.what() + "; the configuration store is used as it is");
    return std::nullopt;
  }
}

// The battle facade as the stub hosts it, with the digests reported.
class HostedBattle final : public BattleScreen {
 public:
  HostedBattle(HotFix_View::BattleScreenContext context, view::NodeHandle canvas, BattleReport report,
               view::Stage& stage)
      : m_facade(std::make_unique<HotFix_View::BattleFacade>(std::move(context), canvas)),
        m_report(std::move(report)),
        m_stage(stage) {
    // The battlefield hears the frame's input after the UI: the keys steer
    // the hero, a release on the ground places a tapped card.
    m_stage.onInput = [this](const view::InputEvent& event, bool) {
      if (m_facade->m) m_facade->m->HandleInput(event);
    };
  }
  ~HostedBattle() override { m_stage.onInput = {}; }
  HostedBattle(const HostedBattle&) = delete;
  HostedBattle& operator=(const HostedBattle&) = delete;

  bool HasMediator() const override { return m_facade->m != nullptr; }
  void UpdateMediator() override {
    m_facade->OnUpdate();
    watch();
  }
  void OnRemove() override {
    m_stage.onInput = {};
    finish();
    writeRecording();
    m_facade->OnRemove();
  }

 private:
  HotFix_Common::BattleSession& session() { return m_facade->m->Session(); }

  void digest() {
    const int frame = session().Frame();
    m_report.line("digest " + std::to_string(frame) + ' ' + HotFix_Common::DigestText(session().Digest()));
    m_lastDigest = frame;
  }

  // From the battle's start: every counted logic frame.
  void watch() {
    if (m_watching || (!m_report.line && !m_report.table) || !m_facade->m || !session().IsSetUp()) return;
    m_watching = true;
    session().SetFrameCallback([this] {
      const int frame = session().Frame();
      if (!m_ended && session().BattleEnded()) {
        m_ended = true;
        if (m_report.line) {
          m_report.line("battle ended at frame " + std::to_string(frame));
          digest();
        }
        if (m_report.table) table();
      } else if (m_report.line && m_report.digestEvery > 0 && frame % m_report.digestEvery == 0) {
        digest();
      }
    });
  }

  void table() {
    std::stringstream text;
    HotFix_Common::WriteResultTable(text, session().Result());
    for (std::string line; std::getline(text, line);) m_report.table(line);
  }

  void finish() {
    if (!m_watching) return;
    m_watching = false;
    if (m_facade->m && session().IsSetUp()) {
      session().SetFrameCallback({});
      if (m_report.line && m_lastDigest != session().Frame()) digest();
    }
  }

  // A battle that never set up has nothing to replay. Nor has the guided
  // battle: its script moves on with the screen's loads and the player's
  // clicks on its prompts, which a recording does not hold, so its replay
  // would not be the battle; the recording of an earlier battle is kept.
  void writeRecording() {
    if (!m_report.record || !m_facade->m || !session().IsSetUp()) return;
    if (dynamic_cast<const HotFix_Common::MapNavHelp*>(HotFix_Common::GameData::g_map)) {
      LogTools::Log("the guided battle is not recorded");
      return;
    }
    const auto recording = session().Recording();
    if (!recording) return;
    try {
      HotFix_Common::WriteReplayFile(*m_report.record, *recording);
      LogTools::Log("recorded " + std::to_string(session().RecordedFrames()) + " frames to " +
                    m_report.record->string());
    } catch (const std::exception& e) {
      LogTools::LogError(std::string("the battle's recording was not written: ") + e.what());
    }
  }

  std::unique_ptr<HotFix_View::BattleFacade> m_facade;
  BattleReport m_report;
  view::Stage& m_stage;
  bool m_watching = false;
  bool m_ended = false;
  int m_lastDigest = -1;
};

}  // namespace

ClientBattleScreens::ClientBattleScreens(view::Stage& stage, view::Assets& assets, view::NotificationBus& bus,
                                         ShellServices& shell, view::Platform& platform, BattleReport report)
    : m_stage(stage),
      m_assets(assets),
      m_bus(bus),
      m_shell(shell),
      m_platform(platform),
      m_report(std::move(report)),
      m_answers(std::make_shared<ClientBattleShell>(shell.Settings())) {}

std::unique_ptr<BattleScreen> ClientBattleScreens::CreateBattleFacade(view::Scene& scene, view::NodeHandle host) {
  const view::NodeHandle canvas =
      m_assets.Instantiate(scene, view::battle::BattleBundles::kUi, view::battle::BattleBundles::kCanvas);
  if (!canvas) throw std::runtime_error("the battle canvas did not load");
  scene.SetParent(canvas, host);

  const auto udp = HotFix_Common::UDPManager::Instance();
  HotFix_View::BattleScreenContext context;
  context.scene = &scene;
  context.assets = &m_assets;
  context.loads = &m_stage.Loads();
  context.bus = &m_bus;
  context.window = [&platform = m_platform] { return platform.Size(); };
  context.shell = m_answers;
  context.launch.setUp = udp->gameInitPacket();
  // Player id 0 is a replay's; without a local player the first person seat is.
  if (udp->PlayerId() != 0) context.launch.options.localPlayerId = udp->PlayerId();
  context.launch.options.mapInfo = MatchMap::Current();
  context.launch.options.record = m_report.record.has_value();
  if (udp->GameMatchedPacket()) {
    context.transport = std::make_shared<view::battle::UdpBattleTransport>(udp);
    context.launch.options.exchange = udp;
  } else {
    context.launch.options.serverConfig = packagedServerConfig();
  }
  context.battleServices = [&shell = m_shell](std::weak_ptr<view::SceneLink> link) {
    return shell.ForBattle(std::move(link));
  };
  // The guided battle's prompts go to the script assembly's dialogue.
  context.navHelpScreens = [&bus = m_bus] { return std::make_shared<ScriptNavHelpScreens>(bus); };
  return std::make_unique<HostedBattle>(std::move(context), canvas, m_report, m_stage);
}

}  // namespace app
