#pragma once
// Loads that complete later, on the main thread, as the Parts' asynchronous
// instantiations and sprite loads do. A request completes at the drain
// (Update) `delayFrames` frames after the next one: 0 (the tests' setting)
// completes it at the next Update. Requests made by a completion wait for
// the following Update.
//
// A request may name an owner node (and an instantiation its parent): when
// that node is gone by then, the request ends silently: nothing is loaded
// or instantiated and no callback runs. A failed load calls back with
// nothing (an empty handle, no sprite, no text); the asset layer has logged
// the one line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/assets/Assets.h"

namespace view {

class AsyncLoads {
 public:
  AsyncLoads(Assets& assets, Scene& scene) : m_assets(&assets), m_scene(&scene) {}

  int delayFrames = 0;

  void InstantiateAsync(std::string bundle, std::string asset, NodeHandle parent, std::function<void(NodeHandle)> ready,
                        NodeHandle owner = {});
  void LoadSpriteAsync(std::string bundle, std::string asset, NodeHandle owner,
                       std::function<void(std::optional<SpriteFrame>)> ready);
  void LoadTextAsync(std::string bundle, std::string asset, NodeHandle owner,
                     std::function<void(std::optional<std::string>)> ready);
  // `done` at the drain a load asked for now would complete at (a load
  // known to fail still answers later, as loads do).
  void Later(NodeHandle owner, std::function<void()> done);
  // A flipbook and its sheet's page; none (and no page) when it cannot be loaded.
  void LoadFlipbookAsync(std::string bundle, std::string asset, NodeHandle owner,
                         std::function<void(std::shared_ptr<const FlipbookData>, TextureId)> ready);

  // The drain point, once a frame.
  void Update();
  std::size_t Pending() const { return m_requests.size(); }

 private:
  struct Request {
    std::uint64_t due;
    NodeHandle owner, parent;
    bool owned, parented;
    // Runs the load and the callback; called only while owner and parent live.
    std::function<void()> complete;
  };
  void add(NodeHandle owner, NodeHandle parent, std::function<void()> complete);

  Assets* m_assets;  // both outlive the loads
  Scene* m_scene;
  std::uint64_t m_frame = 0;
  std::vector<Request> m_requests;
  std::vector<Request> m_running;  // reused by Update
  bool m_updating = false;
};

}  // namespace view
