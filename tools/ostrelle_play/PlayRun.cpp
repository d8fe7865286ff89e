#include "tools/ostrelle_play/PlayRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BattleShellStandIn.h"
#include "app/debug/DebugOverlay.h"
#include "app/lighting/LightingComponents.h"
#include "app/settings/GameConfig.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/BulletObject.h"
#include "maps/navhelp/MapNavHelp.h"
#include "maps/navhelp/NavHelpAutoplay.h"
#include "maps/navhelp/NavHelpUtils.h"
#include "tools/ostrelle_play/PlayClicks.h"
#include "tools/battle_runner/RunnerInputs.h"
#include "tools/ostrelle_play/PlayInput.h"
#include "tools/ostrelle_play/PlayTrace.h"
#include "view/assets/Assets.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/hud/PlayerHud.h"
#include "view/battle/preload/LoadPreloadRes.h"
#include "view/battle/bullets/BulletController.h"
#include "view/battle/bullets/ProjectileMover.h"
#include "view/battle/screen/BattleScreenHost.h"
#include "view/battle/screen/BattleOverlays.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/units/VisualBounds.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/NullPlatform.h"
#include "view/platform/Screenshot.h"
#include "view/stage/Stage.h"
#include "view/text/TextLayout.h"

#ifndef OSTRELLE_PLAY_ASSET_ROOT
#define OSTRELLE_PLAY_ASSET_ROOT "."
#endif

namespace ostrelle_play {
namespace {

using HotFix_Common::GameData;
using HotFix_View::InitState;

// The runner's rule: a battle stops this many logic frames (3 s) after its
// end, and without another limit at kMaxBattleFrames.
constexpr int kFramesAfterEnd = 45;
// Without a frame limit the window stays this long on the result.
constexpr double kSecondsOnResult = 2.0;

// The script screens' loading mediator while there is no script assembly:
// it says the loader is ready as it is registered, and hears the progress
// and the close.
class LoadingStandIn final : public view::Mediator {
 public:
  LoadingStandIn() : view::Mediator("BattleLoadMediator") {}
  std::vector<std::string> ListNotificationInterests() const override {
    return {"BattleLoadMediator.GAME_INIT_PROGRESS", "BattleLoadMediator.CLOSE"};
  }
  void HandleNotification(const view::Notification&) override {}
  void OnRegister() override { SendNotification("LOADDER_INIT_SUCCESSED"); }
};

std::unique_ptr<view::Platform> MakePlatform(bool null) {
  view::PlatformOptions options;
  options.title = "ostrelle-play";
  options.size = {1280, 720};
  if (null) return view::MakeNullPlatform(options);
  return view::MakeSdlPlatform(options);
}

nlohmann::json Vec(view::Vec3 v) { return {v.x, v.y, v.z}; }

// The cameras the last frame was drawn with, the baked light, where the
// units stood and how their views drew them (the picture's middle and size,
// the hit-point bar's ends and fill), the bullets in flight between their
// makers and targets, and the numbers flying: a test projects them with the
// cameras and probes the screenshot.
void WriteProbe(const std::filesystem::path& file, view::Stage& stage, const view::TextureRegistry& textures,
                view::WindowSize window, HotFix_View::BattleMediator& screen, const app::DebugOverlay* panels) {
  nlohmann::json probe;
  if (panels) probe["panels"] = panels->Snapshot();
  probe["window"] = {window.width, window.height};
  probe["frame"] = GameData::g_uGameLogicFrame;
  for (const view::DrawCamera& c : stage.LastDrawList().cameras) {
    nlohmann::json camera;
    camera["viewProjection"] = std::vector<float>(c.viewProjection.m, c.viewProjection.m + 16);
    camera["viewport"] = {c.x, c.y, c.width, c.height};
    camera["layerMask"] = c.layerMask;
    probe["cameras"].push_back(camera);
  }
  // The baked light the frame was drawn with: a test samples the lightmaps
  // where they fall on the screen.
  probe["lights"] = nlohmann::json::array();
  const view::DrawList& list = stage.LastDrawList();
  for (const view::DrawLight& light : list.lights) {
    const nlohmann::json entry = {{"lightmap", textures.Name(light.lightmap)},
                                  {"worldToLightmap", {light.worldToLightmap.x, light.worldToLightmap.y,
                                                       light.worldToLightmap.z, light.worldToLightmap.w}}};
    if (std::find(probe["lights"].begin(), probe["lights"].end(), entry) == probe["lights"].end())
      probe["lights"].push_back(entry);
  }
  probe["units"] = nlohmann::json::array();
  probe["bullets"] = nlohmann::json::array();
  probe["numbers"] = nlohmann::json::array();
  const HotFix_Common::Scene& sim = HotFix_Common::Scene::Current();
  const HotFix_Common::Troop* local = GameData::g_troopManager ? GameData::g_troopManager->GetLocalTroop() : nullptr;
  view::battle::BattleWorld& world = screen.World();
  const view::Scene& scene = stage.GetScene();
  const view::battle::FogOfWar& fog = screen.Overlays().Fog();
  probe["fog"] = {{"started", fog.Started()}, {"x", fog.Grid().X()}, {"y", fog.Grid().Y()},
                  {"unitScale", fog.Grid().UnitScale()}, {"drawn", scene.ActiveInHierarchy(fog.Plane())}};
  // The cells, row by row from the low-z edge: 0 never seen, 1 seen, 2 visible.
  std::string cells;
  for (std::uint8_t c : fog.Grid().Cells()) cells += static_cast<char>('0' + c);
  probe["fog"]["cells"] = cells;
  const view::Quat turn = scene.WorldRotation(world.BattleCameraNode());
  const view::Vec3 right = view::Rotate(turn, {1, 0, 0}), up = view::Rotate(turn, {0, 1, 0});
  for (const view::battle::UnitController* view : world.Units().Units()) {
    const HotFix_Common::BattleUnitObject* unit = view->Unit();
    const view::NodeHandle visual = view->Skeleton() ? view->Skeleton() : view->ObjectVisual();
    if (!unit) continue;
    // A unit the fog hides is listed all the same, without a picture; so is
    // one standing on the field whose own visual a buff's view stands in for.
    const auto drawn = scene.ActiveInHierarchy(visual) ? view::battle::BillboardOf(scene, visual, right, up)
                                                       : std::nullopt;
    const bool standsIn = scene.Alive(visual) && scene.ActiveInHierarchy(view->Frame());
    if (!drawn && !view->FogHidden() && !standsIn) continue;
    const view::battle::SideFacts side = view->Side();
    nlohmann::json u;
    u["unitId"] = unit->unitId();
    u["troop"] = side.treasure ? 0 : side.troopId;
    u["side"] = view::battle::GetMaterialSide(side);
    u["killed"] = unit->m_bKilled;
    u["invisible"] = !view->VisibleFlag();  // drawn see-through
    const auto at = sim.GetLocalPosition(unit->m_sceneObject);
    // Where the simulation draws the unit, and its picture.
    u["position"] = Vec(sim.Exists(unit->m_sceneObject) ? view::Vec3{at.x, at.y, at.z} : scene.WorldPosition(view->UnitNode()));
    if (drawn) {
      u["pictureCentre"] = Vec(drawn->centre);
      u["pictureSize"] = {drawn->width, drawn->height};
    }
    // Whether it was drawn (an enemy in fog is not), its side and sight.
    u["object"] = unit->m_sceneObject.id;
    u["shown"] = drawn.has_value();
    u["local"] = local && unit->m_player && unit->m_player->troop() == local;
    u["vision"] = static_cast<float>(unit->m_fixVisionDistance);
    u["order"] = view->SortingOrder();
    u["hp"] = static_cast<float>(unit->m_fixHp);
    u["maxHp"] = static_cast<float>(unit->m_fixOrignalHp);
    if (const auto bar = view::battle::BarEnds(scene, view->HpBar())) {
      u["hpBar"] = {{"left", Vec(bar->left)}, {"right", Vec(bar->right)}, {"halfHeight", bar->halfHeight}};
    }
    probe["units"].push_back(u);
  }
  for (const view::battle::BulletController* bullet : world.Units().Bullets()) {
    const HotFix_Common::BulletObject* b = bullet->Bullet();
    const view::battle::ProjectileMover* mover = bullet->Mover();
    if (!b || !mover || !bullet->Revealed() || !scene.ActiveInHierarchy(bullet->Effect())) continue;
    nlohmann::json j;
    j["head"] = Vec(mover->Head());
    j["progress"] = mover->Progress();
    const auto ground = [](const HotFix_Common::FixVector3& v) {
      return view::Vec3{static_cast<float>(v.x), 0, static_cast<float>(v.z)};
    };
    j["from"] = Vec(ground(b->m_maker ? b->m_maker->m_fixv3LogicPosition : b->m_fixv3LogicPosition));
    j["to"] = Vec(ground(b->m_targetPosition));
    j["targeted"] = b->m_target.m_target != nullptr;
    probe["bullets"].push_back(j);
  }
  // The hit-point numbers in flight.
  for (const char* style : {"FloatText1", "FloatTextDamage"})
    for (const view::NodeHandle n : screen.Overlays().Texts().Pool(style))
      if (scene.ActiveInHierarchy(n)) probe["numbers"].push_back(Vec(scene.WorldPosition(n)));
  std::ofstream(file) << probe.dump(1) << '\n';
}

}  // namespace

int RunPlay(const PlayOptions& o, std::ostream& out, std::ostream& err) {
  auto fail = [&](const std::string& message) {
    err << "ostrelle-play: " << message << '\n';
    return 1;
  };
  HotFix_Common::LogTools::SetVerbose(o.battle.verbose);
  if (o.battle.resources) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*o.battle.resources, ec))
      return fail(o.battle.resources->string() + ": not a directory");
    HotFix_Common::SimpleLoader::SetResourceRoot(*o.battle.resources);
  }
  HotFix_Common::PreparedBattle battle;
  try {
    battle = HotFix_Common::PrepareBattle(o.battle, HotFix_Common::SimpleLoader::ResourceRoot());
  } catch (const HotFix_Common::BattleInputError& e) {
    return fail(e.what());
  }
  std::vector<InputStep> input;
  if (o.inputFile) {
    try {
      input = ParseInputScript(HotFix_Common::ReadInputText(*o.inputFile));
    } catch (const HotFix_Common::BattleInputError& e) {
      return fail(e.what());
    } catch (const InputScriptError& e) {
      return fail(o.inputFile->string() + ": " + e.what());
    }
  }
  const std::filesystem::path assetRoot = o.assets.value_or(OSTRELLE_PLAY_ASSET_ROOT);
  std::unique_ptr<view::Platform> platform = MakePlatform(o.nullPlatform);
  if (!platform) return 1;  // the platform has said why, in one line
  if (!input.empty() && !o.nullPlatform) KeepOnlyPushedPointer();

  view::TextureRegistry textures;
  view::Assets assets(assetRoot, textures);
  std::unique_ptr<view::Font> font = view::Font::Load(view::Font::DefaultPath(), textures);
  view::NotificationBus bus;
  view::Stage stage(*platform, bus, assets, font.get());
  auto shell = std::make_shared<app::BattleShellStandIn>(stage.GetScene(), assets, out);
  HotFix_Common::LoadPreloadRes::InvalidPosition = app::GameConfig::InvalidPosition;

  int targetRate = HotFix_View::BattleMediator::kTargetFrameRate;
  HotFix_View::BattleScreenContext context;
  context.scene = &stage.GetScene();
  context.assets = &assets;
  context.loads = &stage.Loads();
  context.bus = &bus;
  context.window = [&platform] { return platform->Size(); };
  context.shell = shell;
  context.launch = {battle.setUp, std::move(battle.session)};
  context.setTargetFrameRate = [&targetRate](int rate) { targetRate = rate; };
  // The sample map ships its baked light beside the generated art.
  if (!o.noLightmaps)
    context.onMapBuilt = [&assets](view::Scene& scene, view::NodeHandle map, const std::string& name) {
      app::ApplyMapLighting(assets, scene, map, name, view::battle::BattleBundles::kLightmaps);
    };
  HotFix_View::BattleScreenHost* host = HotFix_View::OpenBattleScreen(std::move(context));
  if (!host) return fail(assetRoot.string() + ": the battle screen's canvas cannot be loaded");
  bus.RegisterMediator(std::make_shared<LoadingStandIn>());

  HotFix_View::BattleMediator& screen = host->Mediator();
  HotFix_Common::BattleSession& session = screen.Session();

  // The developer's panels read the battle; only the map-size sliders change it.
  HotFix_Common::PlayerGizmos::DebugPlayer = o.debugPlayer;
  std::unique_ptr<app::DebugOverlay> panels;
  const char* notComparable = "";
  if (o.debugPanels) {
    app::DebugOverlayOptions options;
    view::battle::BattleWorld& world = screen.World();
    options.battleCamera = world.BattleCameraNode();
    options.unitNode = [&world](const HotFix_Common::BattleUnitObject& unit) {
      return world.Link().FindNode(unit.m_sceneObject);
    };
    options.mapRoot = [&world] { return world.Map(); };
    options.mapSizeSliders = o.debugMapSize;
    options.sphere = assets.SpriteOrPlaceholder("assets/bullets", "bullet_dot");
    panels = std::make_unique<app::DebugOverlay>(stage.GetScene(), std::move(options));
    if (o.debugMapSize) {
      notComparable = " (not comparable)";
      out << "ostrelle-play: the map-size sliders write the map size the simulation reads: this battle is not "
             "comparable with the runner's or its peers', and its digests say so\n";
    }
  }
  // The battlefield hears the frame's input after the UI: the keys steer the
  // hero, a release on the ground places a tapped card.
  stage.onInput = [&screen](const view::InputEvent& event, bool) { screen.HandleInput(event); };
  PlayTrace trace;
  screen.Hud().Bar().onDrop = [&trace](const view::battle::DropRecord& drop) { trace.OnDrop(drop); };
  std::size_t nextInput = 0;
  int limit = HotFix_Common::kMaxBattleFrames;
  if (o.battle.frames)
    limit = *o.battle.frames;
  else if (o.battle.seconds)
    limit = static_cast<int>(std::ceil(*o.battle.seconds * 4096.0 / 273.0));
  else if (battle.recordedFrames)
    limit = *battle.recordedFrames;
  const bool limited = o.battle.frames || o.battle.seconds || battle.recordedFrames;

  int lastDigestFrame = -1;
  auto printDigest = [&] {
    out << "digest " << session.Frame() << ' ' << HotFix_Common::DigestText(session.Digest()) << notComparable << '\n';
    lastDigestFrame = session.Frame();
  };
  // The guided battle: the autoplay works the person's hero and cards, and
  // each prompt is dismissed by a real click on the dialogue (one click per
  // shown prompt, in the frame after it shows).
  HotFix_Common::NavHelpAutoplay autoplay;
  std::uint64_t clickedPrompt = 0;
  int promptShownFor = 0;
  int promptsClicked = 0;
  int framesSinceFinish = 0;
  bool watching = false;
  std::size_t shots = 0;  // screenshots taken, in the order given
  int status = 0;
  int endedAt = -1;
  long long rendered = 0;
  double resultShownAt = -1;
  const auto started = std::chrono::steady_clock::now();
  auto deadline = started;
  while (true) {
    const auto* tutorial =
        battle.guided ? dynamic_cast<const HotFix_Common::MapNavHelp*>(GameData::g_map) : nullptr;
    if (tutorial && screen.State() == InitState::Playing) {
      autoplay.Update();
      const HotFix_Common::NavHelpUtils& prompts = HotFix_Common::NavHelpUtils::Instance();
      promptShownFor = prompts.PromptOpen() && prompts.OpenSerial() != clickedPrompt ? promptShownFor + 1 : 0;
      if (promptShownFor > 2) {
        clickedPrompt = prompts.OpenSerial();
        ++promptsClicked;
        out << "prompt: " << prompts.Builder->ShownText() << '\n';
        for (const auto& [n, file] : o.promptShots)
          if (n == promptsClicked && !view::WriteScreenshot(*platform, file)) status = 1;
        const view::WindowSize size = platform->Size();
        PushClick(*platform, o.nullPlatform, size.width / 2.0f, size.height / 2.0f);
      }
    }
    if (tutorial && tutorial->Finished() && endedAt < 0) {
      endedAt = session.Frame();
      out << "tutorial finished at step " << tutorial->Step() << ": the win canvas is up\n";
    }
    if (!stage.Frame()) break;  // the window was closed
    ++rendered;
    // The log panel hides itself as it starts; a player to trace shows it.
    if (panels && rendered == 1) panels->ShowLog(o.debugPlayer != 0);
    if (!o.nullPlatform) {
      deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / (targetRate * o.speed)));
      std::this_thread::sleep_until(deadline);
    } else {
      static_cast<view::NullPlatform&>(*platform).Step();
    }
    if (shell->Leaving()) {
      if (!shell->LeaveReason().empty()) status = fail(battle.setUpName.string() + ": " + shell->LeaveReason());
      break;
    }
    if (screen.State() != InitState::Playing) continue;
    if (!watching) {
      session.SetFrameCallback([&] {
        trace.OnLogicFrame(session.Frame());
        if (o.battle.digest && o.battle.digestEvery > 0 && session.Frame() % o.battle.digestEvery == 0) printDigest();
      });
      if (const auto* troops = GameData::g_troopManager; troops && troops->LocalPlayer)
        out << "person: player " << troops->LocalPlayer->m_nPlayerId << '\n';
    }
    watching = true;
    trace.OnRenderedFrame(screen);
    // One step of the input a rendered frame, once the battle is at its frame.
    if (nextInput < input.size() && session.Frame() >= input[nextInput].frame) {
      for (const view::InputEvent& event : input[nextInput].events) {
        std::string error;
        if (o.nullPlatform)
          static_cast<view::NullPlatform&>(*platform).Push(event);
        else if (!PushWindowEvent(event, platform->Size(), error))
          status = fail("input: " + error);
      }
      ++nextInput;
    }
    while (shots < o.screenshots.size() && session.Frame() >= o.screenshots[shots].frame) {
      const PlayOptions::Screenshot& s = o.screenshots[shots++];
      if (!view::WriteScreenshot(*platform, s.file)) status = 1;
      if (s.probe) WriteProbe(*s.probe, stage, textures, platform->Size(), screen, panels.get());
    }
    if (session.BattleEnded() && endedAt < 0) endedAt = session.Frame();
    if (session.Frame() >= limit) break;
    if (tutorial && tutorial->Finished() && ++framesSinceFinish > kFramesAfterEnd) {
      // The script is done and the battle stays paused on the win canvas.
      if (limited || o.battle.digest || o.nullPlatform) break;
    }
    if (limited || o.battle.digest) {
      if (endedAt >= 0 && session.Frame() - endedAt >= kFramesAfterEnd) break;
    } else if (screen.ResultRouted() || shell->ResultShown()) {
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      const double shownFor = o.nullPlatform ? kSecondsOnResult : now - resultShownAt;
      if (resultShownAt < 0) resultShownAt = now;
      else if (shownFor >= kSecondsOnResult) break;
    }
  }
  if (o.battle.digest && watching && lastDigestFrame != session.Frame()) printDigest();
  out << "frames run: " << GameData::g_uGameLogicFrame << ", " << rendered << " rendered frames\n";
  if (nextInput < input.size())
    out << "input: " << input.size() - nextInput << " steps left when the battle stopped\n";
  if (o.opsOut && !(std::ofstream(*o.opsOut) << trace.OpsJson())) status = fail(o.opsOut->string() + ": cannot be written");
  if (o.dropsOut && !WriteLines(*o.dropsOut, trace.DropLines()))
    status = fail(o.dropsOut->string() + ": cannot be written");
  if (o.hudOut && !WriteLines(*o.hudOut, trace.HudLines())) status = fail(o.hudOut->string() + ": cannot be written");
  if (endedAt >= 0) out << "battle ended at frame " << endedAt << '\n';
  if (shots < o.screenshots.size() && status == 0)
    status = fail("the battle did not reach logic frame " + std::to_string(o.screenshots[shots].frame) +
                  " for the screenshot");
  panels.reset();
  host->Remove();
  return status;
}

}  // namespace ostrelle_play
