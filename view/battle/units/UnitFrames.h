#pragma once
// The battle screen's asset loader port: the units' frames are the unit
// views' (CreateView instantiates the template, "unit" of the battle
// template bundle, on a later frame below the node of the unit's object,
// makes the object "View" below the unit's and ties the two); everything
// else goes to the loader the screen was given (the shell's, or none).
//
// A frame that arrives after its unit's object (or the battle) has gone is
// destroyed and nothing is called. One whose template cannot be loaded is
// an empty frame, so its unit's visual still loads and its player can be
// ready: a missing template must not hold the battle at its start.

#include <memory>

#include "battle/ports/AssetLoader.h"

namespace view::battle {

class UnitViewContext;

class UnitFrames final : public HotFix_Common::AssetLoader {
 public:
  UnitFrames(std::weak_ptr<UnitViewContext> context, std::shared_ptr<HotFix_Common::AssetLoader> given)
      : m_context(std::move(context)), m_given(std::move(given)) {}

  std::string BundleName(HotFix_Common::AssetBundle bundle) const override { return m_given->BundleName(bundle); }
  void InstantiateAsync(const std::string& bundlePath, const std::string& name, Ready ready) override {
    m_given->InstantiateAsync(bundlePath, name, std::move(ready));
  }
  // `path` names a template of the battle template bundle.
  void CreateView(const std::string& path, HotFix_Common::SceneObjectHandle parent, Ready ready) override;

 private:
  std::weak_ptr<UnitViewContext> m_context;
  std::shared_ptr<HotFix_Common::AssetLoader> m_given;
};

}  // namespace view::battle
