#include "view/render/DrawBatches.h"

#include <algorithm>

namespace view {
namespace {

// Two items light alike when both are unlit or their lights are equal (two
// renderers on one lightmap at one place still batch).
bool sameLight(const DrawList& list, std::uint16_t a, std::uint16_t b) {
  if (a == b) return true;
  const DrawLight* la = list.Light(a);
  const DrawLight* lb = list.Light(b);
  return la && lb ? *la == *lb : la == lb;
}

}  // namespace

void DrawPlan::Build(const DrawList& list) {
  m_keys.clear();
  m_order.clear();
  m_batches.clear();
  m_cameras.assign(list.cameras.size(), CameraBatches{});

  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.camera >= list.cameras.size()) continue;
    if (!LayerVisible(list.cameras[item.camera].layerMask, item.layer)) continue;
    // Camera in the high bits, the signed order shifted to unsigned below it;
    // the index breaks ties, so std::sort (which allocates nothing) gives the
    // stable order.
    const std::uint64_t order = static_cast<std::uint64_t>(static_cast<std::int64_t>(item.sortOrder) + 0x80000000ll);
    m_keys.push_back(Key{(static_cast<std::uint64_t>(item.camera) << 32) | order, static_cast<std::uint32_t>(i)});
  }
  std::sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) {
    return a.cameraAndOrder != b.cameraAndOrder ? a.cameraAndOrder < b.cameraAndOrder : a.index < b.index;
  });

  for (const Key& key : m_keys) {
    const DrawItem& item = list.items[key.index];
    const auto at = static_cast<std::uint32_t>(m_order.size());
    m_order.push_back(key.index);
    if (!m_batches.empty()) {
      DrawBatch& last = m_batches.back();
      if (last.camera == item.camera && last.material == item.material && last.texture == item.texture &&
          sameLight(list, last.light, item.light)) {
        ++last.count;
        continue;
      }
    }
    m_batches.push_back(DrawBatch{item.camera, item.material, item.texture, item.light, at, 1});
    CameraBatches& camera = m_cameras[item.camera];
    if (camera.count == 0) camera.first = static_cast<std::uint32_t>(m_batches.size() - 1);
    ++camera.count;
  }
}

DrawStats DrawPlan::Stats() const {
  return DrawStats{static_cast<int>(m_batches.size()), static_cast<int>(m_order.size())};
}

}  // namespace view
