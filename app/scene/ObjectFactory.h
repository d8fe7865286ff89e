#pragma once
// What the shell needs of the scene layer: textures, sprites and object
// templates made from bundle bytes, instances of templates, and scenes. The
// view layer's node tree implements it (ViewObjects); tests use a fake.
//
// Objects are the view scene's nodes and are named by its handles; the rest
// by generation-checked handles too, so a loader callback or a cache entry
// that outlives its object finds nothing. Main thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "view/core/Handle.h"
#include "view/core/Math.h"
#include "view/scene/NodeHandle.h"

namespace app {

using ObjectHandle = view::NodeHandle;
using TextureHandle = view::Handle<struct TextureTag>;
using SpriteHandle = view::Handle<struct SpriteTag>;
using TemplateHandle = view::Handle<struct TemplateTag>;

// How a sprite cuts its texture: always the whole texture.
struct SpriteParams {
  view::Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  unsigned extrude = 0;
  int meshType = 1;  // 0 full rectangle, 1 tight
  view::Vec4 border{};  // left, bottom, right, top, in pixels
  friend bool operator==(const SpriteParams&, const SpriteParams&) = default;
};

enum class LoadSceneMode { Single, Additive };

class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;

  // `name` is the asset's reference, "bundle:asset" (a template finds its
  // own sprites in that bundle); a plain name is an asset of no bundle.
  // What the factory refuses it says why in one logged line.

  // A texture decoded from an asset's bytes; none when they are no image.
  virtual std::optional<TextureHandle> MakeTexture(std::string_view name, std::string_view bytes) = 0;
  virtual SpriteHandle MakeSprite(TextureHandle texture, const SpriteParams& params) = 0;
  // An object template read from an asset's bytes; none when they are none.
  virtual std::optional<TemplateHandle> MakeTemplate(std::string_view name, std::string_view bytes) = 0;
  // A new instance of the template (at the scene root); empty when the
  // template is gone.
  virtual ObjectHandle Instantiate(TemplateHandle source) = 0;
  // A new empty object; `persistent` ones survive scene changes.
  virtual ObjectHandle CreateObject(std::string_view name, bool persistent) = 0;

  virtual bool Alive(ObjectHandle object) const = 0;
  virtual bool Alive(TextureHandle texture) const = 0;
  // Templates live as long as the scene layer unless it says otherwise.
  virtual bool Alive(TemplateHandle source) const { return static_cast<bool>(source); }
  virtual void Destroy(ObjectHandle object) = 0;
  virtual void SetLocalPosition(ObjectHandle object, view::Vec3 position) = 0;
  // The object and everything below it on `layer` (0..31); false when the
  // object is gone or the layer is out of range.
  virtual bool SetLayer(ObjectHandle object, int layer) = 0;

  // Replaces (single) or adds to (additive) the loaded scenes with the scene
  // read from an asset's bytes; false when they are no scene. The change
  // itself may wait for the end of the frame.
  virtual bool LoadScene(std::string_view name, std::string_view bytes, LoadSceneMode mode) = 0;
  // Unloads a loaded scene by name, its objects with it; false when no such
  // scene is loaded. The same wait applies.
  virtual bool UnloadScene(std::string_view name) = 0;
};

// The factory the shell uses; none until the view layer installs one.
std::shared_ptr<ObjectFactory> Objects();
void InstallObjects(std::shared_ptr<ObjectFactory> objects);

}  // namespace app
