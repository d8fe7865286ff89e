#!/usr/bin/env bash
# The simulation and the battle runner link nothing of presentation, the
# shell or windowing: no symbol of view/ or app/ (defined or wanted) in the
# simulation's library or the runner, and the runner needs no window, GL,
# sound, script runtime or HTTP library at run time.
set -euo pipefail
sim=${1:?the simulation library}
runner=${2:?the battle runner}
for file in "$sim" "$runner"; do
  [ -f "$file" ] || { echo "no such file: $file (build it first)"; exit 1; }
done
fail=0
for file in "$sim" "$runner"; do
  bad=$(nm -C "$file" 2>/dev/null | grep -E '(^|[^A-Za-z0-9_])(view|app|HotFix_View|HotFix_BattleView)::' | head -5 || true)
  if [ -n "$bad" ]; then
    echo "$(basename "$file") holds symbols of the presentation or the shell:"
    echo "$bad"
    fail=1
  fi
done
needed=$(readelf -d "$runner" | grep NEEDED || true)
bad=$(echo "$needed" | grep -iE 'SDL|epoxy|libGL|mono|curl|X11' || true)
if [ -n "$bad" ]; then
  echo "$(basename "$runner") needs what only windows and the shell need:"
  echo "$bad"
  fail=1
fi
[ "$fail" = 0 ] && echo "simulation link rule holds"
exit "$fail"
