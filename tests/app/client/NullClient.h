#pragma once
// The client as the program runs it with --null-platform, on a case's
// folders, with the Null platform's input at hand.

#include <functional>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "ClientFolders.h"
#include "app/client/Client.h"
#include "tests/view/support/Input.h"
#include "view/platform/FixedStepPlatform.h"
#include "view/platform/NullPlatform.h"

namespace clienttest {

struct NullClient {
  using Adjust = std::function<void(app::ClientSetup&)>;
  explicit NullClient(const ClientFolders& folders, const Adjust& adjust = {})
      : platform(std::make_unique<view::NullPlatform>(view::PlatformOptions{}), view::NullPlatform::kDefaultStep),
        client(platform, setup(folders, adjust)) {}

  static app::ClientSetup setup(const ClientFolders& folders, const Adjust& adjust) {
    app::ClientSetup s;
    s.dataFolder = folders.data();
    s.resources = folders.packaged();
    if (adjust) adjust(s);
    return s;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(client.Frame());
  }
  view::Scene& scene() { return client.Stage().GetScene(); }
  int roots(std::string_view name) {
    int n = 0;
    for (const auto root : scene().Roots()) n += scene().Name(root) == name;
    return n;
  }
  view::NullPlatform& input() { return static_cast<view::NullPlatform&>(platform.Inner()); }
  // A left click at window pixels, seen by the next frame.
  void Click(float x, float y) {
    input().Push(viewtest::Pointer(view::InputKind::PointerDown, 0, x, y));
    input().Push(viewtest::Pointer(view::InputKind::PointerUp, 0, x, y));
  }

  view::FixedStepPlatform platform;
  app::Client client;
};

}  // namespace clienttest
