/*
 * Opens asset bundles for callers that poll a request until it is done, and keeps the open ones in
 * one state shared by the static methods. LoadAB answers from the open bundles, else joins a
 * request under way, else starts a routine that opens the bundle a frame later. Configure has to
 * set the folder choice first; until then requests end with an error.
 */
#include "app/bundles/ABLoader.h"

#include <map>
#include <system_error>

#include "app/routine/RoutineManager.h"

namespace app {
namespace {

struct LoaderState {
  ABLoader::RootFor rootFor;
  std::map<std::string, std::shared_ptr<const view::Bundle>, std::less<>> open;
  // Weak, since the running routine owns its request; an entry whose request is gone counts as
  // none.
  std::map<std::string, std::weak_ptr<ABLoaderRequest>, std::less<>> pending;
  std::vector<std::string> opened;
  unsigned generation = 0;  // moves on with Configure: older requests keep nothing
};

LoaderState& state() {
  static LoaderState s;
  return s;
}

// Gives 0 when there is no "<name>.bundle" file to measure, so a size of 0 is no sign of failure.
std::uint64_t archiveSize(const std::filesystem::path& root, std::string_view name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(root / (std::string(name) + ".bundle"), ec);
  return ec ? 0 : size;
}

}  // namespace

// Defined out of the class: an inline coroutine (a comdat function) trips
// clang 14's function sanitizer ("cannot represent a difference across
// sections").
class ABLoaderOpening {
 public:
  static Routine Open(std::shared_ptr<ABLoaderRequest> request, unsigned generation);
  static void finish(ABLoaderRequest& request, std::shared_ptr<const view::Bundle> bundle, std::string error);
};

// The request is taken by value, so the routine's frame keeps it alive even when the caller has
// dropped it.
Routine ABLoaderOpening::Open(std::shared_ptr<ABLoaderRequest> request, unsigned generation) {
  co_await NextFrame{};
  LoaderState& s = state();
  // Must come before the erase below: after Configure, pending may hold a newer request of the
  // same name, which an old routine would remove. The old request is still finished, with an
  // error, so whoever polls it does not wait for ever.
  if (generation != s.generation) {
    finish(*request, nullptr, "the bundle loader was set up anew");
    co_return;
  }
  s.pending.erase(request->Name());
  if (!s.rootFor) {
    finish(*request, nullptr, "no bundle folder is set");
    co_return;
  }
  const std::filesystem::path root = s.rootFor(request->Name());
  std::string why;
  auto bundle = view::Bundle::Open(root, request->Name(), &why);
  if (!bundle) {
    finish(*request, nullptr, why);
    co_return;
  }
  auto shared = std::make_shared<const view::Bundle>(std::move(*bundle));
  s.open.emplace(request->Name(), shared);
  // A log of openings, not a set: a bundle opened, unloaded and opened again is listed twice.
  s.opened.push_back(request->Name());
  request->m_bytes = archiveSize(root, request->Name());
  finish(*request, std::move(shared), {});
}

void ABLoaderOpening::finish(ABLoaderRequest& request, std::shared_ptr<const view::Bundle> bundle, std::string error) {
  request.m_bundle = std::move(bundle);
  request.m_error = std::move(error);
  request.m_done = true;
}

void ABLoader::Configure(RootFor rootFor) {
  LoaderState& s = state();
  s.rootFor = std::move(rootFor);
  s.open.clear();
  s.pending.clear();
  s.opened.clear();
  ++s.generation;
}

std::shared_ptr<ABLoaderRequest> ABLoader::LoadAB(std::string_view name) {
  LoaderState& s = state();
  auto request = std::make_shared<ABLoaderRequest>(std::string(name));
  if (const auto it = s.open.find(name); it != s.open.end()) {
    ABLoaderOpening::finish(*request, it->second, {});
    request->m_bytes = s.rootFor ? archiveSize(s.rootFor(name), name) : 0;
    return request;
  }
  if (const auto it = s.pending.find(name); it != s.pending.end())
    if (auto running = it->second.lock()) return running;
  // Replaces an entry left by a request that has expired, which a plain insert would keep.
  s.pending.insert_or_assign(std::string(name), request);
  RoutineManager::DoRoutine(ABLoaderOpening::Open(request, s.generation));
  return request;
}

// Requests and callers that hold the bundle can read on. A request still under way is not stopped
// and will put its bundle among the open ones.
void ABLoader::Unload(std::string_view name) {
  LoaderState& s = state();
  if (const auto it = s.open.find(name); it != s.open.end()) s.open.erase(it);
}

std::string ABLoader::AddressOf(std::string_view name) {
  const LoaderState& s = state();
  const std::filesystem::path root = s.rootFor ? s.rootFor(name) : std::filesystem::path();
  return (root / (std::string(name) + ".bundle")).string();
}

std::vector<std::string> ABLoader::OpenedOrder() { return state().opened; }

}  // namespace app
