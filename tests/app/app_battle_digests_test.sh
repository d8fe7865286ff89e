#!/usr/bin/env bash
# The battle runner's digests are unchanged with the shell's services
# installed: app-battle-digest runs the same battles as ostrelle-battle with
# the shell's bundle loader, log and configuration store in the simulation's
# ports, and prints the same lines. Then the same again with every table,
# map scene and grid packed into bundle archives, which only the shell's
# loader can read.
set -uo pipefail
runner=${1:?ostrelle-battle}
shell=${2:?app-battle-digest}
root=${3:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

data="$root/data"
runs=(
  "--room 3v3 --frames 1500 --digest 150"
  "--room single --scripted --digest 150"
  "--room 2v2 --scripted --frames 900 --digest 300"
  "--room adventure --catalog 3 --frames 900 --digest 300"
  "--script $data/res/battles/skirmish_script.json --frames 450 --digest 90 $data/res/battles/skirmish.json"
)
# The run's lines without its timing (the summary's speed, and the player
# data, which carries the wall-clock start of the battle).
lines() { grep -v '^simulation:' "$1" | sed 's/"playerData":"[^"]*"/"playerData":…/'; }

check() {  # check NAME RESOURCES ARGS...
  local name=$1 resources=$2
  shift 2
  "$runner" --resources "$data" "$@" >"$work/$name.runner" 2>"$work/$name.runner.err" \
    || fail "$name: the runner failed: $(head -n3 "$work/$name.runner.err")"
  mkdir -p "$work/$name.home"
  "$shell" "$work/$name.home" --resources "$resources" "$@" >"$work/$name.shell" 2>"$work/$name.shell.err" \
    || fail "$name: the shell's run failed: $(head -n3 "$work/$name.shell.err")"
  grep -q '^digest ' "$work/$name.runner" || fail "$name: no digest printed"
  diff <(lines "$work/$name.runner") <(lines "$work/$name.shell") >"$work/$name.diff" \
    || fail "$name: the shell's run differs from the runner's: $(head -n6 "$work/$name.diff")"
  served=$(sed -n 's/^shell loader served \([0-9]*\) assets$/\1/p' "$work/$name.shell.err")
  [ "${served:-0}" -ge 3 ] || fail "$name: the shell's loader served ${served:-no} assets"
  [ -f "$work/$name.home/ostrelle.log" ] || fail "$name: no client log in the data folder"
}

i=0
for args in "${runs[@]}"; do
  # shellcheck disable=SC2086
  check "plain$i" "$data" $args
  i=$((i + 1))
done

# The same tables, scenes and grids as one-asset archives ("<path>.bundle"),
# the set-ups and the configuration left as plain files for the runner's own
# reading.
packed="$work/packed"
mkdir -p "$packed"
cp -r "$data/config" "$packed/config"
mkdir -p "$packed/res" && cp -r "$data/res/battles" "$packed/res/battles"
python3 - "$data" "$packed" <<'PY' || fail "could not pack the archives"
import os, struct, sys
data, packed = sys.argv[1], sys.argv[2]
for top in ("res/json", "res/level"):
    for folder, _, files in os.walk(os.path.join(data, top)):
        for name in files:
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, data)
            body = open(src, "rb").read()
            entry = name.encode()
            header = b"OSTBNDL1" + struct.pack("<I", 1)
            offset = len(header) + 2 + len(entry) + 16
            header += struct.pack("<H", len(entry)) + entry + struct.pack("<QQ", offset, len(body))
            out = os.path.join(packed, rel + ".bundle")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            open(out, "wb").write(header + body)
PY
[ -e "$packed/res/json/basic_cards.json" ] && fail "the packed copy still holds plain tables"
# shellcheck disable=SC2086
check packed3v3 "$packed" ${runs[0]}
# shellcheck disable=SC2086
check packedTd "$packed" ${runs[3]}

finish app_battle_digests
