/*
 * Turns the scene tree into the backend's draw list in two stages. Build first has walk gather the
 * enabled cameras and drawables into scratch lists, preparing each drawable and claiming its light
 * on the way; then it runs emit over the gathered entries once per camera, in sorted order.
 * Entries hold pointers to components and to rectangles inside scene nodes, so the tree must stay
 * unchanged until Build returns.
 */
#include "view/scene/DrawListBuilder.h"

#include <algorithm>

#include "view/scene/Camera.h"
#include "view/text/TextLayout.h"

namespace view {

// Only drawables with a slot get here, so an unlit scene pays one test per
// drawable.
std::uint16_t DrawListBuilder::lightOf(const Scene& scene, const Entry& e, DrawList& out) {
  const auto& lightmaps = scene.Lighting().lightmaps;
  const int slot = e.drawable->lightmapIndex;
  if (slot < 0 || static_cast<std::size_t>(slot) >= lightmaps.size() || !lightmaps[slot].colour) return 0;
  // Light numbers are 16-bit and start at 1, with 0 for none, so the list stops at 65535 lights
  // and later drawables go unlit.
  if (out.lights.size() >= 0xffff) return 0;
  Vec4 rect;
  // A width or depth that is zero, negative or not a number is refused before the divisions below.
  if (!e.drawable->LightmapFootprint(e.entity, rect) || !(rect.z > 0) || !(rect.w > 0)) return 0;
  // The footprint's 0..1 coordinates, then the renderer's place in the
  // lightmap, as one mapping from the world's x and z.
  const Vec4 st = e.drawable->lightmapScaleOffset;
  DrawLight& light = out.lights.emplace_back();
  light.lightmap = lightmaps[slot].colour;
  // The z scale is negative because v runs from the far edge. Footprint (10, 20, 4, 8) with
  // scale-offset (0.5, 0.5, 0.25, 0) gives (0.125, -0.0625, -1, 1.75): x = 10 maps to u = 0.25,
  // and the far edge z = 28 to v = 0.
  light.worldToLightmap = {st.x / rect.z, -st.y / rect.w, st.z - rect.x * st.x / rect.z,
                           st.w + (rect.y + rect.w) * st.y / rect.w};
  return static_cast<std::uint16_t>(out.lights.size());
}

void DrawListBuilder::walk(Scene& scene, NodeHandle node, Vec3 parentScale, Font* font, DrawList& out) {
  // Returning here drops the whole subtree, so testing the node's own flag is enough to honour its
  // ancestors' flags.
  if (!scene.ActiveSelf(node)) return;
  const UiRect* rect = scene.GetUiRect(node);
  Vec3 lossy;
  if (rect && rect->screenSpace && rect->canvas == node) {
    lossy = scene.LossyScale(node);  // the screen canvas's fixed placement
  } else {
    // Scale is multiplied on the way down, which spares a climb to the root for each node.
    const Vec3 s = scene.LocalScale(node);
    lossy = {parentScale.x * s.x, parentScale.y * s.y, parentScale.z * s.z};
  }
  if (auto* camera = static_cast<const Camera*>(scene.RoleComponent(node, ComponentRole::Camera));
      camera && camera->enabled)
    m_cameras.push_back({camera, camera->depth});
  if (auto* drawable = static_cast<Drawable*>(scene.RoleComponent(node, ComponentRole::Drawable));
      drawable && drawable->enabled && (!drawable->IsUi() || rect)) {
    Entry& e = m_entries.emplace_back();
    e.drawable = drawable;
    e.entity.world = scene.WorldMatrix(node);
    e.entity.lossyScale = lossy;
    e.entity.layer = static_cast<std::uint8_t>(scene.Layer(node));
    e.entity.rect = rect;
    e.screenUi = drawable->IsUi() && rect->screenSpace;
    // lightOf reads the entity, so this comes after its fields are set.
    e.light = drawable->lightmapIndex >= 0 && !e.screenUi ? lightOf(scene, e, out) : 0;
    drawable->Prepare(e.entity, font);
  }
  for (NodeHandle child : scene.Children(node)) walk(scene, child, lossy, font, out);
}

void DrawListBuilder::emit(const DrawContext& context, bool screenUi, std::uint32_t mask, DrawList& out) const {
  for (const Entry& e : m_entries) {
    if (e.screenUi != screenUi || !(mask & (1u << e.entity.layer))) continue;
    // Emit appends, so the items from this index on belong to this drawable and take its light.
    const std::size_t first = out.items.size();
    e.drawable->Emit(context, e.entity, out.items);
    if (e.light)
      for (std::size_t i = first; i < out.items.size(); ++i) out.items[i].light = e.light;
  }
}

void DrawListBuilder::Build(Scene& scene, WindowSize window, DrawList& out, Font* font) {
  out.Clear();
  m_cameras.clear();
  m_entries.clear();
  const std::uint32_t atlas = font ? font->AtlasGeneration() : 0;
  for (NodeHandle root : scene.Roots()) walk(scene, root, {1, 1, 1}, font, out);
  // A text laid out late in the walk may have grown an atlas page and moved
  // the uvs of texts laid out before it: those lay out again, this frame.
  for (std::uint32_t seen = atlas, pass = 0; font && font->AtlasGeneration() != seen && pass < 4; ++pass) {
    // With generation 3 before the walk and 4 after it, one pass runs, and the loop ends if the
    // generation is still 4. Four passes are the limit, so an atlas that keeps changing cannot
    // hold up the frame.
    seen = font->AtlasGeneration();
    for (Entry& e : m_entries) e.drawable->Prepare(e.entity, font);
  }
  // Stable by depth; an insertion sort, as stable_sort would allocate a
  // buffer every frame and there are only a few cameras.
  for (std::size_t i = 1; i < m_cameras.size(); ++i)
    for (std::size_t j = i; j > 0 && m_cameras[j].depth < m_cameras[j - 1].depth; --j)
      std::swap(m_cameras[j], m_cameras[j - 1]);

  bool uiCamera = false;
  for (const CameraEntry& c : m_cameras) {
    const Camera& camera = *c.camera;
    const PixelRect v = camera.Viewport(window);
    DrawCamera& dc = out.cameras.emplace_back();
    dc.viewProjection = camera.ViewProjection(window);
    dc.x = v.x;
    dc.y = v.y;
    dc.width = v.width;
    dc.height = v.height;
    dc.clearColour = camera.clearColour;
    dc.clearDepth = camera.clearDepth;
    dc.clear = camera.background;
    dc.layerMask = camera.cullingMask;
    dc.batchDisjoint = camera.batchDisjoint;

    DrawContext context;
    context.camera = static_cast<std::uint16_t>(out.cameras.size() - 1);
    const bool screen = camera.projection == Projection::ScreenPixels;
    // An enabled screen-pixel camera, whatever its mask, keeps the fallback camera below from
    // being added.
    uiCamera = uiCamera || screen;
    if (!screen) {
      const Quat r = scene.WorldRotation(camera.Node());
      context.right = Rotate(r, {1, 0, 0});
      context.up = Rotate(r, {0, 1, 0});
      context.forward = Rotate(r, {0, 0, 1});
    }
    emit(context, screen, camera.cullingMask, out);
  }

  const bool screenUi = std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.screenUi; });
  if (screenUi && !uiCamera) {
    DrawCamera& dc = out.cameras.emplace_back();
    dc.viewProjection = PixelOrthographic(static_cast<float>(window.width), static_cast<float>(window.height));
    dc.width = window.width;
    dc.height = window.height;
    DrawContext context;
    context.camera = static_cast<std::uint16_t>(out.cameras.size() - 1);
    emit(context, true, 0xffffffffu, out);
  }
}

}  // namespace view
