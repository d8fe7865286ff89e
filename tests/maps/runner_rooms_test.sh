#!/usr/bin/env bash
# ostrelle-battle plays the bundled battle of every room type and adventure
# catalogue to its result, once from its scripted operations and once with
# computer players in every seat; two runs of each give the same digests. The options that choose a bundled battle are checked too.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

run() { "$runner" --resources "$root/data" --fast --verbose --seconds 900 --digest 150 --scripted "$@"; }
# What two runs must share: the digests, the end and the result; the local
# player's result text carries the wall-clock start of the battle.
outcome() { grep -E '^(digest|result|battle ended|tutorial|prompt)' <<<"$1" | sed 's/"playerData":"[^"]*"//'; }

# Each bundled battle twice over: the persons playing the room's operation
# script, and computer players in every seat.
for play in --scripted ""; do
  for room in single 3v3 3v3treasure 2v2 "adventure --catalog 1" "adventure --catalog 2" "adventure --catalog 3" \
              "adventure --catalog 4" "adventure --catalog 5" "adventure --catalog 6" "adventure --catalog 99"; do
    what="$room${play:+ $play}"
    # shellcheck disable=SC2086
    first=$(run --room $room $play 2>"$work/err") || { fail "$what: the run failed: $(cat "$work/err")"; continue; }
    grep -q '^battle ended at frame ' <<<"$first" || fail "$what: the battle did not end"
    case "$room" in
      # The guided battle has no result: it ends on its win canvas.
      *99) grep -q '^tutorial finished at step 17: the win canvas is up$' <<<"$first" ||
             fail "$what: the tutorial did not reach its win canvas" ;;
      *) grep -q '^result: {' <<<"$first" || fail "$what: no result" ;;
    esac
    # shellcheck disable=SC2086
    again=$(run --room $room $play 2>/dev/null)
    [ "$(outcome "$again")" = "$(outcome "$first")" ] || fail "$what: a second run differs"
    grep -q '^note: ' <<<"$first" && fail "$what: an unexpected note"
  done
done

# Choosing a bundled battle from the command line.
expect_usage() {
  "$runner" --resources "$root/data" "$@" >/dev/null 2>"$work/err"
  [ $? -eq 2 ] || fail "accepted: $*"
  grep -q -- "$1" "$work/err" || fail "the message for $* does not name ${1}: $(cat "$work/err")"
}
expect_usage --room 4v4
expect_usage --room adventure
expect_usage --catalog 3 --room single
expect_usage --room 3v3 "$root/data/res/battles/single.json"
"$runner" --resources "$root/data" --fast --frames 5 --room adventure --catalog 7 >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a catalogue without a sample ran"
grep -q "bundled: 1 2 3 4 5 6 99" "$work/err" || fail "the missing catalogue is not explained: $(cat "$work/err")"
printf '{"Catalog": 3, "victory": "soon"}' >"$work/bad.map.json"
"$runner" --resources "$root/data" --fast --frames 5 --map-info "$work/bad.map.json" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a bad map description ran"
grep -q 'bad.map.json: cell "victory"' "$work/err" || fail "the bad map description is not named: $(cat "$work/err")"

# A match whose waves name a unit nobody can build is refused before it starts.
printf '{"Catalog": 3, "MapSkin": 6, "IsAdventure": true, "RespawnList1": [{"time": 4, "units": [[99999, 1]]}]}' \
  >"$work/unknown.map.json"
"$runner" --resources "$root/data" --fast --room adventure --catalog 3 --map-info "$work/unknown.map.json" \
  >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a wave of an unknown unit ran"
grep -q 'RespawnList1 entry 0, unit 0: no unit row with id 99999' "$work/err" ||
  fail "the unknown unit is not named: $(cat "$work/err")"

finish "battle runner rooms"
