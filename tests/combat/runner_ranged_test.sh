#!/usr/bin/env bash
# Ranged units and an aura in the battle runner: a Crossbowman against a Spear
# Thrower (whose spears split towards further enemies) beside a War Drum. The
# dump shows bullets in flight, split line bullets, the drum's aura on its
# friends and the damage done; the same battle run again gives the same
# digests frame by frame.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

setup="$root/data/res/battles/duel.json"
# Frame 70: the hands are dealt; each side places its shooter 3 from the
# middle, then the drum behind the Spear Thrower.
cat > "$work/ranged.json" <<'JSON'
[{"frame": 70, "ops": [{"playerId": 1001, "cardId": 102, "slotId": 2, "placeCardX": "-12288", "placeCardY": "4096"},
                       {"playerId": 1002, "cardId": 202, "slotId": 2, "placeCardX": "12288", "placeCardY": "4096"}]},
 {"frame": 72, "ops": [{"playerId": 1002, "cardId": 404, "slotId": 5, "placeCardX": "16384", "placeCardY": "0"}]}]
JSON
run() { "$runner" --resources "$root/data" --fast --script "$work/ranged.json" --digest 10 "$@" "$setup"; }

first=$(run --frames 150 --dump "$work/150.dump") || fail "the ranged run failed"
d="$work/150.dump"
grep -qE '^150 bullets#0 count [1-9]' "$d" || fail "no bullet in flight at frame 150"
grep -qE '^150 bullets#0/bullet#1021 target 202$' "$d" || fail "no crossbow bolt flying at the Spear Thrower"
grep -qE '^150 bullets#0/lineBullet#2021 exclude.unit 102$' "$d" \
  || fail "no split spear that spares the unit the spear hit"
grep -qx '150 troops#0/halos#0 count 1' "$d" || fail "the drum's aura is not in the halo list"
grep -qx '150 troops#0/troop#2/player#1002/unit#202 halo.id 4041' "$d" || fail "the aura does not cover the Spear Thrower"
grep -q 'player#1001/unit#102 halo.id' "$d" && fail "a friendly aura covers an enemy"
hp=$(grep -E '^150 troops#0/troop#1/player#1001/unit#102 hp ' "$d" | cut -d' ' -f4)
[ -n "$hp" ] && [ "$hp" -lt 1556480 ] || fail "the Crossbowman took no damage (hp $hp)"
hp=$(grep -E '^150 troops#0/troop#2/player#1002/unit#202 hp ' "$d" | cut -d' ' -f4)
[ -n "$hp" ] && [ "$hp" -lt 1720320 ] || fail "the Spear Thrower took no damage (hp $hp)"

again=$(run --frames 150) || fail "the second ranged run failed"
[ "$(grep -c '^digest ' <<<"$first")" -ge 15 ] || fail "too few digests: $first"
[ "$(grep '^digest ' <<<"$again")" = "$(grep '^digest ' <<<"$first")" ] \
  || fail "the ranged battle is not repeatable"

finish "runner ranged"
