/*
 * Appends a draw item filled with the fields graphics share and returns it for the caller to
 * complete; the reference holds only until `out` grows again.
 */
#include "view/ui/Graphic.h"

namespace view {

DrawItem& Graphic::NewItem(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const {
  DrawItem& item = out.emplace_back();
  item.camera = context.camera;
  item.layer = entity.layer;
  item.material = material;
  item.sortOrder = entity.rect ? entity.rect->sortingOrder : 0;
  return item;
}

}  // namespace view
