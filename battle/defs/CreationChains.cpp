#include "battle/defs/CreationChains.h"

#include <algorithm>
#include <string>
#include <vector>

namespace HotFix_Common {
namespace {

// One unit a creation makes, and the cell that says so.
struct Made {
  int unitId = 0;
  std::size_t skill = 0;
  std::size_t rule = 0;
  std::size_t entry = 0;
};

// Only the soldier kinds (soldiers, buildings, heroes) cast on creation.
bool castsOnCreation(const UnitBase& unit) {
  return unit.m_unitType == CardType::Soldier || unit.m_unitType == CardType::Building ||
         unit.m_unitType == CardType::Hero;
}

// The units the first on-create skill of `unit` makes by id, in table order.
std::vector<Made> madeOnCreation(const UnitBase& unit, const std::map<int, UnitBasePtr>& units) {
  std::vector<Made> made;
  if (!castsOnCreation(unit)) return made;
  const auto& skills = unit.m_unitSkills;
  const auto skill = std::find_if(skills.begin(), skills.end(),
                                  [](const SkillBase& s) { return s.m_skillTrigger == SkillTriggerType::OnCreate; });
  if (skill == skills.end()) return made;
  for (std::size_t r = 0; r < skill->m_skillTargets.size(); ++r) {
    const auto& makes = skill->m_skillTargets[r].m_stMakeUnits;
    for (std::size_t e = 0; e < makes.size(); ++e)
      if (makes[e].m_type == MakeUnitType::ToUnits && units.count(makes[e].m_unitId) != 0)
        made.push_back({makes[e].m_unitId, static_cast<std::size_t>(skill - skills.begin()), r, e});
  }
  return made;
}

}  // namespace

void CheckCreationChains(const std::map<int, UnitBasePtr>& units, const std::map<int, int>& rows,
                         const TableWhere& file) {
  std::map<int, std::vector<Made>> edges;
  for (const auto& [id, unit] : units) edges[id] = madeOnCreation(*unit, units);

  std::vector<std::pair<int, int>> byRow;  // (row, id)
  for (const auto& [id, row] : rows)
    if (units.count(id) != 0) byRow.emplace_back(row, id);
  std::sort(byRow.begin(), byRow.end());

  // Depth first from each unit in row order: a unit reached again while its
  // own chain is being followed closes a loop.
  enum class Mark { None, OnPath, Done };
  std::map<int, Mark> mark;
  struct Step {
    int id;
    std::size_t next;  // the edge followed from here
  };
  for (const auto& [startRow, start] : byRow) {
    if (mark[start] != Mark::None) continue;
    std::vector<Step> path{{start, 0}};
    mark[start] = Mark::OnPath;
    while (!path.empty()) {
      Step& top = path.back();
      const std::vector<Made>& out = edges[top.id];
      if (top.next >= out.size()) {
        mark[top.id] = Mark::Done;
        path.pop_back();
        if (!path.empty()) ++path.back().next;
        continue;
      }
      const int to = out[top.next].unitId;
      if (mark[to] == Mark::None) {
        mark[to] = Mark::OnPath;
        path.push_back({to, 0});
        continue;
      }
      if (mark[to] == Mark::Done) {
        ++top.next;
        continue;
      }
      // A loop from `to` back to itself: reported at the row of `to`, at the
      // entry its chain starts with.
      const auto first = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.id == to; });
      std::string chain;
      for (auto it = first; it != path.end(); ++it) chain += std::to_string(it->id) + " -> ";
      chain += std::to_string(to);
      const Made& entry = edges[first->id][first->next];
      TableWhere where = file;
      where.row = rows.at(to);
      where = where.withId(to).at(25).at(entry.skill).at(12).at(entry.rule).at(6).at(entry.entry);
      throw TableError(where, "creating unit " + std::to_string(to) + " makes unit " + std::to_string(to) +
                                  " again (" + chain + "): a creation without end");
    }
  }
}

}  // namespace HotFix_Common
