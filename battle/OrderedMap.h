#pragma once
// A small dictionary whose walk order is part of the lockstep contract.
//
// Rules walk some dictionaries ("for each effect in the map ...") and every
// client must walk them alike. The order is the one the original runtime's
// hash dictionary gave: entries in insertion order, except that a removed
// entry leaves a hole that the next insertion fills (the most recently freed
// hole first). Lookups are linear: the maps of the simulation hold a few
// dozen entries at most.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace HotFix_Common {

template <class K, class V>
class OrderedMap {
  struct Slot {
    bool used = false;
    K key{};
    V value{};
  };

 public:
  // Iteration visits the used slots in slot order.
  template <bool Const>
  class Iter {
    using SlotVec = std::conditional_t<Const, const std::vector<Slot>, std::vector<Slot>>;

   public:
    using Ref = std::conditional_t<Const, std::pair<const K&, const V&>, std::pair<const K&, V&>>;
    Iter(SlotVec* slots, std::size_t i) : slots_(slots), i_(i) { skip(); }
    Ref operator*() const { return Ref((*slots_)[i_].key, (*slots_)[i_].value); }
    Iter& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }
    bool operator!=(const Iter& o) const { return i_ != o.i_; }

   private:
    void skip() {
      while (i_ < slots_->size() && !(*slots_)[i_].used) ++i_;
    }
    SlotVec* slots_;
    std::size_t i_;
  };

  std::size_t size() const { return slots_.size() - free_.size(); }
  bool empty() const { return size() == 0; }

  bool contains(const K& key) const { return find(key) >= 0; }

  V* get(const K& key) {
    const long i = find(key);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)].value;
  }
  const V* get(const K& key) const {
    const long i = find(key);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)].value;
  }

  // Inserts or replaces; a replaced entry keeps its place.
  V& set(const K& key, V value) {
    const long i = find(key);
    if (i >= 0) {
      slots_[static_cast<std::size_t>(i)].value = std::move(value);
      return slots_[static_cast<std::size_t>(i)].value;
    }
    std::size_t at;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
    } else {
      at = slots_.size();
      slots_.emplace_back();
    }
    slots_[at].used = true;
    slots_[at].key = key;
    slots_[at].value = std::move(value);
    return slots_[at].value;
  }

  // The value under key, made with V{} when missing (like set, keeps order).
  V& operator[](const K& key) {
    if (V* v = get(key)) return *v;
    return set(key, V{});
  }

  bool erase(const K& key) {
    const long i = find(key);
    if (i < 0) return false;
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.used = false;
    s.key = K{};
    s.value = V{};
    free_.push_back(static_cast<std::size_t>(i));
    return true;
  }

  void clear() {
    slots_.clear();
    free_.clear();
  }

  Iter<false> begin() { return Iter<false>(&slots_, 0); }
  Iter<false> end() { return Iter<false>(&slots_, slots_.size()); }
  Iter<true> begin() const { return Iter<true>(&slots_, 0); }
  Iter<true> end() const { return Iter<true>(&slots_, slots_.size()); }

 private:
  long find(const K& key) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].used && slots_[i].key == key) return static_cast<long>(i);
    return -1;
  }

  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
};

}  // namespace HotFix_Common
