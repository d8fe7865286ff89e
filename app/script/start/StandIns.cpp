/*
 * Backs the start component's interfaces with console output, numbered objects and a manifest that
 * is finished on its first step, so a start can run without a window.
 */
#include "app/script/start/StandIns.h"

namespace app {
namespace {

class Done final : public StartRoutine {
 public:
  bool Step() override { return false; }
};

void writeLine(std::FILE* to, std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), to);
  std::fputc('\n', to);
  std::fflush(to);
}

}  // namespace

std::unique_ptr<StartRoutine> InstantManifest::InitManifest() { return std::make_unique<Done>(); }

void ConsoleEngineLog::Log(std::string_view message) { writeLine(stdout, message); }
void ConsoleEngineLog::LogError(std::string_view message) { writeLine(stderr, message); }

SceneObjectId HeadlessStartScene::CreateObject(std::string_view name) {
  objects.emplace_back(name);
  // Counted after the append, so the first object gets 1 + 1 = 2 and the root's id 1 is not given
  // out again.
  return kRoot + objects.size();
}

void HeadlessStartScene::AddComponent(SceneObjectId, std::unique_ptr<HostComponent> component) {
  component->Awake();
  m_components.push_back(std::move(component));
}

void HeadlessStartScene::Update() {
  for (auto& component : m_components) component->Update();
}

}  // namespace app
