#pragma once
// Values behind generation-checked handles: freed slots are reused with a
// new generation, so a stale handle never reaches the new value. The view
// scene keeps its nodes in one; the shell its objects, textures and routines.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "view/core/Handle.h"

namespace view {

template <class T, class Tag>
class SlotMap {
 public:
  using Key = Handle<Tag>;

  Key Insert(T value) {
    std::uint32_t index;
    if (!m_free.empty()) {
      index = m_free.back();
      m_free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(m_slots.size());
      m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.value.emplace(std::move(value));
    ++m_size;
    return Key{index, slot.generation};
  }

  T* Get(Key key) {
    if (!key || key.index >= m_slots.size()) return nullptr;
    Slot& slot = m_slots[key.index];
    return slot.generation == key.generation && slot.value ? &*slot.value : nullptr;
  }
  const T* Get(Key key) const { return const_cast<SlotMap*>(this)->Get(key); }
  bool Contains(Key key) const { return Get(key) != nullptr; }

  // False when the key was stale.
  bool Erase(Key key) {
    if (!Get(key)) return false;
    Slot& slot = m_slots[key.index];
    slot.value.reset();
    // Generation 0 means "no handle", so it is skipped on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    m_free.push_back(key.index);
    --m_size;
    return true;
  }

  std::size_t Size() const { return m_size; }
  // Slot count, for walking by index while values are added (see KeyAt).
  std::size_t Capacity() const { return m_slots.size(); }
  // The live key at a slot, or none.
  Key KeyAt(std::size_t index) const {
    if (index >= m_slots.size() || !m_slots[index].value) return {};
    return Key{static_cast<std::uint32_t>(index), m_slots[index].generation};
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::optional<T> value;
  };
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::size_t m_size = 0;
};

}  // namespace view
