#!/usr/bin/env bash
# The simulation reaches presentation, shell and sockets only through its own
# ports: no file of it may include a header of net/ (the wire schema aside),
# view/ or app/, nor a socket or windowing library. (The build checks the
# first part too, however an include is written: sim_include_check.) Nor does
# it read a clock: wall-clock time comes through its clock port.
set -euo pipefail
root=${1:?repository root}
cd "$root"
dirs=()
for d in fixedpoint battle combat maps pathfinding ai; do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} -gt 0 ] || exit 0
bad=$(grep -rnP '#\s*include\s*[<"]((net/)(?!wire/)|view/|app/|asio|SDL|boost/asio|sys/socket|curl/)' \
      --include='*.h' --include='*.cpp' "${dirs[@]}" || true)
if [ -n "$bad" ]; then
  echo "the simulation includes what it may not:"
  echo "$bad"
  exit 1
fi
clock=$(grep -rnP '#\s*include\s*<(chrono|ctime|time\.h|sys/time\.h)>|\b(system_clock|steady_clock|high_resolution_clock|gettimeofday|clock_gettime|std::time\s*\()' \
        --include='*.h' --include='*.cpp' "${dirs[@]}" || true)
if [ -n "$clock" ]; then
  echo "the simulation reads a clock (wall-clock time comes through battle/ports/WallClock.h):"
  echo "$clock"
  exit 1
fi
echo "simulation include rule holds"
