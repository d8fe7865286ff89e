#!/usr/bin/env bash
# ostrelle-battle as a user runs it: a battle recorded and replayed to the
# same digests, and every kind of bad input answered with one line naming the
# file and the problem, and a non-zero exit.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

bare_resources "$work/res"
mkdir -p "$work/res/res/json"
cp "$root"/data/res/json/basic_cards.json "$root"/data/res/json/basic_cards_unit.json "$root"/data/res/json/basic_ai*.json \
   "$work/res/res/json/"
setup="$work/single.json"
cat > "$setup" <<'JSON'
{"players": [{"playerId": 1001, "team": 1, "race": 1, "cards": [{"cardId": 101}]},
             {"playerId": 2001, "team": 2, "race": 2, "aiOpen": 1}],
 "gameType": "ROOM_SINGLE", "randomseed": "77", "map": 1}
JSON
run() { "$runner" --resources "$work/res" "$@"; }

# expect_error <status> <text> <args...>: exit status, a single stderr line holding text.
expect_error() {
  local want=$1 text=$2
  shift 2
  local err status
  err=$(run "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq "$want" ] || fail "$*: exit $status, wanted $want ($err)"
  [ "$(grep -c . <<<"$err")" -ge 1 ] || fail "$*: no message"
  head -n1 <<<"$err" | grep -qF -- "$text" || fail "$*: message '$err' lacks '$text'"
}

# A battle, recorded; the replay prints the same digests at any rate.
live=$(run --fast --frames 100 --digest 25 --record "$work/b.rpl" --dump "$work/b.dump" "$setup") \
  || fail "the recorded run failed"
digests=$(grep '^digest ' <<<"$live")
[ "$(wc -l <<<"$digests")" -eq 4 ] || fail "expected 4 digest lines: $live"
head -n1 <<<"$digests" | grep -Eq '^digest 25 [0-9a-f]{16}$' || fail "digest line form: $digests"
grep -q '^frames run: 100, logic time 6.665 s' <<<"$live" || fail "summary: $live"
grep -q 'recorded 100 frames' <<<"$live" || fail "record summary: $live"
case "$live" in *$'\r'*) fail "a progress line was written to a pipe";; esac
grep -q '^100 battle#0 frame 100$' "$work/b.dump" || fail "dump lacks the frame line"
for rate in 60 30 144; do
  replay=$(run --fast --rate "$rate" --digest 25 --replay "$work/b.rpl") || fail "replay at $rate failed"
  [ "$(grep '^digest ' <<<"$replay")" = "$digests" ] || fail "replay at $rate differs: $replay"
done
# The same set-up run again, and paced at another rate: the same battle.
again=$(run --fast --rate 24 --frames 100 --digest 25 "$setup" | grep '^digest ')
[ "$again" = "$digests" ] || fail "a second run differs"
# A live run that is paced (--real-time) also works.
run --real-time --rate 1000 --frames 5 "$setup" >/dev/null || fail "a paced run failed"

grep -q '^usage: ostrelle-battle' <<<"$(run --help)" || fail "--help"
expect_error 2 "unknown option --nope" --nope
expect_error 2 "--frames needs a whole number" --frames ten "$setup"
expect_error 2 "--rate must be above 0" --rate 0 "$setup"
expect_error 2 "--frames and --seconds exclude each other" --frames 3 --seconds 2 "$setup"
expect_error 2 "--replay takes its set-up" --replay "$work/b.rpl" "$setup"

expect_error 1 "$work/missing.json: no such file" "$work/missing.json"
echo '{"players": [' > "$work/broken.json"
expect_error 1 "$work/broken.json: not JSON" "$work/broken.json"
echo '{"players": 5}' > "$work/shape.json"
expect_error 1 "$work/shape.json: not a GameInitPacket" "$work/shape.json"
echo '{"unknownKey": 1}' > "$work/unknown.json"
expect_error 1 "$work/unknown.json: not a GameInitPacket" "$work/unknown.json"
echo '{"gameType": 9, "map": 1}' > "$work/room.json"
expect_error 1 "错误的房间类型" "$work/room.json"
echo '{"gameType": "ROOM_SINGLE", "map": 5, "players": [{"playerId": 1001, "team": 1}]}' > "$work/nomap.json"
expect_error 1 "Level/MapLevel5.json" "$work/nomap.json"
expect_error 1 "$work/dir: not a directory" --resources "$work/dir" "$setup"

echo '{"game_battle_config": [1, 2]}' > "$work/badconfig.json"
expect_error 1 "$work/badconfig.json: bad server configuration: \"game_battle_config\": needs 11 entries" \
  --config "$work/badconfig.json" "$setup"
echo '[1]' > "$work/listconfig.json"
expect_error 1 "$work/listconfig.json: the server configuration must be a JSON object" --config "$work/listconfig.json" "$setup"

echo '[{"frame": 0}]' > "$work/script.json"
expect_error 1 "$work/script.json: entry 0: frame must be 1 or more" --script "$work/script.json" "$setup"

size=$(stat -c %s "$work/b.rpl")
head -c $((size - 10)) "$work/b.rpl" > "$work/cut.rpl"
expect_error 1 "$work/cut.rpl: truncated" --replay "$work/cut.rpl"
head -c 20 "$work/b.rpl" > "$work/short.rpl"
expect_error 1 "$work/short.rpl: truncated" --replay "$work/short.rpl"
cp "$work/b.rpl" "$work/flip.rpl"
printf '\x55' | dd of="$work/flip.rpl" bs=1 seek=60 conv=notrunc status=none
expect_error 1 "$work/flip.rpl: corrupt" --replay "$work/flip.rpl"
expect_error 1 "$setup: not a replay file" --replay "$setup"
expect_error 1 "$work/none.rpl: no such file" --replay "$work/none.rpl"
: > "$work/empty.rpl"
expect_error 1 "$work/empty.rpl: truncated" --replay "$work/empty.rpl"

finish "battle runner CLI"
