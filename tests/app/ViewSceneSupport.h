#pragma once
// The shell's objects on a real view scene: a resource root to write
// bundles (and PNGs) into, the asset layer over it, a view scene, the
// factory installed, and one frame of the application's loop.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/loader/SimpleLoader.h"
#include "app/routine/RoutineManager.h"
#include "app/scene/ViewObjects.h"
#include "view/assets/Assets.h"
#include "view/render/ImageCodec.h"
#include "view/scene/Scene.h"

namespace apptest {

// A w x h picture of one colour, written with the codec.
inline void WritePicture(const std::filesystem::path& file, int w, int h, std::uint8_t r, std::uint8_t g,
                         std::uint8_t b) {
  view::Image image;
  image.width = w;
  image.height = h;
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(view::WritePng(image, file));
}

// Root: the resource folder (battletest::TempDir or a subclass).
template <class Root = battletest::TempDir>
class ShellSceneOn {
 public:
  ShellSceneOn() {
    app::SimpleLoader::Configure(app::LoaderSetup{root.path(), {}, {}});
    app::InstallObjects(objects);
  }
  ~ShellSceneOn() {
    app::RoutineManager::StopRoutineAll();
    app::InstallObjects(nullptr);
    app::SimpleLoader::Configure({});
  }
  ShellSceneOn(const ShellSceneOn&) = delete;
  ShellSceneOn& operator=(const ShellSceneOn&) = delete;

  void WritePicture(const std::filesystem::path& relative, int w, int h, std::uint8_t r, std::uint8_t g,
                    std::uint8_t b) const {
    apptest::WritePicture(root.path() / relative, w, h, r, g, b);
  }

  // The application's frame after the stage's: routines, the scene
  // changes asked for, then the frees.
  void Frame(double seconds = 1.0 / 60) {
    app::RoutineManager::Step(seconds);
    objects->EndFrame();
    scene.EndFrame();
  }

  Root root;
  view::TextureRegistry textures;
  view::Assets assets{root.path(), textures};
  view::Scene scene;
  std::shared_ptr<app::ViewObjects> objects = std::make_shared<app::ViewObjects>(scene, assets);
};

using ShellScene = ShellSceneOn<>;

}  // namespace apptest
