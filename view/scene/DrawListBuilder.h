#pragma once
// The draw-list producer: once a frame it walks the active tree and writes
// the flat DrawList the backend draws. Cameras go in increasing depth (scene
// order for equal depths); each camera gets the items of the drawables on
// the layers of its mask, in tree order: world cameras the sprites and world
// canvases, UI cameras the screen canvases. When the scene has screen
// canvases and no UI camera, one is added last over the whole window.
// A drawable whose lightmap slot names one of the scene's lightmaps gets
// one light of the list (DrawList::lights) for all its items.
//
// The builder keeps its scratch lists and the DrawList keeps its capacity,
// so a steady scene allocates nothing per frame.

#include <vector>

#include "view/platform/Platform.h"
#include "view/render/DrawList.h"
#include "view/scene/Drawable.h"
#include "view/scene/Scene.h"

namespace view {

class Camera;
class Font;

class DrawListBuilder {
 public:
  // Call LayoutUi first when the scene has canvases.
  void Build(Scene& scene, WindowSize window, DrawList& out, Font* font = nullptr);

 private:
  struct CameraEntry {
    const Camera* camera;
    int depth;
  };
  struct Entry {
    Drawable* drawable;
    DrawEntity entity;
    bool screenUi;
    std::uint16_t light;  // as DrawItem::light
  };
  void walk(Scene& scene, NodeHandle node, Vec3 parentScale, Font* font, DrawList& out);
  static std::uint16_t lightOf(const Scene& scene, const Entry& entry, DrawList& out);
  void emit(const DrawContext& context, bool screenUi, std::uint32_t mask, DrawList& out) const;

  std::vector<CameraEntry> m_cameras;
  std::vector<Entry> m_entries;
};

}  // namespace view
