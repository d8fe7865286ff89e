#!/usr/bin/env bash
# ostrelle-battle plays the shipped two-player set-up from its shipped
# operation script: the scripted placements and the card change happen, two
# runs give the same digests, and a recording replays to them.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

battles="$root/data/res/battles"
run() { "$runner" --resources "$root/data" --fast "$@"; }

first=$(run --frames 240 --digest 60 --dump "$work/duel.dump" --record "$work/duel.rpl" \
          --script "$battles/duel_script.json" "$battles/duel.json" 2>"$work/err") \
  || fail "the scripted run failed: $(cat "$work/err")"
dump="$work/duel.dump"
# "frame path field value"; the path ends in the player.
value() { grep -E "^240 [^ ]*player#$1 $2 " "$dump" | head -n1 | cut -d' ' -f4; }
[ "$(value 1001 placedCards)" = 3 ] || fail "player 1001 placed $(value 1001 placedCards) cards, wanted 3"
[ "$(value 1002 placedCards)" = 2 ] || fail "player 1002 placed $(value 1002 placedCards) cards, wanted 2"
[ "$(value 1002 changeCardTimes)" = 1 ] || fail "player 1002 changed its cards $(value 1002 changeCardTimes) times"
grep -E "^240 [^ ]*player#1001 placed " "$dump" | cut -d' ' -f4 | tr '\n' ' ' | grep -qx '101 301 102 ' \
  || fail "player 1001 placed the wrong cards"
# Each placed card is a unit beside the hero.
[ "$(value 1001 units)" -ge 4 ] || fail "player 1001 has $(value 1001 units) units"
grep -q "energy is not enough" "$work/err" && fail "a scripted placement could not be paid"

again=$(run --frames 240 --digest 60 --script "$battles/duel_script.json" "$battles/duel.json" 2>/dev/null)
[ "$(grep '^digest ' <<<"$again")" = "$(grep '^digest ' <<<"$first")" ] \
  || fail "a second run differs"
replay=$(run --digest 60 --replay "$work/duel.rpl" 2>/dev/null) || fail "the replay failed"
[ "$(grep '^digest ' <<<"$replay")" = "$(grep '^digest ' <<<"$first")" ] \
  || fail "the replay differs: $replay"

finish "battle runner script"
