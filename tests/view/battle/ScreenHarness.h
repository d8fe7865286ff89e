#pragma once
// The battle screen on the Null platform, as the battle scene hosts it: the
// stage, the generated art and templates of the build tree, a shell that
// records what the screen asks of it, and a loading mediator that records
// the progress it hears. Battles come from the bundled rooms, read as the
// runner reads them.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/battle_runner/RunnerInputs.h"
#include "view/assets/Assets.h"
#include "view/battle/screen/BattleScreenHost.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/NullPlatform.h"
#include "view/render/Textures.h"
#include "view/stage/Stage.h"

namespace battleview_test {

// Every request as one line: "scene NAME", "scene+ NAME" (added),
// "canvas NAME", "confirm TEXT", "modal CANVAS MEDIATOR", "pref KEY=VALUE",
// "leave REASON".
class RecordingShell : public view::battle::BattleShell {
 public:
  void LoadScene(const std::string& name, bool additive) override {
    calls.push_back((additive ? "scene+ " : "scene ") + name);
  }
  void ShowCanvas(const std::string& name) override { calls.push_back("canvas " + name); }
  void Confirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) override {
    calls.push_back("confirm " + text);
    pendingOk = std::move(ok);
    pendingCancel = std::move(cancel);
  }
  void OpenModal(const std::string& canvas, const std::string& mediator) override {
    calls.push_back("modal " + canvas + " " + mediator);
  }
  void SetPreference(const std::string& key, const std::string& value) override {
    calls.push_back("pref " + key + "=" + value);
  }
  void LeaveBattle(const std::string& reason) override { calls.push_back("leave " + reason); }

  // The calls that start with `prefix`.
  std::vector<std::string> Starting(const std::string& prefix) const;

  std::vector<std::string> calls;
  std::function<void()> pendingOk, pendingCancel;
};

// A matched game's transport: records what the screen sends.
class RecordingTransport : public view::battle::BattleTransport {
 public:
  bool Matched() const override { return true; }
  int GameId() const override { return 77; }
  bool SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode) override;
  std::vector<std::pair<Packet::OpCode, std::string>> sent;  // op code, serialised message
  int Count(Packet::OpCode opCode) const;
};

// A script screen's loading mediator: the progress values it was sent.
class ProgressWatcher : public view::Mediator {
 public:
  explicit ProgressWatcher(std::string name) : view::Mediator(std::move(name)) {}
  std::vector<std::string> ListNotificationInterests() const override {
    return {MediatorName() + ".GAME_INIT_PROGRESS", MediatorName() + ".CLOSE"};
  }
  void HandleNotification(const view::Notification& n) override;
  std::vector<int> progress;
  int closed = 0;
};

// A bundled room's computer battle, as `ostrelle-battle --room ROOM
// [--catalog C]` reads it; scripted, its person seats play its script.
HotFix_View::BattleLaunch RoomLaunch(const std::string& room, std::optional<int> catalog = std::nullopt,
                                     bool scripted = false);

// A recording of a room's computer battle of `frames` logic frames, to be
// played back.
HotFix_View::BattleLaunch ReplayLaunch(const std::string& room, std::optional<int> catalog = std::nullopt,
                                      int frames = 60);

class ScreenHarness {
 public:
  ScreenHarness();
  ~ScreenHarness();

  // Opens the battle screen; the battle waits for "LOADDER_INIT_SUCCESSED".
  HotFix_View::BattleMediator& Open(HotFix_View::BattleLaunch launch,
                                    std::shared_ptr<view::battle::BattleTransport> transport = nullptr,
                                    int loadFrames = 1);
  // Sends "LOADDER_INIT_SUCCESSED" as the script's loading mediator does.
  void LoaderReady() { bus.SendNotification("LOADDER_INIT_SUCCESSED"); }
  // One rendered frame of the stage.
  void Frame();
  // Frames until `done` holds; false when it has not after `limit` frames.
  bool FramesUntil(const std::function<bool()>& done, int limit = 20000);
  // The loader's word, then frames until the battle plays; false when it
  // never does.
  bool PlayUntilPlaying();
  // Ends the battle where it stands, as a game mode's end does: the result
  // with `scores` (none: the end without a result list).
  void EndBattle(const std::vector<Packet::GameResultPacket::PlayerScorePacket>* scores);
  // Closes the screen as leaving the scene does.
  void Close();

  HotFix_View::BattleMediator& Mediator() { return m_host->Mediator(); }

  view::NullPlatform platform;
  view::TextureRegistry textures;
  view::Assets assets;
  view::NotificationBus bus;
  view::Stage stage;
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  int targetFrameRate = 0;

 private:
  HotFix_View::BattleScreenHost* m_host = nullptr;
};

}  // namespace battleview_test
