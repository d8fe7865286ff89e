#pragma once
// The victory table "Json/basic_maps_victory.json": rows [id, type, time,
// desc], each a timed condition that a match's condition mask may select.
//
// One table per process, an input like the definition catalogues: loaded
// once, read-only afterwards. The load is synchronous (the script screens used
// to start it and let it finish in the background; a battle whose conditions
// arrived late would then have played without them on one client only). A
// load parses the whole table before it replaces anything, so a failed load
// leaves the table, and Inited, as they were.

#include <memory>
#include <string_view>
#include <vector>

#include "maps/MapVictoryCondition.h"

namespace HotFix_Common {

class VictoryManager {
 public:
  static constexpr std::string_view kTablePath = "Json/basic_maps_victory.json";
  using Condition = MapVictoryCondition::Condition;

  // Made on first use; the language's static initialisation is the lock.
  static VictoryManager& Instance();

  bool Inited() const { return m_bInited; }

  // Loads the table unless it is loaded; returns Inited. TableError when the
  // file is missing or a cell cannot be read.
  bool Init();
  // Reads table text the caller has loaded; file names the text in errors.
  void InitAsync(std::string_view dataJson, std::string_view file = kTablePath);

  // Every condition, in table order, whose id has all its bits in the mask
  // (an id of 0 is always selected).
  std::vector<Condition> GetConditions(int ids) const;
  // The first condition with the id, or none.
  const Condition* GetCondition(int id) const;

  const std::vector<Condition>& list() const { return *m_listVictory; }

  // Back to the empty, not loaded state (tests, tools).
  void Reset();

  static std::vector<Condition> Parse(std::string_view dataJson, std::string_view file);

 private:
  VictoryManager();

  std::shared_ptr<const std::vector<Condition>> m_listVictory;
  bool m_bInited = false;
};

}  // namespace HotFix_Common
