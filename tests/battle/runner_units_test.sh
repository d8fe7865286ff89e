#!/usr/bin/env bash
# Units in the battle runner: a card placed by a scripted operation brings its
# unit into the battle, the state dump lists it (with the heroes) under its
# player, and the digest takes it in from the frame it is placed.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

setup="$root/data/res/battles/duel.json"
# Player 1001 places its Footman (slot 1) at (-20, 0, 2) in frame 60; the
# placement is paid and made one frame later.
cat > "$work/place.json" <<'JSON'
[{"frame": 60, "ops": [{"playerId": 1001, "cardId": 101, "slotId": 1,
                        "placeCardX": "-81920", "placeCardY": "8192"}]}]
JSON
run() { "$runner" --resources "$root/data" --fast --frames 70 --digest 5 "$@" "$setup"; }

placed=$(run --script "$work/place.json" --dump "$work/placed.dump") || fail "the scripted run failed"
plain=$(run --dump "$work/plain.dump") || fail "the plain run failed"

unit='70 troops#0/troop#1/player#1001/unit#101'
# The unit walks from the frame after it is made: its spawn point is dumped
# in that frame.
"$runner" --resources "$root/data" --fast --frames 61 --script "$work/place.json" --dump "$work/spawn.dump" \
  "$setup" >/dev/null || fail "the run to the placement failed"
spawn='61 troops#0/troop#1/player#1001/unit#101'
grep -qx "$spawn pos.x -81920" "$work/spawn.dump" || fail "the placed unit's position is not in the dump"
grep -qx "$spawn pos.z 8192" "$work/spawn.dump" || fail "the placed unit's z is not in the dump"
grep -q "^$unit pos.x " "$work/placed.dump" || fail "the placed unit is not in the dump"
grep -qx "$unit hp 2539520" "$work/placed.dump" || fail "the placed unit's hit points (620) are not in the dump"
grep -qx "$unit status 0" "$work/placed.dump" || fail "the placed unit's statuses are not in the dump"
grep -q 'player#1001/unit#3001 hp ' "$work/placed.dump" || fail "the hero is not in the dump"
grep -q 'unit#101 ' "$work/plain.dump" && fail "a unit without a placement"

digest_at() { grep "^digest $2 " <<<"$1" | cut -d' ' -f3; }
[ -n "$(digest_at "$placed" 55)" ] || fail "no digest at frame 55: $placed"
[ "$(digest_at "$placed" 55)" = "$(digest_at "$plain" 55)" ] || fail "the runs differ before the placement"
[ "$(digest_at "$placed" 65)" != "$(digest_at "$plain" 65)" ] || fail "the placed unit does not reach the digest"
# The same scripted battle again: the same digests.
again=$(run --script "$work/place.json") || fail "the second scripted run failed"
[ "$(grep '^digest ' <<<"$again")" = "$(grep '^digest ' <<<"$placed")" ] \
  || fail "the scripted battle is not repeatable"

finish "runner units"
