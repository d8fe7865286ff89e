// Script routines on the shared routine runner: an IEnumerator stepped
// through the enumerator adaptor, a frame at a time, or after the seconds of
// a yielded WaitForSeconds.

#include "NativeCalls.g.h"
#include "app/routine/RoutineManager.h"
#include "app/script/bind/ScriptValues.h"
#include "app/script/bind/adaptors/EnumeratorAdaptor.h"
#include "app/script/bind/natives/NativeSupport.h"

namespace app::native {
namespace {

// Seconds of a yielded WaitForSeconds; none for anything else.
std::optional<double> waitOf(IScriptHost& host, const ScriptValue& current) {
  const auto* object = std::get_if<ScriptObject>(&current);
  auto wait = object ? host.FindType(managed::kWaitForSeconds) : std::nullopt;
  if (!wait || !host.IsInstanceOf(*object, *wait)) return std::nullopt;
  auto getter = host.FindMethod(*wait, "get_Seconds", 0);
  // A missing getter is turned into an error result, so that it and a failed call take the same
  // path: no wait, which run treats as one frame.
  auto seconds = getter ? host.Invoke(*getter, object) : ScriptResult<ScriptValue>(ScriptError{""});
  const auto* value = seconds ? std::get_if<float>(&seconds.value()) : nullptr;
  return value ? std::optional<double>(*value) : std::nullopt;
}

app::Routine run(std::shared_ptr<EnumeratorAdaptor> routine) {
  while (true) {
    auto more = routine->MoveNext();
    if (!more) {
      Refuse(routine->TypeName() + ".MoveNext", more.error());
      break;
    }
    if (!more.value()) break;
    auto current = routine->Current();
    // A failure to read Current does not end the routine; it counts as a plain one-frame yield.
    const auto wait = current ? waitOf(routine->Host(), current.value()) : std::nullopt;
    if (wait && *wait > 0)
      co_await app::WaitSeconds{*wait};
    else
      co_await app::NextFrame{};
  }
  // Both a finished enumerator and a failed MoveNext leave the loop by break, so the script's
  // enumerator is disposed in either case.
  routine->Dispose();
}

// The generation goes in the upper 32 bits and the index in the lower: generation 1 with index 5
// packs to 4294967301, and unpack splits it back into 5 and 1.
constexpr std::int64_t pack(RoutineHandle h) { return (static_cast<std::int64_t>(h.generation) << 32) | h.index; }
constexpr RoutineHandle unpack(std::int64_t v) {
  return RoutineHandle{static_cast<std::uint32_t>(v & 0xFFFFFFFF), static_cast<std::uint32_t>(v >> 32)};
}

}  // namespace

namespace Routines {

// Returns the packed handle that Stop takes, or 0 when nothing was started.
std::int64_t Start(ScriptObject enumerator) {
  auto host = RunningHost("Routines.Start");
  if (!host) return 0;
  auto adaptor = EnumeratorAdaptor::Create(host, std::move(enumerator));
  if (!adaptor) {
    Refuse("Routines.Start", adaptor.error());
    return 0;
  }
  const RoutineHandle handle =
      RoutineManager::DoRoutine(run(std::make_shared<EnumeratorAdaptor>(std::move(adaptor).value())));
  return handle ? pack(handle) : 0;
}

void Stop(std::int64_t routine) { RoutineManager::StopRoutine(unpack(routine)); }

}  // namespace Routines

}  // namespace app::native
