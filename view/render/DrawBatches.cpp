#include "view/render/DrawBatches.h"

#include <algorithm>
#include <limits>


namespace view {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// How many batches back a disjoint item may join the latest batch of its
// page: enough for a few units' bars and pictures, few enough to stay
// cheap; a batch of more items than kScanItems is passed by its whole box
// only.
constexpr std::uint32_t kLookBack = 24;
constexpr std::uint32_t kScanItems = 8;
// Boxes are grown by this much of the view (about 5 pixels on 1280), so a
// rounding difference with the GPU's transform never lets two items that
// touch a common pixel change order.
constexpr float kMargin = 2.0f / 256;

// Two items light alike when both are unlit or their lights are equal (two
// renderers on one lightmap at one place still batch).
bool sameLight(const DrawList& list, std::uint16_t a, std::uint16_t b) {
  if (a == b) return true;
  const DrawLight* la = list.Light(a);
  const DrawLight* lb = list.Light(b);
  return la && lb ? *la == *lb : la == lb;
}

// The quad's box in normalised device coordinates; everything when a corner
// lies at or behind the eye (its projection would wrap). Only the x, y and w
// rows of the column-major matrix matter.
DrawPlan::Box ScreenBox(const Mat4& vp, const DrawQuad& quad) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float* m = vp.m;
  DrawPlan::Box box{kInf, kInf, -kInf, -kInf};
  for (const Vec3& c : quad.corner) {
    const float w = m[3] * c.x + m[7] * c.y + m[11] * c.z + m[15];
    if (!(w > 1e-6f)) return {-kInf, -kInf, kInf, kInf};
    const float x = (m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12]) / w;
    const float y = (m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13]) / w;
    box.x0 = std::min(box.x0, x);
    box.y0 = std::min(box.y0, y);
    box.x1 = std::max(box.x1, x);
    box.y1 = std::max(box.y1, y);
  }
  return {box.x0 - kMargin, box.y0 - kMargin, box.x1 + kMargin, box.y1 + kMargin};
}

// NaN boxes overlap everything, as they fail every comparison.
bool Overlap(const DrawPlan::Box& a, const DrawPlan::Box& b) {
  return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0);
}

}  // namespace

bool DrawPlan::overlapsBatch(std::uint32_t batch, const Box& box) const {
  const Links& links = m_links[batch];
  if (!Overlap(links.box, box)) return false;
  if (m_batches[batch].count > kScanItems) return true;
  for (std::uint32_t k = links.head; k != kNone; k = m_next[k])
    if (Overlap(m_boxes[k], box)) return true;
  return false;
}

void DrawPlan::Build(const DrawList& list) {
  m_keys.clear();
  m_order.clear();
  m_batches.clear();
  m_links.clear();
  m_boxes.clear();
  m_next.clear();
  m_cameras.assign(list.cameras.size(), CameraBatches{});

  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.camera >= list.cameras.size()) continue;
    if (!LayerVisible(list.cameras[item.camera].layerMask, item.layer)) continue;
    // Fully transparent: it would blend to nothing, in every material. UI
    // raycast blockers cover the whole screen this way.
    if (item.colour.a <= 0) continue;
    // Camera in the high bits, the signed order shifted to unsigned below it;
    // the index breaks ties, so std::sort (which allocates nothing) gives the
    // stable order.
    const std::uint64_t order = static_cast<std::uint64_t>(static_cast<std::int64_t>(item.sortOrder) + 0x80000000ll);
    m_keys.push_back(Key{(static_cast<std::uint64_t>(item.camera) << 32) | order, static_cast<std::uint32_t>(i)});
  }
  std::sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) {
    return a.cameraAndOrder != b.cameraAndOrder ? a.cameraAndOrder < b.cameraAndOrder : a.index < b.index;
  });

  m_boxes.resize(m_keys.size());
  m_next.assign(m_keys.size(), kNone);
  std::size_t drawn = 0;
  // Each item joins the last batch when it shares its state; on a disjoint
  // camera it may join one further back, past batches it shares no pixel with.
  std::uint32_t cameraFirst = 0;
  int camera = -1;
  for (std::uint32_t k = 0; k < m_keys.size(); ++k) {
    const DrawItem& item = list.items[m_keys[k].index];
    if (item.camera != camera) {
      camera = item.camera;
      cameraFirst = static_cast<std::uint32_t>(m_batches.size());
      ++m_run;  // forgets the latest batches of the camera before
    }
    const DrawCamera& cam = list.cameras[item.camera];
    Box box;
    if (cam.batchDisjoint) {
      box = ScreenBox(cam.viewProjection, item.quad);
      // Wholly outside the view it would draw no pixel; what is left is cut
      // to the view, where only overlaps matter.
      if (box.x1 < -1 || box.x0 > 1 || box.y1 < -1 || box.y0 > 1) continue;
      box = {std::max(box.x0, -1 - kMargin), std::max(box.y0, -1 - kMargin), std::min(box.x1, 1 + kMargin),
             std::min(box.y1, 1 + kMargin)};
    }
    m_boxes[k] = box;
    std::uint32_t join = kNone;
    const auto sameState = [&](const DrawBatch& b) {
      return b.material == item.material && b.texture == item.texture && sameLight(list, b.light, item.light);
    };
    const auto last = static_cast<std::uint32_t>(m_batches.size());
    if (last > cameraFirst && sameState(m_batches[last - 1])) {
      join = last - 1;
    } else if (cam.batchDisjoint && item.light == 0) {
      // The latest batch of this page and material on this camera, if it is
      // near enough and nothing drawn since meets the item.
      const std::size_t slot = static_cast<std::size_t>(item.texture.value) * 3 + static_cast<std::size_t>(item.material);
      if (slot < m_latest.size() && m_latest[slot].run == m_run) {
        const std::uint32_t j = m_latest[slot].batch;
        if (j >= cameraFirst && last - j <= kLookBack && sameState(m_batches[j])) {
          join = j;
          for (std::uint32_t between = j + 1; between < last && join != kNone; ++between)
            if (overlapsBatch(between, box)) join = kNone;
        }
      }
    }
    if (join == kNone) {
      join = static_cast<std::uint32_t>(m_batches.size());
      m_batches.push_back(DrawBatch{item.camera, item.material, item.texture, item.light, 0, 0});
      m_links.push_back(Links{box, k, k});
      CameraBatches& c = m_cameras[item.camera];
      if (c.count == 0) c.first = join;
      ++c.count;
    } else {
      Links& links = m_links[join];
      m_next[links.tail] = k;
      links.tail = k;
      links.box = {std::min(links.box.x0, box.x0), std::min(links.box.y0, box.y0), std::max(links.box.x1, box.x1),
                   std::max(links.box.y1, box.y1)};
    }
    ++m_batches[join].count;
    ++drawn;
    if (cam.batchDisjoint && item.light == 0) {
      const std::size_t slot = static_cast<std::size_t>(item.texture.value) * 3 + static_cast<std::size_t>(item.material);
      if (slot >= m_latest.size()) m_latest.resize(slot + 1);
      m_latest[slot] = {m_run, join};
    }
  }

  // Batches in creation order, each one's items in their own order.
  m_order.resize(drawn);
  std::uint32_t at = 0;
  for (std::size_t b = 0; b < m_batches.size(); ++b) {
    m_batches[b].first = at;
    for (std::uint32_t k = m_links[b].head; k != kNone; k = m_next[k]) m_order[at++] = m_keys[k].index;
  }
}

DrawStats DrawPlan::Stats() const {
  return DrawStats{static_cast<int>(m_batches.size()), static_cast<int>(m_order.size())};
}

}  // namespace view
