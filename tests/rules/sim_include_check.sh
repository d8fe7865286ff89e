#!/usr/bin/env bash
# The build's include check (cmake/SimulationIncludeCheck.cmake) refuses a
# simulation file that includes net/ (other than net/wire/), view/ or app/,
# by name or by a relative path, and passes one that includes only what it
# may. Probes are preprocessed as the check does it, in a copy of the check's
# tree.
set -uo pipefail
cxx=${1:?compiler}
stage=${2:?the check tree}
generated=${3:?the generated wire schema}
root=${4:?repository root}
source "$root/tests/script_test_lib.sh"
cp -r "$stage" "$work/tree"

preprocess() {  # preprocess FOLDER TEXT: the status of preprocessing a probe in FOLDER
  printf '%s\n' "$2" >"$work/tree/$1/IncludeProbe.cpp"
  "$cxx" -std=c++20 -E -I "$work/tree" -I "$generated" "$work/tree/$1/IncludeProbe.cpp" -o /dev/null 2>"$work/err"
}
for include in '"net/UDPManager.h"' '"../net/UDPManager.h"' '"../../net/UDPManager.h"' '"view/ViewPort.h"' \
               '"../view/core/Math.h"' '"app/App.h"' '"../app/App.h"' '"tools/battle_runner/Runner.h"'; do
  for folder in battle battle/ports maps ai/states; do
    preprocess "$folder" "#include $include" && fail "$folder: #include $include passed the check"
  done
done
for include in '"battle/GameData.h"' '"net/wire/Json.h"' '"../battle/GameData.h"' '"json/StrictJson.h"' \
               '"fixedpoint/Fix64.h"' '"net/wire/NetPacket.pb.h"'; do
  preprocess maps "#include $include" || fail "maps: #include $include was refused: $(head -n 3 "$work/err")"
done
finish "simulation include check"
