#pragma once
// How a backend draws a DrawList: the items of each camera in sortOrder
// (ties keep submission order), cut into batches of consecutive items that
// share material, texture and light; one batch is one draw call. On a
// camera marked batchDisjoint items wholly outside the view are left out,
// and an item may join a batch a few back when it shares no pixel (by its
// screen box) with any item drawn between. Every backend plans
// with this, so the Null backend reports the draw calls the GL one makes.
//
// Items whose camera index does not exist, whose layer the camera's mask
// leaves out, or whose colour is fully transparent (alpha 0 or below: they
// blend to nothing) are not drawn and split no batch. The planner keeps its buffers between frames:
// a steady scene plans without allocating.

#include <cstdint>
#include <span>
#include <vector>

#include "view/render/DrawList.h"

namespace view {

struct DrawBatch {
  std::uint16_t camera = 0;
  Material material = Material::Textured;
  TextureId texture;
  std::uint16_t light = 0;  // as DrawItem::light, of the batch's items
  std::uint32_t first = 0;  // into DrawPlan::Order()
  std::uint32_t count = 0;
};

// The batches of one camera, into DrawPlan::Batches().
struct CameraBatches {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class DrawPlan {
 public:
  void Build(const DrawList& list);

  // Item indices in drawing order.
  std::span<const std::uint32_t> Order() const { return m_order; }
  std::span<const DrawBatch> Batches() const { return m_batches; }
  // One entry per camera of the list, in the list's camera order.
  std::span<const CameraBatches> Cameras() const { return m_cameras; }
  DrawStats Stats() const;

  // An item's extent in normalised device coordinates (disjoint cameras).
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

 private:
  struct Key {
    std::uint64_t cameraAndOrder;
    std::uint32_t index;
  };
  // A batch's items as a list through m_next (positions in m_keys), and
  // the box around them.
  struct Links {
    Box box;
    std::uint32_t head = 0, tail = 0;
  };
  bool overlapsBatch(std::uint32_t batch, const Box& box) const;

  std::vector<Key> m_keys;
  std::vector<std::uint32_t> m_order;
  std::vector<DrawBatch> m_batches;
  std::vector<CameraBatches> m_cameras;
  std::vector<Links> m_links;      // per batch
  std::vector<Box> m_boxes;        // per position in m_keys
  std::vector<std::uint32_t> m_next;  // per position in m_keys
  // Per page and material (page * 3 + material): the latest batch of an
  // unlit item, valid while its run is the current camera's.
  struct Latest {
    std::uint64_t run = 0;
    std::uint32_t batch = 0;
  };
  std::vector<Latest> m_latest;
  std::uint64_t m_run = 0;
};

// Whether a camera with this mask draws items of this layer (layers past 31
// are in no mask).
constexpr bool LayerVisible(std::uint32_t mask, std::uint8_t layer) {
  return layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace view
