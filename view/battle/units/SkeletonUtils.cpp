/*
 * Builds the node for a named flipbook and hands it to a callback. A name the bundle lacks or
 * cannot load answers with no node, an effect template is instantiated whole, and bare flipbook
 * data is wrapped in a new node with its own sprite.
 */
#include "view/battle/units/SkeletonUtils.h"

#include "view/anim/Flipbook.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle::SkeletonUtils {

void CreateSkeletonAnimationAsync(UnitViewContext& context, const std::string& bundle, const std::string& name,
                                  NodeHandle parent, std::function<void(NodeHandle)> ready) {
  if (!context.Has(bundle, name)) {
    // The empty answer is put off as well, so the callback does not run inside this call.
    context.loads.Later(parent, [ready = std::move(ready)] {
      if (ready) ready({});
    });
    return;
  }
  // An effect template (its root carries the flipbook) instantiates as one.
  if (context.IsTemplate(bundle, name)) {
    context.Instantiate(bundle, name, parent, parent, std::move(ready));
    return;
  }
  Scene* scene = &context.scene;
  context.loads.LoadFlipbookAsync(
      bundle, name, parent,
      [scene, parent, name, ready = std::move(ready)](std::shared_ptr<const FlipbookData> data, TextureId sheet) {
        if (!data) {
          if (ready) ready({});
          return;
        }
        const NodeHandle node = scene->Create(name, parent);
        scene->SetLayer(node, scene->Layer(parent));
        scene->Add<SpriteRenderer>(node);
        Flipbook* book = scene->Add<Flipbook>(node);
        book->SetData(std::move(data), sheet);
        if (ready) ready(node);
      });
}

}  // namespace view::battle::SkeletonUtils
