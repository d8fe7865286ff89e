/*
 * Queues loads as closures and runs them from Update, counting frames to decide when each is due.
 * Every public request method wraps its load and callback in a closure and hands it to add, so no
 * bundle is read at the time of the request. The closures that load capture `this`, so the object
 * must stay at its address while requests are pending.
 */
#include "view/assets/AsyncLoads.h"

#include <algorithm>

namespace view {

void AsyncLoads::add(NodeHandle owner, NodeHandle parent, std::function<void()> complete) {
  // With m_frame at 4 and delayFrames at 2 the request is due at frame 7, the third Update from
  // now. A negative delay counts as 0; cast unclamped it would become a huge number. The two flags
  // record whether a handle was given, so that an empty one is not later taken for a node that is
  // gone.
  m_requests.push_back(Request{m_frame + 1 + static_cast<std::uint64_t>(std::max(delayFrames, 0)), owner, parent,
                               bool(owner), bool(parent), std::move(complete)});
}

void AsyncLoads::InstantiateAsync(std::string bundle, std::string asset, NodeHandle parent,
                                  std::function<void(NodeHandle)> ready, NodeHandle owner) {
  add(owner, parent, [this, bundle = std::move(bundle), asset = std::move(asset), parent, ready = std::move(ready)] {
    const NodeHandle made = m_assets->Instantiate(*m_scene, bundle, asset, parent);
    if (ready) ready(made);
  });
}

void AsyncLoads::LoadSpriteAsync(std::string bundle, std::string asset, NodeHandle owner,
                                 std::function<void(std::optional<SpriteFrame>)> ready) {
  add(owner, {}, [this, bundle = std::move(bundle), asset = std::move(asset), ready = std::move(ready)] {
    auto sprite = m_assets->LoadSprite(bundle, asset);
    if (ready) ready(sprite);
  });
}

void AsyncLoads::LoadTextAsync(std::string bundle, std::string asset, NodeHandle owner,
                               std::function<void(std::optional<std::string>)> ready) {
  add(owner, {}, [this, bundle = std::move(bundle), asset = std::move(asset), ready = std::move(ready)] {
    auto text = m_assets->Read(bundle, asset);
    if (ready) ready(std::move(text));
  });
}

void AsyncLoads::Later(NodeHandle owner, std::function<void()> done) {
  add(owner, {}, [done = std::move(done)] {
    if (done) done();
  });
}

void AsyncLoads::LoadFlipbookAsync(std::string bundle, std::string asset, NodeHandle owner,
                                   std::function<void(std::shared_ptr<const FlipbookData>, TextureId)> ready) {
  add(owner, {}, [this, bundle = std::move(bundle), asset = std::move(asset), ready = std::move(ready)] {
    TextureId sheet;
    auto data = m_assets->LoadFlipbook(bundle, asset, sheet);
    // The sheet is taken before the data moves: argument order is unspecified.
    const TextureId loaded = data ? sheet : TextureId{};
    if (ready) ready(std::move(data), loaded);
  });
}

void AsyncLoads::Update() {
  if (m_updating) return;  // a completion that drains again: its own loads wait for the next frame
  m_updating = true;
  ++m_frame;
  // The due requests move to a separate list because a completion may add to m_requests, which can
  // reallocate it during the loop.
  m_running.clear();
  // Due requests leave the queue first: completions may queue new ones.
  auto due = std::stable_partition(m_requests.begin(), m_requests.end(),
                                   [&](const Request& r) { return r.due > m_frame; });
  // The partition keeps request order on both sides: at frame 5, due frames 5, 7, 5 become 7 | 5,
  // 5, and the tail is moved out.
  std::move(due, m_requests.end(), std::back_inserter(m_running));
  m_requests.erase(due, m_requests.end());
  for (Request& r : m_running) {
    // Tested right before each completion, so a node removed by an earlier one in the same drain
    // still cancels the requests tied to it.
    if ((r.owned && !m_scene->Alive(r.owner)) || (r.parented && !m_scene->Alive(r.parent))) continue;
    r.complete();
  }
  m_running.clear();
  m_updating = false;
}

}  // namespace view
