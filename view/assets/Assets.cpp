/*
 * Turns bundle and asset names into parsed, shared objects and keeps bundles, images, flipbooks
 * and templates, while raw texts are read afresh on each call. A load goes through readQuiet,
 * which opens the bundle and picks the file, and then through a parser or the image decoder.
 * Images are kept in the texture registry, the rest in this object's maps. Parsing a template
 * calls back into the same object through Resources, so the sprites and flipbooks it names are
 * loaded on the way. A load that yields nothing is not remembered, so the next request tries
 * again.
 */
#include "view/assets/Assets.h"

#include "battle/ports/LogTools.h"
#include "view/render/ImageCodec.h"

namespace view {

namespace {

void LogFailure(const std::string& line) { HotFix_Common::LogTools::LogError(line); }

// Cuts at the last dot only: "a.b.json" gives "a.b". A leading dot does not start an extension, so
// ".x" stays whole. The result is a view into `name` and must not outlive it.
std::string_view Stem(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::pair<std::string_view, std::string_view> SplitAssetReference(std::string_view reference,
                                                                  std::string_view defaultBundle) {
  // The first colon divides, so "a:b:c" gives "a" and "b:c". Both parts are views into the
  // arguments, whose strings must outlive them.
  const auto colon = reference.find(':');
  if (colon == std::string_view::npos) return {defaultBundle, reference};
  return {reference.substr(0, colon), reference.substr(colon + 1)};
}

// What a template loaded from one bundle looks up while it is parsed.
class Assets::Resources : public TemplateResources {
 public:
  // Holds only a view of the bundle name, so an instance must not outlive the caller's string; the
  // two parse methods below keep it on the stack for one parse.
  Resources(Assets& assets, std::string_view bundle) : m_assets(assets), m_bundle(bundle) {}
  SpriteFrame Sprite(std::string_view reference) override {
    const auto [bundle, asset] = SplitAssetReference(reference, m_bundle);
    return m_assets.SpriteOrPlaceholder(bundle, asset);
  }
  std::shared_ptr<const FlipbookData> Flipbook(std::string_view reference, TextureId& sheet) override {
    const auto [bundle, asset] = SplitAssetReference(reference, m_bundle);
    return m_assets.LoadFlipbook(bundle, asset, sheet);
  }
  SpriteFrame Placeholder() override { return m_assets.Placeholder(); }

 private:
  Assets& m_assets;
  std::string_view m_bundle;
};

Assets::Assets(std::filesystem::path root, TextureRegistry& textures) : m_root(std::move(root)), m_textures(&textures) {}

// Gives one key whether or not the extension was written: "bar.png" and "bar" of bundle "ui" both
// become "ui/bar". A flipbook and its sheet may share a key, because each kind has its own store.
std::string Assets::Key(std::string_view bundle, std::string_view asset) {
  return std::string(bundle) + "/" + std::string(Stem(asset));
}

const Bundle* Assets::OpenBundle(std::string_view bundle) {
  // The pointer stays good until Clear, since adding to a std::map does not move its elements.
  if (const auto it = m_bundles.find(bundle); it != m_bundles.end()) return &it->second;
  std::string error;
  auto opened = Bundle::Open(m_root, bundle, &error);
  if (!opened) {
    LogFailure("assets: " + error);
    return nullptr;
  }
  return &m_bundles.emplace(std::string(bundle), std::move(*opened)).first->second;
}

std::optional<std::string> Assets::readQuiet(std::string_view bundle, std::string_view asset,
                                             std::string_view extension, std::string& error) {
  // Opened here rather than through OpenBundle, which logs by itself: the reason goes to the
  // caller, who puts it in its own single line.
  if (const auto it = m_bundles.find(bundle); it == m_bundles.end()) {
    std::string why;
    auto opened = Bundle::Open(m_root, bundle, &why);
    if (!opened) {
      error = why;
      return std::nullopt;
    }
    m_bundles.emplace(std::string(bundle), std::move(*opened));
  }
  const Bundle& b = m_bundles.find(bundle)->second;
  // True when the name has something that looks like an extension; such a name is tried as a full
  // file name, without adding `extension`.
  const bool dotted = Stem(asset) != asset;
  // "flip_bob" with ".json" tries the file "flip_bob.json" first, so a sheet "flip_bob.png" in the
  // same bundle is not taken by mistake. Only when that fails does the search by stem accept
  // another extension.
  if (auto bytes = b.ReadFile(dotted ? std::string(asset) : std::string(asset) + std::string(extension))) return bytes;
  if (auto bytes = b.Read(asset)) return bytes;
  // Last resort for a dotted name: "card.mat" matches neither a file "card.mat" nor a stem
  // "card.mat", but may still find "card.json" by the stem "card".
  if (dotted)
    if (auto bytes = b.Read(Stem(asset))) return bytes;
  error = "asset " + std::string(asset.substr(0, 120)) + " is missing from bundle " + std::string(bundle);
  return std::nullopt;
}

std::optional<std::string> Assets::Read(std::string_view bundle, std::string_view asset) {
  std::string error;
  auto bytes = readQuiet(bundle, asset, ".json", error);
  if (!bytes) LogFailure("assets: " + error);
  return bytes;
}

SpriteFrame Assets::WholePage(TextureId page) const {
  // `page` must come from Find or Add of this registry, as the image is dereferenced directly.
  const Image* image = m_textures->Get(page);
  SpriteFrame f;
  f.page = page;
  f.width = static_cast<float>(image->width);
  f.height = static_cast<float>(image->height);
  return f;
}

std::optional<SpriteFrame> Assets::LoadSprite(std::string_view bundle, std::string_view asset) {
  const std::string key = Key(bundle, asset);
  // A registered page is answered before any bundle is opened, so images added through
  // SpriteFromBytes are found here too.
  if (const TextureId page = m_textures->Find(key)) return WholePage(page);
  std::string error;
  auto bytes = readQuiet(bundle, asset, ".png", error);
  std::optional<SpriteFrame> sprite;
  if (bytes) sprite = SpriteFromBytes(bundle, asset, *bytes, &error);
  if (!sprite) LogFailure("assets: image " + key + ": " + error);
  return sprite;
}

std::optional<SpriteFrame> Assets::SpriteFromBytes(std::string_view bundle, std::string_view asset,
                                                   std::string_view bytes, std::string* error) {
  const std::string key = Key(bundle, asset);
  // When the key is already registered, `bytes` is ignored and the existing page is returned; new
  // bytes do not replace an image.
  if (const TextureId page = m_textures->Find(key)) return WholePage(page);
  auto image = DecodeImage(bytes, error);
  if (!image) return std::nullopt;
  return WholePage(m_textures->Add(key, std::move(*image)));
}

SpriteFrame Assets::Placeholder() {
  SpriteFrame f;
  f.page = m_textures->Placeholder();
  f.width = f.height = 100;  // one world unit, a visible square in the UI
  return f;
}

SpriteFrame Assets::SpriteOrPlaceholder(std::string_view bundle, std::string_view asset) {
  // LoadSprite has logged the reason by the time the placeholder is chosen, and nothing is
  // registered under the failed key.
  auto sprite = LoadSprite(bundle, asset);
  return sprite ? *sprite : Placeholder();
}

std::shared_ptr<const FlipbookData> Assets::LoadFlipbook(std::string_view bundle, std::string_view asset,
                                                         TextureId& sheet) {
  const std::string key = Key(bundle, asset);
  if (const auto it = m_flipbooks.find(key); it != m_flipbooks.end()) {
    // The page is kept beside the data, because a hit must fill `sheet` just as the first load
    // did. On failure `sheet` is left as the caller had it.
    sheet = it->second.second;
    return it->second.first;
  }
  const auto text = Read(bundle, asset);
  if (!text) return nullptr;
  std::string error;
  auto data = ParseFlipbook(*text, &error);
  if (!data) {
    LogFailure("assets: flipbook " + key + ": " + error);
    return nullptr;
  }
  // The sheet is looked up in the flipbook's own bundle. This must come before `*data` is moved
  // from below. If the sheet fails, the placeholder is kept with the flipbook, and later calls get
  // it until Clear.
  const auto sprite = LoadSprite(bundle, data->sheet);
  sheet = sprite ? sprite->page : m_textures->Placeholder();
  auto shared = std::make_shared<const FlipbookData>(std::move(*data));
  m_flipbooks.emplace(key, std::make_pair(shared, sheet));
  return shared;
}

std::shared_ptr<const ObjectTemplate> Assets::LoadTemplate(std::string_view bundle, std::string_view asset) {
  const std::string key = Key(bundle, asset);
  if (const auto it = m_templates.find(key); it != m_templates.end()) return it->second;
  const auto text = Read(bundle, asset);
  if (!text) return nullptr;
  std::string error;
  auto t = ParseTemplate(bundle, asset, *text, &error);
  if (!t) {
    LogFailure("assets: template " + key + ": " + error);
    return nullptr;
  }
  m_templates.emplace(key, t);
  return t;
}

std::shared_ptr<const ObjectTemplate> Assets::ParseTemplate(std::string_view bundle, std::string_view asset,
                                                            std::string_view bytes, std::string* error) {
  Resources resources(*this, bundle);
  // The qualified name is needed: inside the class, the plain name would find this member instead
  // of the free function.
  return view::ParseTemplate(bytes, std::string(Stem(asset)), m_components, resources, error);
}

std::vector<ComponentBuilder> Assets::ParseComponents(const JsonAt& list, std::string_view bundle) {
  Resources resources(*this, bundle);
  return view::ParseComponents(list, m_components, resources);
}

NodeHandle Assets::Instantiate(Scene& scene, std::string_view bundle, std::string_view asset, NodeHandle parent) {
  // An empty parent is allowed and passed on; only a handle whose node is gone stops here, before
  // anything is loaded.
  if (parent && !scene.Alive(parent)) return {};
  const auto t = LoadTemplate(bundle, asset);
  return t ? view::Instantiate(scene, *t, parent) : NodeHandle{};
}

// Kept flipbooks hold page ids of the texture registry, so they must go when it is cleared. Shared
// pointers already handed out keep their data alive, but pointers from OpenBundle become invalid.
// The registered component types stay.
void Assets::Clear() {
  m_bundles.clear();
  m_flipbooks.clear();
  m_templates.clear();
}

}  // namespace view
