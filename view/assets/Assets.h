#pragma once
// The asset layer over bundles below one root: texts, images as sprites,
// flipbooks and object templates, each read once and kept. A failure logs
// one line (LogTools::LogError) and gives none; where an image was expected
// the caller can show the registry's magenta placeholder.
//
// Asset names are looked up as bundles do (file name without extension,
// exact case first); a name given with its extension ("FriendMaterial.mat")
// finds the same asset. Where two files differ only in their extension, a
// name without one finds the kind asked for: ".json" for texts, templates
// and flipbooks, ".png" for images.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "view/anim/FlipbookData.h"
#include "view/assets/Bundle.h"
#include "view/assets/ObjectTemplate.h"
#include "view/render/Textures.h"
#include "view/scene/Scene.h"

namespace view {

// "images/battle:bt_hp_bar1" is the asset "bt_hp_bar1" of the bundle
// "images/battle"; a reference without a colon names an asset of
// `defaultBundle`.
std::pair<std::string_view, std::string_view> SplitAssetReference(std::string_view reference,
                                                                  std::string_view defaultBundle);

class Assets {
 public:
  Assets(std::filesystem::path root, TextureRegistry& textures);

  const std::filesystem::path& Root() const { return m_root; }
  TextureRegistry& Textures() { return *m_textures; }
  // The component types templates may use; register more before loading.
  TemplateComponents& Components() { return m_components; }

  const Bundle* OpenBundle(std::string_view bundle);
  std::optional<std::string> Read(std::string_view bundle, std::string_view asset);
  // The whole image as a sprite (centre pivot, 100 pixels per unit).
  std::optional<SpriteFrame> LoadSprite(std::string_view bundle, std::string_view asset);
  SpriteFrame SpriteOrPlaceholder(std::string_view bundle, std::string_view asset);
  SpriteFrame Placeholder();
  // The flipbook and its sheet's page (the placeholder when the sheet fails).
  std::shared_ptr<const FlipbookData> LoadFlipbook(std::string_view bundle, std::string_view asset, TextureId& sheet);
  std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view bundle, std::string_view asset);

  // For bytes read elsewhere (the shell's loader, which may read a
  // downloaded copy): the template, parsed as the asset of `bundle` (its
  // sprites found there), not kept; none with the reason in `error`.
  std::shared_ptr<const ObjectTemplate> ParseTemplate(std::string_view bundle, std::string_view asset,
                                                      std::string_view bytes, std::string* error = nullptr);
  // The image as a sprite, kept under the same name LoadSprite keeps it, so
  // both share one page; none with the reason in `error`.
  std::optional<SpriteFrame> SpriteFromBytes(std::string_view bundle, std::string_view asset, std::string_view bytes,
                                             std::string* error = nullptr);
  // A node's "components" list in the template form, as a template of
  // `bundle` would read it; throws JsonShapeError.
  std::vector<ComponentBuilder> ParseComponents(const JsonAt& list, std::string_view bundle);
  // The instance's root below `parent`, or none (one line logged) when the
  // template cannot be loaded or the parent is gone.
  NodeHandle Instantiate(Scene& scene, std::string_view bundle, std::string_view asset, NodeHandle parent = {});
  // Forgets every kept asset (after the texture registry was cleared).
  void Clear();

 private:
  class Resources;
  std::optional<std::string> readQuiet(std::string_view bundle, std::string_view asset, std::string_view extension,
                                       std::string& error);
  static std::string Key(std::string_view bundle, std::string_view asset);
  SpriteFrame WholePage(TextureId page) const;

  std::filesystem::path m_root;
  TextureRegistry* m_textures;  // the application's registry; outlives the asset layer
  TemplateComponents m_components;
  std::map<std::string, Bundle, std::less<>> m_bundles;
  std::map<std::string, std::pair<std::shared_ptr<const FlipbookData>, TextureId>, std::less<>> m_flipbooks;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> m_templates;
};

}  // namespace view
