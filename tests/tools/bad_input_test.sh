#!/usr/bin/env bash
# Inputs a new user or an attacker might hand the runner and the relay, each
# of which once crashed, hung, ran a battle it should have refused or read a
# file two ways. Each is now refused with one line on standard error naming
# the file and the problem, and exit status 1, or runs as it should.
set -uo pipefail
runner=${1:?runner binary}
relay=${2:?relay binary}
root=${3:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"

# refused <program> <text> <args...>: exit status 1 and exactly one line on
# standard error, holding text.
refused() {
  local program=$1 text=$2
  shift 2
  local err status
  err=$("$program" "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || { fail "$*: exit $status, wanted 1 ($err)"; return; }
  [ "$(grep -c . <<<"$err")" -eq 1 ] || fail "$*: wanted one line, got: $err"
  grep -qF -- "$text" <<<"$err" || fail "$*: message '$err' lacks '$text'"
}
run() { "$runner" --resources "$work/data" "$@"; }

cp -r "$root/data" "$work/data"
room="$root/data/res/battles/rooms/3v3.json"
deep() { head -c "$1" /dev/zero | tr '\0' '['; }

# A unit whose creation makes itself: refused as the table loads, naming
# the table's row and cell (it used to overflow the stack).
cp -r "$root/data" "$work/loop"
sed -i 's/\[\[1,151,2\]\]/[[1,103,2]]/' "$work/loop/res/json/basic_cards_unit.json"
grep -qF '[[1,103,2]]' "$work/loop/res/json/basic_cards_unit.json" || fail "the looping table was not made"
refused "$runner" "Json/basic_cards_unit.json: row 2 (id 103), cell 25/1/12/0/6/0: creating unit 103 makes unit 103 again" \
  --resources "$work/loop" --room 3v3

# Deeply nested text in every file a tool reads.
deep 1000000 > "$work/deep.json"
refused "$relay" "$work/deep.json: not JSON: at /" --set-up "$room" --config "$work/deep.json"
refused "$runner" "$work/deep.json: not JSON: at /" --resources "$work/data" --config "$work/deep.json"
refused "$runner" "$work/deep.json: not JSON" --resources "$work/data" "$work/deep.json"
refused "$runner" "$work/deep.json: not JSON" --resources "$work/data" --script "$work/deep.json"
refused "$runner" "$work/deep.json" --resources "$work/data" --map-info "$work/deep.json"
refused "$relay" "$work/deep.json: not a GameInitPacket" --set-up "$work/deep.json"

# A set-up that carries recorded frames: the runner stops at --frames; a
# set-up may carry at most 65,536.
frames() { seq 0 "$(($1 - 1))" | sed 's/.*/{"frame":&}/' | paste -sd, -; }
setup_with_frames() {
  { printf '{"frames": ['; frames "$1"; printf '], '; tail -c +2 "$room"; } >"$2"
}
setup_with_frames 60000 "$work/frames.json"
out=$(run --computers --frames 300 --digest "$work/frames.json") || fail "the set-up with frames did not run"
[ "$(grep '^digest ' <<<"$out" | cut -d' ' -f2)" = 300 ] || fail "--frames 300 was not kept: $(grep '^digest' <<<"$out")"
setup_with_frames 65537 "$work/toomany.json"
refused "$runner" "$work/toomany.json: the set-up carries 65537 frames, at most 65536 are taken" \
  --resources "$work/data" "$work/toomany.json"

# Seats: none, none at all, one id twice, more than the room holds.
printf '{"gameType": "ROOM_3V3", "map": 1, "players": []}' >"$work/noseats.json"
refused "$runner" "$work/noseats.json: the set-up seats no player" --resources "$work/data" "$work/noseats.json"
printf '{"gameType": "ROOM_3V3", "map": 1}' >"$work/nokey.json"
refused "$runner" "$work/nokey.json: the set-up seats no player" --resources "$work/data" "$work/nokey.json"
refused "$relay" "$work/nokey.json: the set-up seats no player" --set-up "$work/nokey.json"
sed 's/"playerId": 100[0-9]/"playerId": 1001/' "$room" >"$work/twice.json"
refused "$runner" "$work/twice.json: player id 1001 holds two seats (seats 1 and 2)" \
  --resources "$work/data" --computers "$work/twice.json"
seats=$(seq 1001 1007 | sed 's/.*/{"playerId": &, "team": 1}/' | paste -sd, -)
printf '{"gameType": "ROOM_3V3", "map": 1, "players": [%s]}' "$seats" >"$work/seven.json"
refused "$runner" "$work/seven.json: 7 seats, but room type ROOM_3V3 holds 6" --resources "$work/data" "$work/seven.json"

# One reader: no list inside a list, integers in range both ways, no key twice.
printf '{"gameType": "ROOM_3V3", "map": 1, "players": [[{"playerId": 1001, "team": 1}]]}' >"$work/nested.json"
refused "$runner" "$work/nested.json: not a GameInitPacket" --resources "$work/data" "$work/nested.json"
printf '{"gameType": "ROOM_3V3", "map": 1, "randomseed": -9223372036854775809, "players": [{"playerId": 1}]}' \
  >"$work/seed.json"
refused "$runner" "$work/seed.json: not JSON" --resources "$work/data" "$work/seed.json"
printf '[{"frame": 60, "frame": 61}]' >"$work/twice.script.json"
refused "$runner" "$work/twice.script.json: not JSON: at /0: duplicate key \"frame\"" --resources "$work/data" \
  --room 3v3 --script "$work/twice.script.json"
printf '{"MapSkin": 3, "MapSkin": 1}' >"$work/twice.map.json"
refused "$runner" "$work/twice.map.json: not valid JSON (at /: duplicate key \"MapSkin\")" --resources "$work/data" \
  --room 3v3 --map-info "$work/twice.map.json"

# Messages: an unknown room type in one line; a map description's error
# names the map file, not the set-up; a replay of a later format.
printf '{"gameType": 9, "map": 1, "players": [{"playerId": 1}]}' >"$work/room.json"
refused "$runner" "$work/room.json: 错误的房间类型 (gameType 9)" --resources "$work/data" "$work/room.json"
printf '{"Catalog": 3, "MapSkin": 6, "IsAdventure": true, "RespawnList1": [{"time": 4, "units": [[99999, 1]]}]}' \
  >"$work/unknown.map.json"
refused "$runner" "$work/unknown.map.json: map info: RespawnList1 entry 0, unit 0: no unit row with id 99999" \
  --resources "$work/data" --room adventure --catalog 3 --map-info "$work/unknown.map.json"
run --frames 60 --record "$work/b.rpl" >/dev/null || fail "the recording run failed"
cp "$work/b.rpl" "$work/later.rpl"
printf '\x01' | dd of="$work/later.rpl" bs=1 seek=12 conv=notrunc status=none
refused "$runner" "$work/later.rpl: unsupported replay format: the reserved header word is 1" \
  --resources "$work/data" --replay "$work/later.rpl"

# An integer column written as a whole decimal is that integer; with a
# fraction it is refused, naming the cell.
sed -i 's/^\[101,"Footman","footman",1,"slash",80,620,/[101,"Footman","footman",1,"slash",80,620.0,/' \
  "$work/data/res/json/basic_cards_unit.json"
grep -qF ',80,620.0,' "$work/data/res/json/basic_cards_unit.json" || fail "the decimal hit points were not written"
run --room 3v3 --frames 300 >/dev/null || fail "hit points written 620.0 were refused"
sed -i 's/,80,620.0,/,80,620.5,/' "$work/data/res/json/basic_cards_unit.json"
refused "$runner" "Json/basic_cards_unit.json: row 0 (id 101), cell 6: expected an integer, found the decimal 620.5" \
  --resources "$work/data" --room 3v3

finish "bad input"
