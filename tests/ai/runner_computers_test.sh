#!/usr/bin/env bash
# ostrelle-battle with computer seats: a single room of one scripted person
# against a computer plays to a result, and so does a battle of two computer
# seats without any input; both run the same twice and replay the same from
# their recordings (a replay holds the person's operations only: the
# computers decide again). The computers placed cards: their units are on the
# field part-way through.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

battles="$root/data/res/battles"
run() { "$runner" --resources "$root/data" --fast --verbose --frames 9000 --digest 100 "$@"; }
strip() { grep -E '^(digest|battle ended|score)' <<<"$1"; }
# Units of a player in a state dump (its hero left out).
units() { grep -oE "player#$2/unit#[0-9]+ pos.x " "$1" | grep -vc "unit#300[0-9] "; }

check() {
  local name=$1 computer=$2
  shift 2
  local out again replay
  out=$(run --record "$work/$name.rpl" "$@" 2>"$work/$name.err") || fail "$name: the run failed: $(cat "$work/$name.err")"
  grep -q '^battle ended at frame ' <<<"$out" || fail "$name: the battle did not end: $out"
  grep -q '^result: .*"win":1' <<<"$out" || fail "$name: no winner in the result: $out"
  again=$(run "$@" 2>/dev/null) || fail "$name: the second run failed"
  [ "$(strip "$again")" = "$(strip "$out")" ] || fail "$name: a second run differs"
  replay=$("$runner" --resources "$root/data" --fast --digest 100 --replay "$work/$name.rpl" 2>/dev/null) \
    || fail "$name: the replay failed"
  [ "$(grep '^digest ' <<<"$replay" | head -n 10)" = "$(grep '^digest ' <<<"$out" | head -n 10)" ] \
    || fail "$name: the replay differs"
  "$runner" --resources "$root/data" --fast --frames 300 --dump "$work/$name.dump" "$@" >/dev/null 2>&1 \
    || fail "$name: the run to frame 300 failed"
  [ "$(units "$work/$name.dump" "$computer")" -gt 0 ] || fail "$name: computer $computer has no unit on the field"
  printf '%s: %s\n' "$name" "$(grep '^battle ended' <<<"$out")"
}

check single 2001 --script "$battles/ai_single_script.json" "$battles/ai_single.json"
check computers 2001 "$battles/ai_computers.json"
[ "$(units "$work/computers.dump" 2002)" -gt 0 ] || fail "computers: computer 2002 has no unit on the field"

finish "battle runner with computer seats"
