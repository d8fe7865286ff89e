// The panels over whole battles: the state panel's source (the behaviour
// state trace) says what the machine holds on every frame; a battle with
// every panel open computes what it computes without them; the camera
// sliders move the camera when dragged, and only the map-size sliders,
// built when asked for, reach the battle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIState.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "app/debug/CameraSliders.h"
#include "app/debug/DebugFormat.h"
#include "app/debug/DebugOverlay.h"
#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameScript.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/ports/SimpleLoader.h"
#include "net/wire/Json.h"
#include "view/assets/Assets.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/NullPlatform.h"
#include "view/scene/Camera.h"
#include "view/scene/FollowCamera.h"
#include "view/stage/Stage.h"
#include "view/ui/Slider.h"

namespace {

using namespace HotFix_Common;

std::filesystem::path DataDir() {
  const char* data = std::getenv("OSTRELLE_DATA");
  return data && *data ? data : "data";
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// The single room: a person playing the bundled script against a computer.
class PanelBattles : public ::testing::Test {
 protected:
  void SetUp() override {
    SimpleLoader::SetResourceRoot(DataDir());
    LogTools::SetErrorSink([](std::string_view) {});
    PlayerGizmos::DebugPlayer = 0;
  }
  void TearDown() override {
    LogTools::SetErrorSink({});
    PlayerGizmos::DebugPlayer = 0;
  }
  void start(BattleSession& session) {
    auto packet = Packet::FromJson<Packet::GameInitPacket>(ReadText(DataDir() / "res/battles/ai_single.json"));
    ASSERT_TRUE(packet.ok());
    BattleSessionOptions options;
    options.serverConfig = nlohmann::json::parse(ReadText(DataDir() / "config/server.json"));
    options.script = FrameScript::FromJson(ReadText(DataDir() / "res/battles/ai_single_script.json"));
    session.SetUp(std::move(packet).value(), std::move(options));
  }
  static std::vector<PlayerAI*> Computers() {
    std::vector<PlayerAI*> out;
    for (Troop* troop : GameData::g_troopManager->listTroops())
      for (Player* p : troop->m_listPlayer)
        if (auto* c = dynamic_cast<PlayerAI*>(p)) out.push_back(c);
    return out;
  }
};

TEST_F(PanelBattles, TheTraceSaysWhatStateEveryComputerHoldsOnEveryFrame) {
  app::ComputerStateWatch watch;
  BattleSession session;
  start(session);
  int withState = 0, frames = 0, mismatches = 0;
  session.SetFrameCallback([&] {
    ++frames;
    for (PlayerAI* computer : Computers()) {
      const AIState* held = computer->m_aiSateManager->CurrentAiState();
      const std::string* traced = watch.Current(computer->m_nPlayerId);
      const bool same = held ? traced && *traced == held->ToString() : traced == nullptr;
      if (!same && ++mismatches <= 3)
        ADD_FAILURE() << "frame " << session.Frame() << ": the machine holds "
                      << (held ? held->ToString() : std::string("nothing")) << ", the trace says "
                      << (traced ? *traced : std::string("nothing"));
      withState += held != nullptr;
    }
  });
  for (int i = 0; session.Frame() < 4000 && !session.BattleEnded(); ++i) session.Step(1.0f / 60);
  session.SetFrameCallback({});
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(withState, 100) << "the computer held states for a while";
  EXPECT_GT(frames, 1000);
}

// The panels and the trace they watch only read: every frame's digest of
// the battle with all of them open (the log of the computer's trace too)
// is the digest without them.
TEST_F(PanelBattles, ABattleWithEveryPanelOpenGivesTheDigestsOfTheBattleWithout) {
  auto run = [&](bool panels) {
    std::vector<std::uint64_t> digests;
    view::Scene scene;
    std::unique_ptr<app::DebugOverlay> overlay;
    if (panels) {
      const view::NodeHandle camera = scene.Create("Main Camera");
      scene.Add<view::Camera>(camera);
      scene.Add<view::FollowCamera>(camera);
      app::DebugOverlayOptions options;
      options.battleCamera = camera;
      overlay = std::make_unique<app::DebugOverlay>(scene, std::move(options));
      overlay->ShowLog(true);
      PlayerGizmos::DebugPlayer = 2001;
    }
    BattleSession session;
    start(session);
    session.SetFrameCallback([&] { digests.push_back(session.Digest()); });
    for (int i = 0; session.Frame() < 1500 && !session.BattleEnded(); ++i) {
      session.Step(1.0f / 60);
      scene.Update(1.0f / 60);
      scene.EndFrame();
    }
    session.SetFrameCallback({});
    if (overlay) {
      const nlohmann::json shown = overlay->Snapshot();
      EXPECT_EQ(shown["DebugHeroStatus"].size(), 1u) << "the panels did show the battle";
      EXPECT_FALSE(shown["AIDebugLog"].get<std::string>().empty());
    }
    PlayerGizmos::DebugPlayer = 0;
    return digests;
  };
  const std::vector<std::uint64_t> without = run(false);
  const std::vector<std::uint64_t> with = run(true);
  ASSERT_GE(without.size(), 1000u) << "a long part of the battle, to its end";
  EXPECT_EQ(with, without);
}

// The overlay on a stage of the Null platform, its sliders dragged with
// pointer events as the window hands them over.
class PanelSliders : public ::testing::Test {
 protected:
  PanelSliders() {
    camera = stage.GetScene().Create("Main Camera");
    auto* c = stage.GetScene().Add<view::Camera>(camera);
    c->fieldOfView = 40;
    stage.GetScene().Add<view::FollowCamera>(camera)->offset = {0, 21, -16};
    stage.GetScene().SetLocalEulerAngles(camera, {52, 0, 0});
  }
  void open(bool mapSize) {
    app::DebugOverlayOptions options;
    options.battleCamera = camera;
    options.mapSizeSliders = mapSize;
    overlay = std::make_unique<app::DebugOverlay>(stage.GetScene(), std::move(options));
    stage.Frame();
    platform.Step();
  }
  // A press at the slider's left end and a drag to `fraction` of it.
  void drag(const char* slider, float fraction) { press(slider, 2, fraction); }
  // A press `from` canvas units in from the tool's left end, moved to
  // `fraction` of its width, released there.
  void press(const char* tool, float from, float fraction) {
    view::Scene& scene = stage.GetScene();
    const view::NodeHandle n = scene.Find(overlay->Root(), std::string("Screen/DebugTools/") + tool);
    ASSERT_TRUE(n) << tool;
    const view::Vec3 p = scene.WorldPosition(n);
    const view::UiRect* rect = scene.GetUiRect(n);
    ASSERT_NE(rect, nullptr);
    // The screen canvas is laid out in window pixels with y up from the bottom.
    const float left = p.x - rect->pivot.x * rect->size.x, y = 720 - p.y + (rect->pivot.y - 0.5f) * rect->size.y;
    auto event = [](view::InputKind kind, float x, float y) {
      view::InputEvent e;
      e.kind = kind;
      e.x = x;
      e.y = y;
      return e;
    };
    platform.Push(event(view::InputKind::PointerDown, left + from, y));
    platform.Push(event(view::InputKind::PointerMove, left + fraction * rect->size.x, y));
    platform.Push(event(view::InputKind::PointerUp, left + fraction * rect->size.x, y));
    for (int i = 0; i < 3; ++i) {
      stage.Frame();
      platform.Step();
    }
  }
  std::string shown(const char* slider) const { return overlay->Snapshot()[slider].get<std::string>(); }

  view::NullPlatform platform{view::PlatformOptions{"test", {1280, 720}}};
  view::TextureRegistry textures;
  view::Assets assets{".", textures};
  view::NotificationBus bus;
  view::Stage stage{platform, bus, assets, nullptr};
  view::NodeHandle camera;
  std::unique_ptr<app::DebugOverlay> overlay;
};

TEST_F(PanelSliders, TheCameraSlidersShowTheCameraAndMoveItWhenDragged) {
  open(false);
  EXPECT_EQ(shown("DebugCameraFieldOfView"), "视野：40");
  EXPECT_EQ(shown("DebugCameraPositionY"), "高低：21");
  EXPECT_EQ(shown("DebugCameraRotateX").rfind("俯仰：52", 0), 0u);
  EXPECT_FALSE(overlay->Snapshot().contains("DebugCameraViewHeight")) << "not built unless asked for";
  // 10..90 over the slider: three quarters is 70.
  drag("DebugCameraFieldOfView", 0.75f);
  const float fov = stage.GetScene().Get<view::Camera>(camera)->fieldOfView;
  EXPECT_NEAR(fov, 70, 1.5);
  EXPECT_EQ(shown("DebugCameraFieldOfView"), "视野：" + app::debugtext::Number(fov));
  drag("DebugCameraPositionY", 0.5f);
  EXPECT_NEAR(stage.GetScene().Get<view::FollowCamera>(camera)->offset.y, 31, 1.5);
}

// The toggle shows the flag as it is and a click flips it.
TEST_F(PanelSliders, ThePoisonRingToggleFollowsTheFlagAndAClickFlipsIt) {
  GameData::g_bPoisonRingShow = false;
  open(false);
  EXPECT_EQ(shown("DebugPoisonRingToggle"), "[ ] g_bPoisonRingShow");
  press("DebugPoisonRingToggle", 8, 0.5f);
  EXPECT_TRUE(GameData::g_bPoisonRingShow);
  EXPECT_EQ(shown("DebugPoisonRingToggle"), "[x] g_bPoisonRingShow");
  GameData::g_bPoisonRingShow = false;
  stage.Frame();
  EXPECT_EQ(shown("DebugPoisonRingToggle"), "[ ] g_bPoisonRingShow") << "set elsewhere: shown";
}

TEST_F(PanelSliders, TheMapSizeSlidersWaitForTheMapSizeAndThenWriteIt) {
  GameData::g_v2MapSize = FixVector2(Fix64::Zero, Fix64::Zero);
  open(true);
  EXPECT_EQ(shown("DebugCameraViewHeight"), "") << "the map size is not known yet";
  GameData::g_v2MapSize = FixVector2(Fix64(60), Fix64(36));
  stage.Frame();
  EXPECT_EQ(shown("DebugCameraViewHeight"), "高度：36");
  EXPECT_EQ(shown("DebugCameraViewWidth"), "宽度：60");
  EXPECT_EQ(GameData::g_v2MapSize, FixVector2(Fix64(60), Fix64(36))) << "shown, not written";
  drag("DebugCameraViewWidth", 0.5f);
  EXPECT_NE(GameData::g_v2MapSize.x, Fix64(60)) << "moved: the battle's map size changed";
  GameData::g_v2MapSize = FixVector2(Fix64::Zero, Fix64::Zero);
}

}  // namespace
