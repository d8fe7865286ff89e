#pragma once
// What every part of the battle state shows to the digest and to the state
// dump: its objects in list order, each with its raw values in a fixed order.
//
// A part of the simulation that holds battle state (the troop manager, the
// bullet factory, and through them every troop, player, unit, buff and halo)
// offers `void VisitState(StateVisitor&) const` and walks itself: BeginObject,
// its values, its children, EndObject. Values are raw integers (a Fix64 is its
// raw value), never floats or wall-clock times, so that the digest of two
// clients is equal exactly when their battles are. Lists write their length
// first, so that two lists of different lengths never hash alike.

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/Common.h"

namespace HotFix_Common {

class StateVisitor {
 public:
  virtual ~StateVisitor() = default;

  // An object of a kind ("unit", "player", "troop"...) with an id that names
  // it in dumps (a unit id, a player id, an index). Objects nest.
  virtual void BeginObject(std::string_view kind, std::int64_t id) = 0;
  virtual void EndObject() = 0;
  virtual void Value(std::string_view field, std::int64_t value) = 0;

  void Value(std::string_view field, int value) { Value(field, static_cast<std::int64_t>(value)); }
  void Value(std::string_view field, Fix64 value) { Value(field, value.m_rawValue); }
  void Value(std::string_view field, const FixVector3& v) {
    const std::string name(field);
    Value(name + ".x", v.x);
    Value(name + ".y", v.y);
    Value(name + ".z", v.z);
  }
  void Value(std::string_view field, const FixVector2& v) {
    const std::string name(field);
    Value(name + ".x", v.x);
    Value(name + ".y", v.y);
  }
  void Flag(std::string_view field, bool value) { Value(field, std::int64_t{value ? 1 : 0}); }
  // An unsigned word (the generator state), by its bits.
  void Bits(std::string_view field, std::uint64_t value) { Value(field, static_cast<std::int64_t>(value)); }
  // A list's length, written before its elements.
  void Count(std::string_view field, std::size_t count) { Value(field, static_cast<std::int64_t>(count)); }
};

}  // namespace HotFix_Common
