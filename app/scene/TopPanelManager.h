#pragma once
// The anchors of the top resource panel (gold, money, stone), where fly-in
// rewards head for. Screens add their anchors to the lists; nothing of the
// client does. Main thread only.

#include <vector>

#include "app/scene/ObjectFactory.h"

namespace app {

class TopPanelManager {
 public:
  static inline std::vector<ObjectHandle> ListGoldTransform;
  static inline std::vector<ObjectHandle> ListMoneyTransform;
  static inline std::vector<ObjectHandle> ListStoneTransform;

  // The first anchor of the list; none when the list is empty or that
  // anchor has been destroyed.
  static ObjectHandle GetGold() { return first(ListGoldTransform); }
  static ObjectHandle GetMoney() { return first(ListMoneyTransform); }
  static ObjectHandle GetStone() { return first(ListStoneTransform); }

 private:
  static ObjectHandle first(const std::vector<ObjectHandle>& list) {
    if (list.empty()) return {};
    const auto objects = Objects();
    return !objects || objects->Alive(list.front()) ? list.front() : ObjectHandle{};
  }
};

}  // namespace app
