#pragma once
// Instantiating view assets from the asset bundles, asynchronously. The
// callbacks run on the main thread, later. Headless there are no bundles: no
// callback is ever made, so nothing waits on one inside a logic frame.

#include <functional>
#include <string>

#include "battle/scene/Scene.h"

namespace HotFix_Common {

// The bundles the battle names.
enum class AssetBundle {
  BattleObject,     // the battle's objects ("Joystick", the "card" slot)
  MagicEffect,      // skill pictures
  EffectAnimation,  // hit animations
  AniBullets,       // bullet animations, hit and immunity effects
  BattleMap,
  BattleMap3V3,
  BattleMapAdv,
};

class AssetLoader {
 public:
  using Ready = std::function<void(SceneObjectHandle)>;
  virtual ~AssetLoader() = default;

  // The bundle path the asset manager publishes for a bundle.
  virtual std::string BundleName(AssetBundle bundle) const;
  // Loads the template `name` from the bundle, instantiates it and hands the
  // instance to `ready`.
  virtual void InstantiateAsync(const std::string& bundlePath, const std::string& name, Ready ready) = 0;
  // ViewAssetFactory.create: loads the view asset at `path`, instantiates it
  // under `parent` and hands it to `ready`.
  virtual void CreateView(const std::string& path, SceneObjectHandle parent, Ready ready) = 0;
};

class HeadlessAssetLoader final : public AssetLoader {
 public:
  void InstantiateAsync(const std::string&, const std::string&, Ready) override {}
  void CreateView(const std::string&, SceneObjectHandle, Ready) override {}
};

}  // namespace HotFix_Common
