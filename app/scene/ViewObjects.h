#pragma once
// The shell's objects on the view layer: the app::ObjectFactory the client
// installs. Objects are nodes of one view scene; textures are pages of the
// asset layer's registry (decoded by the image codec, shared with the
// templates' own sprites); templates are the asset layer's object templates,
// parsed with its component registry; scenes are the JSON scenes of
// SceneFile.h, which LoadedScenes tracks.
//
// Scene loads and unloads are checked when asked for (a scene that does not
// read, or names a template that does not, changes nothing and says why in
// one line) and carried out by EndFrame, which the application calls after
// each stage frame: never inside a component's update, a routine or a
// callback that asked for them.
//
// What it makes lives as long as it does, except objects (the scene's) and
// templates replaced by changed bytes under the same name. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "app/scene/LoadedScenes.h"
#include "app/scene/ObjectFactory.h"
#include "view/assets/Assets.h"
#include "view/core/SlotMap.h"
#include "view/scene/Scene.h"

namespace app {

class ViewObjects final : public ObjectFactory {
 public:
  // The scene and the asset layer belong to the application and outlive this.
  ViewObjects(view::Scene& scene, view::Assets& assets);

  view::Scene& Scene() const { return *m_scene; }
  view::Assets& Assets() const { return *m_assets; }
  const LoadedScenes& Scenes() const { return m_scenes; }

  std::optional<TextureHandle> MakeTexture(std::string_view name, std::string_view bytes) override;
  // The same sprite for the same texture and parameters.
  SpriteHandle MakeSprite(TextureHandle texture, const SpriteParams& params) override;
  // The same template for the same name and bytes.
  std::optional<TemplateHandle> MakeTemplate(std::string_view name, std::string_view bytes) override;
  // Named after the template's root, with "(Clone)" after it.
  ObjectHandle Instantiate(TemplateHandle source) override;
  ObjectHandle CreateObject(std::string_view name, bool persistent) override;
  bool Alive(ObjectHandle object) const override;
  bool Alive(TextureHandle texture) const override;
  void Destroy(ObjectHandle object) override;
  void SetLocalPosition(ObjectHandle object, view::Vec3 position) override;
  bool SetLayer(ObjectHandle object, int layer) override;
  bool LoadScene(std::string_view name, std::string_view bytes, LoadSceneMode mode) override;
  bool UnloadScene(std::string_view name) override;

  // The object survives single scene loads; false for one that is gone or
  // not at the top of the scene.
  bool KeepAcrossLoads(ObjectHandle object);
  // What a sprite draws (none for an unknown handle), and how it was cut.
  std::optional<view::SpriteFrame> Sprite(SpriteHandle sprite) const;
  std::optional<SpriteParams> SpriteCut(SpriteHandle sprite) const;
  std::shared_ptr<const view::ObjectTemplate> Template(TemplateHandle source) const;

  // Carries out the scene changes asked for since the last call, in order.
  void EndFrame();
  std::size_t PendingSceneChanges() const { return m_pending.size(); }

 private:
  struct SpriteEntry {
    TextureHandle texture;
    SpriteParams params;
    view::SpriteFrame frame;
  };
  struct TemplateEntry {
    TemplateHandle handle;
    std::size_t size = 0, hash = 0;  // of the bytes it was read from
  };
  // A scene root ready to be made: checked when the load was asked for.
  struct PreparedRoot {
    std::string name;
    bool active = true;
    std::shared_ptr<const view::ObjectTemplate> source;  // none: an empty object
    std::vector<view::ComponentBuilder> components;
  };
  struct SceneLoad {
    std::string name;
    LoadSceneMode mode;
    std::vector<PreparedRoot> roots;
  };
  struct SceneUnload {
    std::string name;
  };
  using Change = std::variant<SceneLoad, SceneUnload>;

  std::optional<std::vector<PreparedRoot>> prepare(std::string_view name, std::string_view bytes);
  void apply(SceneLoad& load);
  // The texture and the parameters' bits (a NaN from a script still orders).
  using SpriteKey = std::tuple<std::uint32_t, std::uint32_t, std::vector<std::uint32_t>>;
  static SpriteKey spriteKey(TextureHandle texture, const SpriteParams& p);

  view::Scene* m_scene;
  view::Assets* m_assets;
  LoadedScenes m_scenes;
  view::SlotMap<view::TextureId, TextureTag> m_textures;
  std::map<std::uint32_t, TextureHandle> m_textureOfPage;
  view::SlotMap<SpriteEntry, SpriteTag> m_sprites;
  std::map<SpriteKey, SpriteHandle> m_spriteOfCut;
  view::SlotMap<std::shared_ptr<const view::ObjectTemplate>, TemplateTag> m_templates;
  std::map<std::string, TemplateEntry, std::less<>> m_templateOfName;
  std::vector<Change> m_pending;
};

}  // namespace app
