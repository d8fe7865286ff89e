#!/usr/bin/env bash
# ostrelle-desync on two real runs of the bundled duel that part at a known
# frame (one card placed a little elsewhere at frame 150), and its answers to
# missing and malformed input.
set -uo pipefail
desync=${1:?desync binary}
runner=${2:?runner binary}
root=${3:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"
battles="$root/data/res/battles"

sed 's/"frame": 150, "ops": \[{"playerId": 1001, "cardId": 102, "slotId": 2, "placeCardX": "-65536"/"frame": 150, "ops": [{"playerId": 1001, "cardId": 102, "slotId": 2, "placeCardX": "-61440"/' \
  "$battles/duel_script.json" > "$work/moved.json"
cmp -s "$battles/duel_script.json" "$work/moved.json" && fail "the moved script is the bundled one"

run() { "$runner" --resources "$root/data" --fast --frames 200 "$@" "$battles/duel.json"; }
run --digest 1 --dump-every 10 "$work/a.dump" --script "$battles/duel_script.json" > "$work/a.log" || fail "run a"
run --digest 1 --dump-every 10 "$work/b.dump" --script "$work/moved.json" > "$work/b.log" || fail "run b"
# The dump holds frames 10, 20, ... 200 and nothing else.
[ "$(cut -d' ' -f1 "$work/a.dump" | uniq | tr '\n' ' ')" = "$(seq -s' ' 10 10 200) " ] \
  || fail "--dump-every 10 wrote frames $(cut -d' ' -f1 "$work/a.dump" | uniq | tr '\n' ' ')"

report=$("$desync" "$work/a.log" "$work/b.log" "$work/a.dump" "$work/b.dump")
status=$?
[ "$status" -eq 1 ] || fail "differing runs: exit $status"
grep -q '^the digests part at frame 150: a [0-9a-f]\{16\}, b [0-9a-f]\{16\}$' <<<"$report" || fail "frame: $report"
grep -q 'parted in frame 150$' <<<"$report" || fail "last agreeing frame: $report"
grep -q '^the states part at frame 150: .*player#1001.* in a, .* in b$' <<<"$report" || fail "object: $report"

same=$("$desync" "$work/a.log" "$work/a.log" "$work/a.dump" "$work/a.dump")
[ $? -eq 0 ] || fail "equal runs: exit non-zero: $same"
grep -q 'agree on every frame both logs hold (200 frames, 1 to 200)' <<<"$same" || fail "equal: $same"

# expect_error <text> <args...>: exit 2 and one line on stderr holding text.
expect_error() {
  local text=$1
  shift
  local err status
  err=$("$desync" "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$*: exit $status, wanted 2 ($err)"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$*: not one line: $err"
  grep -qF -- "$text" <<<"$err" || fail "$*: message '$err' lacks '$text'"
}
expect_error "$work/none.log: no such file" "$work/none.log" "$work/b.log"
expect_error "$work: not a file" "$work" "$work/b.log"
printf 'digest 5 nothex\n' > "$work/bad.log"
expect_error "$work/bad.log:1: not a digest line" "$work/a.log" "$work/bad.log"
printf 'frames run: 3\n' > "$work/nodigest.log"
expect_error "$work/nodigest.log: no digest lines" "$work/nodigest.log" "$work/a.log"
printf '10 battle#0 frame\n' > "$work/bad.dump"
expect_error "$work/bad.dump:1: not a state dump line" "$work/a.log" "$work/b.log" "$work/bad.dump" "$work/b.dump"
expect_error "$work/none.dump: no such file" "$work/a.log" "$work/b.log" "$work/a.dump" "$work/none.dump"
expect_error "needs two digest logs" "$work/a.log"
expect_error "needs two digest logs" "$work/a.log" "$work/b.log" "$work/a.dump"
expect_error "unknown option --frames" --frames 3 "$work/a.log" "$work/b.log"
grep -q '^usage: ostrelle-desync' <<<"$("$desync" --help)" || fail "--help"

# The runner's side of it.
err=$("$runner" --dump-every 10 2>&1 >/dev/null); status=$?
[ "$status" -eq 2 ] && grep -q -- "--dump-every needs N and FILE" <<<"$err" || fail "--dump-every without FILE: $status $err"
err=$("$runner" --dump-every 0 x 2>&1 >/dev/null); status=$?
[ "$status" -eq 2 ] || fail "--dump-every 0: exit $status"
err=$(run --dump-every 10 "$work/no/such/dir/x.dump" 2>&1 >/dev/null); status=$?
[ "$status" -eq 1 ] && grep -q "x.dump: cannot be written" <<<"$err" || fail "unwritable dump: $status $err"

finish "desync tool"
