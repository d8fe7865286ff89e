#pragma once
// The owner of every object of one battle.
//
// Units, bullets, buffs, halos, players and troops refer to each other all the
// time (target locks, makers, attacker lists, halo links), and a killed unit
// must stay readable until the battle ends: rules test its m_bKilled. So no
// object of a battle is freed while the battle runs. The arena keeps them all
// and releases them together when the next battle is set up; everybody else
// holds plain non-owning pointers.

#include <memory>
#include <utility>
#include <vector>

namespace HotFix_Common {

class BattleArena {
 public:
  BattleArena() = default;
  BattleArena(const BattleArena&) = delete;
  BattleArena& operator=(const BattleArena&) = delete;
  ~BattleArena() { Clear(); }

  template <class T, class... Args>
  T* make(Args&&... args) {
    return adopt(std::make_unique<T>(std::forward<Args>(args)...));
  }

  template <class T>
  T* adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    objects_.emplace_back(std::shared_ptr<T>(std::move(object)));
    return raw;
  }

  std::size_t size() const { return objects_.size(); }

  // Newest first, so an object never outlives what it was made from.
  void Clear() {
    while (!objects_.empty()) objects_.pop_back();
  }

 private:
  // shared_ptr<void> keeps each object's own deleter.
  std::vector<std::shared_ptr<void>> objects_;
};

}  // namespace HotFix_Common
