#!/usr/bin/env bash
# The main command's battle runner as a user meets it: with no argument a
# 3v3 battle of computer players runs to its end and prints the result table
# and the simulation time; the room, catalogue, seed and seat options shape
# the battle; --help gives one line per option; a run that does not reach an
# end, is interrupted or cannot start exits non-zero with one line saying why.
set -uo pipefail
runner=${1:?runner binary}
root=${2:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"
run() { "$runner" --resources "$root/data" "$@"; }
digests() { grep '^digest ' <<<"$1"; }
rows() { grep -cE '^ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +(-?[0-9]+|-) +(yes|no|-)$' <<<"$1"; }

# The default battle: the bundled 3v3 room, every seat a computer.
out=$(run --digest 500 2>"$work/err"); status=$?
[ "$status" -eq 0 ] || fail "the default battle: exit $status: $(cat "$work/err")"
grep -q '^battle ended at frame [0-9]*$' <<<"$out" || fail "the default battle did not end: $out"
grep -qE '^winner: (side [0-9]+( and side [0-9]+)*|none \(a draw\))$' <<<"$out" || fail "no winner line: $out"
grep -qE '^ +player +side +kills +deaths +towers +score +won$' <<<"$out" || fail "no table header: $out"
[ "$(rows "$out")" -eq 6 ] || fail "not six player rows: $out"
grep -qE '^simulation: [0-9.]+ s for [0-9.]+ s of battle time \([0-9.]+x real time\)$' <<<"$out" \
  || fail "no simulation time: $out"
[ -s "$work/err" ] && fail "the default battle wrote to stderr: $(cat "$work/err")"
# The raw result record and the score are for --verbose only.
grep -qE '^(result|score): ' <<<"$out" && fail "the raw result is printed without --verbose: $out"
verbose=$(run --verbose 2>/dev/null)
grep -q '^result: {' <<<"$verbose" || fail "--verbose prints no result record: $verbose"
grep -qE '^score: -?[0-9]+$' <<<"$verbose" || fail "--verbose prints no score: $verbose"
again=$(run --digest 500 2>/dev/null)
[ "$(digests "$again")" = "$(digests "$out")" ] || fail "a second default battle differs"
[ "$(digests "$(run --room 3v3 --digest 500 2>/dev/null)")" = "$(digests "$out")" ] || fail "--room 3v3 is not the default"
# The bundled set-up's own seed, given, changes nothing; another one does.
[ "$(digests "$(run --seed 9007199254740993 --digest 500 2>/dev/null)")" = "$(digests "$out")" ] \
  || fail "--seed with the set-up's seed differs"
[ "$(digests "$(run --seed 7 --frames 600 --digest 300 2>/dev/null)")" != \
  "$(digests "$(run --frames 600 --digest 300 2>/dev/null)")" ] || fail "--seed 7 changes nothing"

# The computer heroes' state changes go to stderr and change nothing else.
traced=$(run --trace-states --frames 300 --digest 100 2>"$work/trace")
grep -qE '^ai state 100[1-6]\[[0-9]+\]: (enter|set|insert|forced|preempted|locked|done|resume|clear) ' "$work/trace" \
  || fail "--trace-states: no state lines: $(head -n 3 "$work/trace")"
[ "$(digests "$traced")" = "$(digests "$(run --frames 300 --digest 100 2>/dev/null)")" ] || fail "--trace-states changed the battle"
grep -q '^ai state' <<<"$traced" && fail "--trace-states wrote to stdout"

# Every room and adventure catalogue, computer-only, to its end.
for room in single 3v3treasure 2v2 "adventure --catalog 1" "adventure --catalog 2" "adventure --catalog 3" \
            "adventure --catalog 4" "adventure --catalog 5" "adventure --catalog 6" "adventure --catalog 99"; do
  # shellcheck disable=SC2086
  o=$(run --room $room --seed 42 2>"$work/err"); status=$?
  [ "$status" -eq 0 ] || fail "$room: exit $status: $(cat "$work/err")"
  grep -q '^battle ended at frame ' <<<"$o" || fail "$room: did not end"
  grep -q '^winner: ' <<<"$o" || fail "$room: no winner line"
done
# The guided battle gives no result: its winner is the side left standing.
grep -q "^winner: side 1, the guided battle's end (it gives no result)$" <<<"$o" \
  || fail "the guided battle's win is not the person's side: $o"

# Fewer seats: the first ones, teams alternating.
o=$(run --seats 2 --seed 3 2>"$work/err") || fail "--seats 2: $(cat "$work/err")"
[ "$(rows "$o")" -eq 2 ] || fail "--seats 2: not two player rows: $o"
o=$(run --seats 4 --frames 300 2>/dev/null)
[ "$(rows "$o")" -eq 4 ] || fail "--seats 4: not four player rows: $o"
grep -q '^winner: none, the battle had not ended$' <<<"$o" || fail "a stopped battle names a winner: $o"
grep -qE '^ +1001 +1 +[0-9]+ +[0-9]+ +[0-9]+ +- +-$' <<<"$o" || fail "no score before the end: $o"

# A person seat of a set-up file plays only with --computers or a script.
o=$(run --computers "$root/data/res/battles/duel.json" 2>"$work/err"); status=$?
[ "$status" -eq 0 ] && grep -q '^battle ended' <<<"$o" || fail "--computers: $status $(cat "$work/err")"

# one_line <status> <text> <args...>: exit status and one stderr line holding text.
one_line() {
  local want=$1 text=$2
  shift 2
  local err status
  err=$(run "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq "$want" ] || fail "$*: exit $status, wanted $want ($err)"
  [ "$(grep -c . <<<"$err")" -eq 1 ] || fail "$*: not one line: $err"
  head -n1 <<<"$err" | grep -qF -- "$text" || fail "$*: message '$err' lacks '$text'"
}
# Two persons who do nothing on a bare map: no end comes.
bare_resources "$work/res"
mkdir -p "$work/res/res/json"
cp "$root"/data/res/json/*.json "$work/res/res/json/"
printf '%s' '{"players": [{"playerId": 1001, "team": 1}, {"playerId": 1002, "team": 2}],
 "gameType": "ROOM_SINGLE", "randomseed": "5", "map": 1}' > "$work/idle.json"
err=$("$runner" --resources "$work/res" "$work/idle.json" 2>&1 >/dev/null); status=$?
[ "$status" -eq 1 ] && [ "$err" = "ostrelle-battle: the battle did not end within 18000 logic frames" ] \
  || fail "a battle without an end: exit $status: $err"
one_line 1 "3v3.json: --seats 7: the set-up has 6 seats" --seats 7
one_line 1 "--seats 1: the first seats are all of one team" --seats 1
one_line 2 "--seats must lie between 1 and" --seats 0
one_line 2 "--seed needs a whole number" --seed 1.5
one_line 2 "--seed must fit in 64 bits" --seed 99999999999999999999
one_line 2 "--scripted goes with --room" --scripted
one_line 2 "--computers goes with a set-up file" --computers
one_line 2 "--fast and --real-time exclude each other" --fast --real-time
one_line 2 "--replay plays the recorded set-up" --replay "$work/x.rpl" --seed 3
one_line 1 "no bundled sample for map catalogue 7" --room adventure --catalog 7

# Interrupted: the summary still comes, and the status says so.
"$runner" --resources "$root/data" --real-time --rate 60 >"$work/int.out" 2>"$work/int.err" &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 1 ] || fail "interrupted: exit $status"
grep -q '^ostrelle-battle: interrupted at frame [0-9]*$' "$work/int.err" || fail "interrupted: $(cat "$work/int.err")"
grep -q '^frames run: .*(interrupted)$' "$work/int.out" || fail "interrupted: no summary: $(cat "$work/int.out")"

# On a terminal a progress line shows the frame, the logic time and the
# units alive per side.
if command -v script >/dev/null; then
  script -qec "$runner --resources $root/data --frames 300" /dev/null >"$work/tty.out" 2>&1 \
    || fail "the run on a terminal failed: $(tail -n 3 "$work/tty.out")"
  grep -aqE 'frame [0-9]+/300  logic [0-9.]+ s  alive side 1: [0-9]+  side 2: [0-9]+' "$work/tty.out" \
    || fail "no progress line on a terminal: $(tr '\r' '\n' < "$work/tty.out" | head -n 5)"
fi

# --help: one line per option, and every option there.
help=$(run --help)
options=$(grep -E '^  --' <<<"$help")
for o in --room --catalog --seed --seats --scripted --computers --frames --seconds --resources --config --map-info \
         --script --digest --dump --dump-every --record --replay --trace-states --real-time --fast --rate --relay \
         --game-id --player-id --speed --join-timeout --verbose --help; do
  [ "$(grep -cE -- "^  $o( |$)" <<<"$options")" -eq 1 ] || fail "--help: $o is not on one line of its own"
done
grep -E '^ {4,}' <<<"$help" && fail "--help has continuation lines"
[ "$(awk 'length > 100' <<<"$options" | wc -l)" -eq 0 ] || fail "--help has lines over 100 characters"

finish "battle runner main command"
