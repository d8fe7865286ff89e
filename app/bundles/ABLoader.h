#pragma once
// Fetches bundles for the bundle manager: a request per bundle, done on a
// later frame (at once when the bundle is already open). Open bundles stay
// open (a view::Bundle holds only its index) until Unload or Configure; a
// bundle that could not be opened is not remembered, so a later request
// tries again. Where a bundle is opened from is the set-up's choice (the
// download folder for an updated bundle, else the packaged bundles).
//
// Main thread; requests advance as routines on the RoutineManager.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/assets/Bundle.h"

namespace app {

class ABLoaderRequest {
 public:
  explicit ABLoaderRequest(std::string name) : m_name(std::move(name)) {}

  const std::string& Name() const { return m_name; }
  bool isDone() const { return m_done; }
  // Empty on success.
  const std::string& error() const { return m_error; }
  // The open bundle once done; none on failure.
  const std::shared_ptr<const view::Bundle>& bundle() const { return m_bundle; }
  // 0 until done, then 1.
  float progress() const { return m_done ? 1.0f : 0.0f; }
  // The bundle file's size once done.
  std::uint64_t downloadedBytes() const { return m_bytes; }

 private:
  friend class ABLoader;
  friend class ABLoaderOpening;
  std::string m_name;
  bool m_done = false;
  std::string m_error;
  std::shared_ptr<const view::Bundle> m_bundle;
  std::uint64_t m_bytes = 0;
};

class ABLoader {
 public:
  using RootFor = std::function<std::filesystem::path(std::string_view bundle)>;

  // Where bundles are opened from; every open bundle is let go.
  static void Configure(RootFor rootFor);
  // The request for the bundle; a request still under way for the same
  // bundle is shared.
  static std::shared_ptr<ABLoaderRequest> LoadAB(std::string_view name);
  // Lets go of an open bundle (what was made from it stays).
  static void Unload(std::string_view name);
  // Where the bundle's archive is looked for (for log lines).
  static std::string AddressOf(std::string_view name);
  // The bundles opened since Configure, in the order they were opened.
  static std::vector<std::string> OpenedOrder();
};

}  // namespace app
