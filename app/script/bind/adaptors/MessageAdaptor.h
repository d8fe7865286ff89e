#pragma once
// A script message object: comparable (System.IComparable, or the generic
// form) and a byte sequence (IEnumerable of byte). The script answers
// "CompareTo" and "GetEnumerator"; the host compares such objects and reads
// their bytes.

#include <cstddef>
#include <vector>

#include "app/script/bind/ScriptInstance.h"

namespace app {

class MessageAdaptor final : public ScriptInstance {
 public:
  static constexpr std::string_view kComparable = "System.IComparable";
  static constexpr std::string_view kSequence = "System.Collections.IEnumerable";

  using ScriptInstance::ScriptInstance;

  // Below 0, 0 or above 0 as this object sorts before, with or after the
  // other; fails without "CompareTo" or when it fails.
  ScriptResult<int> CompareTo(const ScriptObject& other);
  // The bytes its enumerator gives, in order.
  ScriptResult<std::vector<std::byte>> Bytes();

 private:
  LazyMethod m_compare{"CompareTo", 1, kComparable};
  LazyMethod m_enumerate{"GetEnumerator", 0, kSequence};
};

}  // namespace app
