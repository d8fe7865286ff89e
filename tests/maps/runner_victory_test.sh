#!/usr/bin/env bash
# ostrelle-battle plays the shipped single-room battle from its operation
# script to a victory: one hero falls, the map ends the battle, and the
# runner prints the result packet and the score. The score is worked out
# again from the final state, a second run ends alike, and the recording
# replays to the same end.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

battles="$root/data/res/battles"
limit=9000  # 600 s: the poison ring has closed long before
run() { "$runner" --resources "$root/data" --fast --verbose --frames "$limit" --digest "$@"; }

out=$(run --dump "$work/end.dump" --record "$work/end.rpl" --script "$battles/victory_script.json" \
        "$battles/victory.json" 2>"$work/err") || fail "the run failed: $(cat "$work/err")"
ended=$(sed -n 's/^battle ended at frame \([0-9]*\)$/\1/p' <<<"$out")
[ -n "$ended" ] || fail "the battle did not end: $out"
result=$(sed -n 's/^result: //p' <<<"$out")
[ -n "$result" ] || fail "no result printed: $out"
score=$(sed -n 's/^score: //p' <<<"$out")
[ -n "$score" ] || fail "no score printed: $out"

# Both players are listed; exactly one wins (a 0 is left out of the JSON).
entries=$(printf '%s' "$result" | grep -o '{"playerId":[0-9]*[^{}]*}')
[ "$(grep -c . <<<"$entries")" = 2 ] || fail "not two score entries: $result"
winner=$(grep '"win":1' <<<"$entries" | sed 's/^{"playerId":\([0-9]*\).*/\1/')
loser=$(grep -v '"win":1' <<<"$entries" | sed 's/^{"playerId":\([0-9]*\).*/\1/')
[ "$(grep -c . <<<"$winner")" = 1 ] || fail "not exactly one winner: $result"
grep -q "\"score\":$score[,}]" <<<"$result" || fail "the result's score is not the printed $score: $result"
grep -q "\"frame\":$((ended - 1))[,}]" <<<"$result" || fail "the result is not of the last frame run: $result"

# The loser's hero is gone, the winner's stands; the score is the cards left
# x 200 + the living hero's whole hit points.
dump="$work/end.dump"
grep -qE "player#$loser/unit#300[0-9] " "$dump" && fail "the loser's hero still stands"
hp=$(grep -E "player#$winner/unit#300[0-9] hp " "$dump" | head -n1 | cut -d' ' -f4)
[ -n "$hp" ] || fail "the winner has no hero"
cards=$(grep -E "player#[0-9]+ (hand|deck) " "$dump" | grep -v "player#0 " | awk '{ n += $4 } END { print n + 0 }')
[ "$score" = "$(( cards * 200 + hp / 4096 ))" ] || fail "score $score, worked out $(( cards * 200 + hp / 4096 ))"

again=$(run --script "$battles/victory_script.json" "$battles/victory.json" 2>/dev/null)
strip() { grep -E '^(digest|battle ended|score)' <<<"$1"; }
[ "$(strip "$again")" = "$(strip "$out")" ] || fail "a second run ends otherwise: $again"
[ "$(sed -n 's/^result: //p' <<<"$again" | sed 's/"playerData":"[^"]*"//')" = \
  "$(printf '%s' "$result" | sed 's/"playerData":"[^"]*"//')" ] || fail "a second run has another result"
replay=$(run --replay "$work/end.rpl" 2>/dev/null) || fail "the replay failed"
[ "$(sed -n 's/^battle ended at frame //p' <<<"$replay")" = "$ended" ] || fail "the replay ends otherwise: $replay"

grep -E '^(battle ended|result|score)' <<<"$out"
finish "battle runner victory"
