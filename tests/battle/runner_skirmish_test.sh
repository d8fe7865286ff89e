#!/usr/bin/env bash
# The shipped skirmish in the battle runner: heroes walk by their joystick
# operations, the placed soldiers walk from their heroes' side toward the
# enemy, fight and die, the buildings stand, each spell lives about a second;
# two runs give the same digests, and so does the replay of a recording.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

battles="$root/data/res/battles"
run() { "$runner" --resources "$root/data" --fast --script "$battles/skirmish_script.json" "$@" "$battles/skirmish.json"; }
# "frame path field value": the raw value of a unit's field in a dump.
value() { grep -E "^[0-9]+ [^ ]*player#$2/unit#$3 $4 " "$1" | head -n1 | cut -d' ' -f4; }
dist() { awk -v a="$1" -v b="$2" 'BEGIN { d = (a - b) / 4096; if (d < 0) d = -d; print int(d) }'; }

first=$(run --frames 450 --digest 30 --record "$work/skirmish.rpl" --dump "$work/450.dump" 2>"$work/err") \
  || fail "the skirmish failed: $(cat "$work/err")"
grep -q "energy is not enough" "$work/err" && fail "a scripted placement could not be paid"
for f in 81 83 150 210 240 300; do
  run --frames "$f" --dump "$work/$f.dump" >/dev/null 2>&1 || fail "the run to frame $f failed"
done

# The heroes came from their bases (x -26 and 26) to within 5 of the centre.
[ "$(dist "$(value "$work/300.dump" 1001 3001 pos.x)" 0)" -lt 5 ] || fail "hero 3001 did not walk to the centre"
[ "$(dist "$(value "$work/300.dump" 1002 3002 pos.x)" 0)" -lt 5 ] || fail "hero 3002 did not walk to the centre"
# The crossbowmen, placed in frame 80 and 82, walked more than 10 toward the enemy.
[ "$(dist "$(value "$work/81.dump" 1001 102 pos.x)" "$(value "$work/240.dump" 1001 102 pos.x)")" -gt 10 ] \
  || fail "soldier 102 did not walk"
[ "$(dist "$(value "$work/83.dump" 1002 202 pos.x)" "$(value "$work/240.dump" 1002 202 pos.x)")" -gt 10 ] \
  || fail "soldier 202 did not walk"
# The buildings stand where they were placed.
for f in 240 300; do
  [ "$(value "$work/150.dump" 1001 305 pos.x)" = "$(value "$work/$f.dump" 1001 305 pos.x)" ] || fail "building 305 moved"
  [ "$(value "$work/150.dump" 1002 404 pos.z)" = "$(value "$work/$f.dump" 1002 404 pos.z)" ] || fail "building 404 moved"
done
# All four soldiers came to the fight; by frame 450 some have died in it
# (a dead unit leaves its player's list) and the heroes took hits.
soldiers() { grep -cE "^[0-9]+ [^ ]*player#100[12]/unit#(101|102|201|202) pos.x " "$1"; }
[ "$(soldiers "$work/240.dump")" -eq 4 ] || fail "not all soldiers are on the field in frame 240"
[ "$(soldiers "$work/450.dump")" -lt 4 ] || fail "no soldier died in the fight"
[ "$(value "$work/450.dump" 1001 3001 hp)" -lt 39321600 ] || fail "hero 3001 took no hit"
# The fireball of frame 200 is on the field in frame 210 and gone by 240.
[ -n "$(value "$work/210.dump" 1001 501 pos.x)" ] || fail "the fireball is not on the field"
[ -z "$(value "$work/240.dump" 1001 501 pos.x)" ] || fail "the fireball outlived its skill"

digests() { grep '^digest ' <<<"$1"; }
[ "$(digests "$first" | wc -l)" -eq 15 ] || fail "digests missing: $first"
again=$(run --frames 450 --digest 30 2>/dev/null) || fail "the second run failed"
[ "$(digests "$again")" = "$(digests "$first")" ] || fail "a second run differs"
replay=$("$runner" --resources "$root/data" --fast --digest 30 --frames 450 --replay "$work/skirmish.rpl" 2>/dev/null) \
  || fail "the replay failed"
[ "$(digests "$replay")" = "$(digests "$first")" ] || fail "the replay differs: $replay"

finish "battle runner skirmish"
