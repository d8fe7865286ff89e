/*
 * Implements the shell's scene layer on the view scene and its asset store. Textures, sprites and
 * templates sit in handle tables, with maps beside them that lead a repeated request back to the
 * existing handle. Scene changes take two steps: LoadScene parses and fetches what it needs at
 * once and queues the result, UnloadScene queues a name, and EndFrame applies the queue in order
 * of request. LoadedScenes records which scene owns the objects made here.
 */
#include "app/scene/ViewObjects.h"

#include <bit>
#include <functional>
#include <utility>

#include "app/loader/ResourceName.h"
#include "app/loader/SimpleLoader.h"
#include "app/scene/SceneFile.h"
#include "battle/ports/LogTools.h"
#include "view/core/JsonFields.h"

namespace app {
namespace {

void logLine(std::string text) { HotFix_Common::LogTools::LogError("ViewObjects: " + std::move(text)); }

std::string clipped(std::string_view text) { return std::string(text.substr(0, 120)); }

// "text", clipped: names come from data.
std::string inQuotes(std::string_view text) {
  std::string s(1, '"');
  s.append(text.substr(0, 120));
  s.push_back('"');
  return s;
}

}  // namespace

ViewObjects::ViewObjects(view::Scene& scene, view::Assets& assets)
    : m_scene(&scene), m_assets(&assets), m_scenes(scene) {}

std::optional<TextureHandle> ViewObjects::MakeTexture(std::string_view name, std::string_view bytes) {
  const auto [bundle, asset] = view::SplitAssetReference(name, "");
  std::string error;
  const auto sprite = m_assets->SpriteFromBytes(bundle, asset, bytes, &error);
  if (!sprite) {
    logLine(inQuotes(name) + " is no image: " + error);
    return std::nullopt;
  }
  // One handle per page: the same picture asked for twice is one texture.
  TextureHandle& handle = m_textureOfPage[sprite->page.value];
  // The handle is a reference into the map, so a new or stale entry is filled in place for the
  // next request.
  if (!m_textures.Contains(handle)) handle = m_textures.Insert(sprite->page);
  return handle;
}

ViewObjects::SpriteKey ViewObjects::spriteKey(TextureHandle texture, const SpriteParams& p) {
  // Floats are compared by bit pattern, so even a NaN equals itself in the key; 0.0 and -0.0 count
  // as different cuts.
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return {texture.index,
          texture.generation,
          {bits(p.pivot.x), bits(p.pivot.y), bits(p.pixelsPerUnit), p.extrude, static_cast<std::uint32_t>(p.meshType),
           bits(p.border.x), bits(p.border.y), bits(p.border.z), bits(p.border.w)}};
}

SpriteHandle ViewObjects::MakeSprite(TextureHandle texture, const SpriteParams& params) {
  const view::TextureId* page = m_textures.Get(texture);
  // Checked before the map is touched, so a stale texture handle leaves no entry behind.
  const view::Image* image = page ? m_assets->Textures().Get(*page) : nullptr;
  if (!image) return {};
  // The same cut of the same texture is one sprite, so asking for it every
  // time a screen opens does not grow the table.
  SpriteHandle& handle = m_spriteOfCut[spriteKey(texture, params)];
  if (m_sprites.Contains(handle)) return handle;
  // The frame takes size, pivot and scale; border, extrude and mesh type stay in the entry's
  // params, which SpriteCut returns.
  view::SpriteFrame frame;
  frame.page = *page;
  frame.width = static_cast<float>(image->width);
  frame.height = static_cast<float>(image->height);
  frame.pivotX = params.pivot.x;
  frame.pivotY = params.pivot.y;
  frame.pixelsPerUnit = params.pixelsPerUnit;
  handle = m_sprites.Insert(SpriteEntry{texture, params, frame});
  return handle;
}

std::optional<TemplateHandle> ViewObjects::MakeTemplate(std::string_view name, std::string_view bytes) {
  // Size and hash stand in for the bytes, which are not stored; a match returns the known template
  // without parsing again.
  const std::size_t hash = std::hash<std::string_view>{}(bytes);
  const auto known = m_templateOfName.find(name);
  if (known != m_templateOfName.end() && known->second.size == bytes.size() && known->second.hash == hash &&
      m_templates.Contains(known->second.handle))
    return known->second.handle;
  const auto [bundle, asset] = view::SplitAssetReference(name, "");
  std::string error;
  auto parsed = m_assets->ParseTemplate(bundle, asset, bytes, &error);
  if (!parsed) {
    logLine(inQuotes(name) + " is no object template: " + error);
    return std::nullopt;
  }
  // Changed bytes under a known name (a downloaded update) make a new
  // template; instances of the old one stay as they are.
  const TemplateHandle handle = m_templates.Insert(std::move(parsed));
  // Written only after a successful parse, so bad bytes leave the last good template under this
  // name.
  m_templateOfName.insert_or_assign(std::string(name), TemplateEntry{handle, bytes.size(), hash});
  return handle;
}

ObjectHandle ViewObjects::Instantiate(TemplateHandle source) {
  const auto* made = m_templates.Get(source);
  if (!made) return {};
  const ObjectHandle root = view::Instantiate(*m_scene, **made);
  m_scene->SetName(root, m_scene->Name(root) + "(Clone)");
  m_scenes.Adopt(root);
  return root;
}

ObjectHandle ViewObjects::CreateObject(std::string_view name, bool persistent) {
  const ObjectHandle object = m_scene->Create(std::string(name));
  if (persistent) m_scenes.Keep(object);
  else m_scenes.Adopt(object);
  return object;
}

bool ViewObjects::Alive(ObjectHandle object) const { return m_scene->Alive(object); }
bool ViewObjects::Alive(TextureHandle texture) const { return m_textures.Contains(texture); }
void ViewObjects::Destroy(ObjectHandle object) { m_scene->Destroy(object); }

void ViewObjects::SetLocalPosition(ObjectHandle object, view::Vec3 position) {
  m_scene->SetLocalPosition(object, position);
}

bool ViewObjects::SetLayer(ObjectHandle object, int layer) { return m_scene->SetLayer(object, layer, true); }

bool ViewObjects::KeepAcrossLoads(ObjectHandle object) {
  if (m_scenes.Keep(object)) return true;
  if (m_scene->Alive(object)) logLine("only an object at the top of the scene can survive scene loads");
  return false;
}

std::optional<view::SpriteFrame> ViewObjects::Sprite(SpriteHandle sprite) const {
  const auto* s = m_sprites.Get(sprite);
  return s ? std::optional(s->frame) : std::nullopt;
}

std::optional<SpriteParams> ViewObjects::SpriteCut(SpriteHandle sprite) const {
  const auto* s = m_sprites.Get(sprite);
  return s ? std::optional(s->params) : std::nullopt;
}

std::shared_ptr<const view::ObjectTemplate> ViewObjects::Template(TemplateHandle source) const {
  const auto* t = m_templates.Get(source);
  return t ? *t : nullptr;
}

// Parses and fetches for a load before anything is queued: one bad root refuses the whole scene
// and leaves the loaded ones untouched. No nodes are made here; templates and component steps are
// collected for apply.
std::optional<std::vector<ViewObjects::PreparedRoot>> ViewObjects::prepare(std::string_view name,
                                                                            std::string_view bytes) {
  std::string error;
  const auto file = ParseSceneFile(bytes, &error);
  if (!file) {
    logLine("scene " + clipped(name) + ": " + error);
    return std::nullopt;
  }
  // Sprites that the roots' components name without a bundle are the scene
  // bundle's own.
  const auto address = AddressOf(std::string(kScenePrefix) + std::string(name) + std::string(kSceneExtension));
  const std::string bundle = address ? address->bundle : std::string();
  std::vector<PreparedRoot> roots;
  for (const SceneRoot& root : file->roots) {
    PreparedRoot prepared{root.name, root.active, nullptr, {}};
    if (!root.prefab.empty()) {
      const std::string path = root.prefab + std::string(kTemplateExtension);
      const auto prefab = AddressOf(std::string(kResPrefix) + path);
      const auto prefabBytes = prefab ? SimpleLoader::Load(path) : std::nullopt;
      // Named by its full reference, so the template finds sprites in its own bundle and roots
      // sharing a prefab share one template.
      const auto source = prefabBytes ? MakeTemplate(prefab->Reference(), *prefabBytes) : std::nullopt;
      if (!source) {
        logLine("scene " + clipped(name) + ": " + root.where + ": no template " + inQuotes(root.prefab));
        return std::nullopt;
      }
      // A shared pointer, not the handle, so the queued load keeps the template alive until it is
      // applied.
      prepared.source = Template(*source);
    }
    try {
      prepared.components = m_assets->ParseComponents(view::JsonAt(root.components, root.where + "/components"), bundle);
    } catch (const view::JsonShapeError& e) {
      logLine("scene " + clipped(name) + ": " + e.what());
      return std::nullopt;
    }
    roots.push_back(std::move(prepared));
  }
  return roots;
}

bool ViewObjects::LoadScene(std::string_view name, std::string_view bytes, LoadSceneMode mode) {
  auto roots = prepare(name, bytes);
  if (!roots) return false;
  m_pending.emplace_back(SceneLoad{std::string(name), mode, std::move(*roots)});
  return true;
}

bool ViewObjects::UnloadScene(std::string_view name) {
  // A load still waiting counts as known, so load then unload of one name in the same frame works:
  // the queue runs both in that order.
  bool known = m_scenes.IsLoaded(name);
  for (const Change& change : m_pending)
    if (const auto* load = std::get_if<SceneLoad>(&change))
      known = known || LowerAscii(load->name) == LowerAscii(name);
  if (!known) {
    logLine("UnloadScene: no scene " + inQuotes(name) + " is loaded");
    return false;
  }
  m_pending.emplace_back(SceneUnload{std::string(name)});
  return true;
}

// Begins the scene before making its roots, since a single load destroys the top objects it finds,
// and new roots would go with them.
void ViewObjects::apply(SceneLoad& load) {
  const auto id = load.mode == LoadSceneMode::Single ? m_scenes.BeginSingle(load.name)
                                                     : m_scenes.BeginAdditive(load.name);
  for (PreparedRoot& root : load.roots) {
    const ObjectHandle node = root.source ? view::Instantiate(*m_scene, *root.source) : m_scene->Create(root.name);
    // An empty name keeps the template's own, and no "(Clone)" is added as in Instantiate above.
    if (root.source && !root.name.empty()) m_scene->SetName(node, root.name);
    // Added by id, since after an additive load the active scene may be another one.
    m_scenes.AddRoot(id, node);
    // Components that refer to other nodes by path find them once all are made.
    view::TemplateBuild build{*m_scene, {}};
    for (const auto& component : root.components) component(build, node);
    // These run per root, after its own components are attached; roots later in the list do not
    // exist yet.
    for (auto& step : build.afterTree) step();
    // Last, so this root is not yet switched off while its components are attached; active true
    // leaves the template's own state alone.
    if (!root.active) m_scene->SetActive(node, false);
  }
}

void ViewObjects::EndFrame() {
  // What the changes' own components ask for waits for the next call.
  std::vector<Change> changes;
  // Emptying the queue first also keeps the loop below valid: a component that calls LoadScene
  // appends to m_pending, not to the vector being walked.
  changes.swap(m_pending);
  for (Change& change : changes) {
    if (auto* load = std::get_if<SceneLoad>(&change)) {
      apply(*load);
    } else if (const auto& unload = std::get<SceneUnload>(change); !m_scenes.Unload(unload.name)) {
      // Two unloads of one name queued in a frame both pass UnloadScene's check; with one such
      // scene loaded, the second ends here.
      logLine("UnloadScene: scene " + inQuotes(unload.name) + " was no longer loaded");
    }
  }
}

}  // namespace app
