/*
 * Maps a key to handles and asks the ObjectFactory whether they still live whenever an entry is
 * looked up or added.
 */
#include "app/loader/LoadCache.h"

#include <utility>

namespace app {

bool LoadCache::alive(const Entry& e, const ObjectFactory& objects) {
  if (e.object) return objects.Alive(e.object);
  if (e.texture) return objects.Alive(e.texture);
  return objects.Alive(e.source);
}

std::optional<LoadCache::Entry> LoadCache::Find(const Key& key, const ObjectFactory& objects) {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return std::nullopt;
  if (!alive(it->second, objects)) {
    m_entries.erase(it);
    return std::nullopt;
  }
  return it->second;
}

void LoadCache::Add(Key key, Entry entry, const ObjectFactory& objects) {
  // Sweeps the whole map, since an entry whose key is never requested again would otherwise stay
  // for good.
  std::erase_if(m_entries, [&objects](const auto& item) { return !alive(item.second, objects); });
  m_entries.insert_or_assign(std::move(key), entry);
}

}  // namespace app
