#pragma once
// The unit catalogue: every unit row by id.
//
// One catalogue per process, loaded after the card catalogue (each unit row
// looks its card up while it is read) and before the first battle, read-only
// afterwards. A load parses into a new table and replaces the old one only
// when the whole table has been read; rows are shared pointers, so a row
// somebody holds stays valid across a reload.

#include <map>
#include <memory>
#include <string_view>

#include "battle/defs/UnitBase.h"

namespace HotFix_Common {

class UnitManager {
 public:
  static constexpr std::string_view kTablePath = "Json/basic_cards_unit.json";
  using Table = std::map<int, UnitBasePtr>;

  // Made on first use; the language's static initialisation is the lock.
  static UnitManager& Instance();

  bool Inited() const { return m_bInited; }

  // Reads "Json/basic_cards_unit.json" through SimpleLoader; TableError when
  // it is missing or cannot be read.
  void Init();
  // Reads table text the caller has loaded; file names the text in errors.
  // A later row with the same id replaces the earlier one.
  void InitAsync(std::string_view dataJson, std::string_view file = kTablePath);

  // None when no row has the id.
  UnitBasePtr getUnitBaseById(int id) const;
  // Valid until the next load.
  const Table& list() const { return *m_listUnit; }

  // Back to the empty, not loaded state (tests, tools).
  void Reset();

  static std::shared_ptr<const Table> Parse(std::string_view dataJson, std::string_view file);

 private:
  UnitManager();

  std::shared_ptr<const Table> m_listUnit;
  bool m_bInited = false;
};

}  // namespace HotFix_Common
