#pragma once
// The panels on a scene of their own, stepped a frame at a time: each
// panel's lines after a frame, as it shows them.

#include <memory>
#include <vector>

#include "app/debug/DebugPanel.h"
#include "view/scene/Scene.h"

namespace paneltest {

struct Panels {
  template <class P, class... Args>
  P* add(Args&&... args) {
    auto* p = scene.Add<P>(scene.Create("panel"), std::forward<Args>(args)...);
    all.push_back(p);
    return p;
  }
  void frame() { scene.Update(1.0f / 60); }
  view::Scene scene;
  std::vector<app::DebugPanel*> all;
};

}  // namespace paneltest
