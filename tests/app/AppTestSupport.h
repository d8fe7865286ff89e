/*
 * Replaces the scene layer behind app::ObjectFactory with in-memory records that tests read
 * directly. Content is judged by its leading tag alone; accepted content yields a handle, and
 * Instantiate turns a template handle into a live object. Objects and textures sit in slot maps
 * and are looked up by handle, whereas templates and sprites are appended to vectors and never
 * removed, so their handles stay valid. Refusals go through LogTools, so a LogLines alive at that
 * moment captures them beside the shell's own errors.
 */
#pragma once
// Shared by the shell's tests: a captured error log, a fake scene layer that
// makes textures, templates and instances from tagged bytes, and a resource
// root to write bundles into.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "view/core/SlotMap.h"
#include "app/scene/ObjectFactory.h"
#include "battle/ports/LogTools.h"
#include "tests/battle/BattleTestSupport.h"

namespace apptest {

// A whole file's bytes ("" when missing).
inline std::string FileText(const std::filesystem::path& file) {
  // Binary mode stops line endings from being translated, so the string equals the bytes on disk.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error lines logged while it lives (nothing reaches standard error).
class LogLines {
 public:
  LogLines() {
    // The sink holds this object's address, which is why copying is deleted below.
    HotFix_Common::LogTools::SetErrorSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Clears the sink and does not restore an earlier one, so keep one LogLines alive at a time.
  ~LogLines() { HotFix_Common::LogTools::SetErrorSink({}); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  bool Has(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Bytes starting "PNG" are an image, "TEMPLATE <name>" a template whose
// instances are called "<name>(Clone)", "SCENE" a scene.
class FakeObjects final : public app::ObjectFactory {
 public:
  struct Object {
    std::string name;
    view::Vec3 position;
    bool persistent = false;
    int layer = 0;
  };
  struct Sprite {
    app::TextureHandle texture;
    app::SpriteParams params;
  };
  struct Scene {
    std::string name, bytes;
    app::LoadSceneMode mode;
  };

  std::optional<app::TextureHandle> MakeTexture(std::string_view name, std::string_view bytes) override {
    if (!bytes.starts_with("PNG")) return refused("no image");
    return textures.Insert(std::string(name));
  }
  app::SpriteHandle MakeSprite(app::TextureHandle texture, const app::SpriteParams& params) override {
    sprites.push_back({texture, params});
    // The index is the sprite's position in the vector: the first sprite is {0, 1}, the second {1,
    // 1}.
    return app::SpriteHandle{static_cast<std::uint32_t>(sprites.size() - 1), 1};
  }
  std::optional<app::TemplateHandle> MakeTemplate(std::string_view name, std::string_view bytes) override {
    if (!bytes.starts_with("TEMPLATE")) return refused("no template");
    names.emplace_back(name);
    // Skips the tag and the space after it, so "TEMPLATE MainCanvas" stores "MainCanvas" and its
    // instances are named "MainCanvas(Clone)".
    templates.emplace_back(bytes.substr(std::string_view("TEMPLATE ").size()));
    return app::TemplateHandle{static_cast<std::uint32_t>(templates.size() - 1), 1};
  }
  app::ObjectHandle Instantiate(app::TemplateHandle source) override {
    // An empty or out-of-range handle gives an empty object handle and leaves the instance counter
    // alone.
    if (!source || source.index >= templates.size()) return {};
    ++instantiated;
    return objects.Insert(Object{templates[source.index] + "(Clone)", {}, false});
  }
  app::ObjectHandle CreateObject(std::string_view name, bool persistent) override {
    // Does not raise the instance counter, which therefore counts template copies alone.
    return objects.Insert(Object{std::string(name), {}, persistent});
  }
  bool Alive(app::ObjectHandle object) const override { return objects.Contains(object); }
  bool Alive(app::TextureHandle texture) const override { return textures.Contains(texture); }
  bool Alive(app::TemplateHandle source) const override { return source && source.index < templates.size(); }
  void Destroy(app::ObjectHandle object) override { objects.Erase(object); }
  void SetLocalPosition(app::ObjectHandle object, view::Vec3 position) override {
    if (Object* o = objects.Get(object)) o->position = position;
  }
  bool SetLayer(app::ObjectHandle object, int layer) override {
    Object* o = objects.Get(object);
    // Layers run from 0 to 31. A refused call leaves the object's layer as it was.
    if (!o || layer < 0 || layer > 31) return false;
    o->layer = layer;
    return true;
  }
  bool LoadScene(std::string_view name, std::string_view bytes, app::LoadSceneMode mode) override {
    if (!bytes.starts_with("SCENE")) {
      refused("no scene");
      return false;
    }
    scenes.push_back({std::string(name), std::string(bytes), mode});
    return true;
  }
  bool UnloadScene(std::string_view name) override {
    // The request is recorded even when no such scene was loaded. The scene also stays in the
    // list, so unloading it twice succeeds twice.
    unloaded.emplace_back(name);
    for (const Scene& s : scenes)
      if (s.name == name) return true;
    return false;
  }

  // A refusal says why in one line, as the real factory does.
  static std::nullopt_t refused(std::string_view why) {
    HotFix_Common::LogTools::LogError(std::string("fake objects: ") + std::string(why));
    // The empty optional converts to whichever handle type the caller returns; LoadScene ignores
    // it and returns false.
    return std::nullopt;
  }

  view::SlotMap<Object, view::NodeTag> objects;
  view::SlotMap<std::string, app::TextureTag> textures;
  std::vector<std::string> templates;
  std::vector<std::string> names;  // what MakeTemplate was given
  std::vector<Sprite> sprites;
  std::vector<Scene> scenes;
  std::vector<std::string> unloaded;
  int instantiated = 0;
};

}  // namespace apptest
