#pragma once
// A cache of the manager route: what was loaded, by bundle and asset name,
// so a later request for the same pair is answered at once with the same
// object. The loader's LoadAsync and LoadSpriteAsync keep one, the bundle
// manager another.
//
// The key is the pair itself (("a/b", "c") and ("a/", "bc") are two keys)
// and what was asked for. Entries hold handles: a cached instance that a
// caller destroyed is dropped on the next lookup, never handed out.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "app/scene/ObjectFactory.h"

namespace app {

class LoadCache {
 public:
  enum class Kind { Instance, Texture, Template };
  struct Key {
    std::string bundle, asset;
    Kind kind = Kind::Instance;
    friend bool operator<(const Key& a, const Key& b) {
      return std::tie(a.bundle, a.asset, a.kind) < std::tie(b.bundle, b.asset, b.kind);
    }
  };
  // One of the three is set.
  struct Entry {
    ObjectHandle object;
    TextureHandle texture;
    TemplateHandle source;
  };

  // The live entry of the key; a dead one is dropped.
  std::optional<Entry> Find(const Key& key, const ObjectFactory& objects);
  // Adds (or replaces) the entry, dropping every dead entry on the way.
  void Add(Key key, Entry entry, const ObjectFactory& objects);
  void Clear() { m_entries.clear(); }
  std::size_t Size() const { return m_entries.size(); }

 private:
  static bool alive(const Entry& e, const ObjectFactory& objects);
  std::map<Key, Entry> m_entries;
};

}  // namespace app
