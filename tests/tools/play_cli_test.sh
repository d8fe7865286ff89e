#!/usr/bin/env bash
# ostrelle-play on the Null platform: a 60 s computer battle of every room
# type prints the runner's digests with the same seed; a runner's recording
# replayed ends on the runner's final digest; a battle left to its end routes
# its result; a battle that cannot start says why in one line; the options.
set -uo pipefail
play=${1:?ostrelle-play}
runner=${2:?ostrelle-battle}
root=${3:?repository root}
source "${BASH_SOURCE[0]%/*}/../script_test_lib.sh"
data="$root/data"

digests() { grep '^digest ' "$1"; }

# Same battle, same digests: 60 s (900 logic frames) of every room type.
rooms=("--room single" "--room 3v3" "--room 3v3treasure" "--room 2v2")
for catalog in 1 2 3 4 5 6; do rooms+=("--room adventure --catalog $catalog"); done
i=0
for room in "${rooms[@]}"; do
  # shellcheck disable=SC2086
  "$runner" --resources "$data" $room --seed 4242 --frames 900 --digest 150 >"$work/runner$i" 2>"$work/runner$i.err" \
    || fail "$room: the runner failed: $(head -n2 "$work/runner$i.err")"
  # shellcheck disable=SC2086
  "$play" --null-platform --resources "$data" $room --computers --seed 4242 --frames 900 --digest 150 >"$work/play$i" \
    2>"$work/play$i.err" || fail "$room: ostrelle-play failed: $(head -n2 "$work/play$i.err")"
  [ "$(digests "$work/runner$i" | wc -l)" -ge 4 ] || fail "$room: the runner printed too few digests"
  diff <(digests "$work/runner$i") <(digests "$work/play$i") >"$work/diff$i" \
    || fail "$room: the battle screen's digests differ from the runner's: $(head -n4 "$work/diff$i")"
  i=$((i + 1))
done

# The guided battle (catalogue 99) is a person's battle whose prompts pause
# it until they are dismissed, so its frames depend on when that happens:
# the runner dismisses them at once, the battle screen by a click on its
# dialogue. Both walk the same steps and prompts to the win canvas.
steps() { grep -E '^(prompt|tutorial finished)' "$1"; }
"$runner" --resources "$data" --room adventure --catalog 99 --seed 4242 >"$work/runner99" 2>"$work/runner99.err" \
  || fail "catalogue 99: the runner failed: $(head -n2 "$work/runner99.err")"
"$play" --null-platform --resources "$data" --room adventure --catalog 99 --seed 4242 >"$work/play99" \
  2>"$work/play99.err" || fail "catalogue 99: ostrelle-play failed: $(head -n2 "$work/play99.err")"
[ "$(steps "$work/runner99" | wc -l)" -eq 19 ] || fail "catalogue 99: the runner did not walk its 18 prompts to the end"
diff <(steps "$work/runner99") <(steps "$work/play99") >"$work/diff99" \
  || fail "catalogue 99: the battle screen's tutorial differs from the runner's: $(head -n4 "$work/diff99")"
grep -qx "canvas BattleWinSceneCanvas" "$work/play99" || fail "catalogue 99: no win canvas on the battle screen"

# A replay of a runner's recording ends on the runner's final digest.
"$runner" --resources "$data" --room 2v2 --seed 77 --frames 600 --digest --record "$work/rec.replay" >"$work/rec" \
  2>&1 || fail "recording: $(head -n2 "$work/rec")"
"$play" --null-platform --resources "$data" --replay "$work/rec.replay" --digest 200 >"$work/replay" 2>"$work/replay.err" \
  || fail "replay: $(head -n2 "$work/replay.err")"
[ "$(digests "$work/rec" | tail -n1)" = "$(digests "$work/replay" | tail -n1)" ] \
  || fail "the replay ends on $(digests "$work/replay" | tail -n1), the recording on $(digests "$work/rec" | tail -n1)"
"$runner" --resources "$data" --replay "$work/rec.replay" --digest 200 >"$work/runner-replay" 2>&1
diff <(digests "$work/runner-replay") <(digests "$work/replay") >/dev/null \
  || fail "the replay's digests differ from the runner's replay"

# Left to their end, battles route their result: a team room to its result
# screen, a scripted single room (a person's seat) to its win or loss, a
# computer-only single room (no own score) to the error view after the wait.
check_route() {  # check_route EXPECTED ARGS...
  local expected=$1
  shift
  "$play" --null-platform --resources "$data" "$@" >"$work/route" 2>"$work/route.err" \
    || fail "$*: exit $?: $(head -n2 "$work/route.err")"
  grep -qx "$expected" "$work/route" || fail "$*: expected \"$expected\", got: $(grep -v '^frames' "$work/route" | head -n3)"
}
check_route "scene Battle3V3ResultScene" --room 3v3 --computers
check_route "canvas BattleWinSceneCanvas" --room single --scripted
check_route "scene+ BattleNetworkErrorScene" --room single --computers
grep -q "no result screen after 10 s" "$work/route.err" || fail "the unrouted result is not logged"

# By default a person plays the first seat against computer players; the
# room's own computers, or --computers, leave no person.
"$play" --null-platform --resources "$data" --room 3v3 --frames 60 >"$work/person" 2>&1 || fail "person: $(head -n2 "$work/person")"
grep -qx "person: player 1001" "$work/person" || fail "no person in the first seat: $(head -n3 "$work/person")"
"$play" --null-platform --resources "$data" --room 3v3 --computers --frames 60 >"$work/person" 2>&1
grep -q "^person: " "$work/person" && fail "--computers still seats a person"

# A battle that cannot start: one line, exit 1.
sed 's/"gameType": "ROOM_SINGLE"/"gameType": 9/' "$data/res/battles/rooms/single.json" >"$work/room9.json"
"$play" --null-platform --resources "$data" --computers "$work/room9.json" >"$work/bad" 2>"$work/bad.err"
status=$?
[ $status -eq 1 ] || fail "an unknown room type: exit $status"
grep -q "错误的房间类型" "$work/bad.err" || fail "an unknown room type: $(cat "$work/bad.err")"
grep -c '^ostrelle-play: ' "$work/bad.err" | grep -qx 1 || fail "an unknown room type: not one line: $(cat "$work/bad.err")"
sed 's/"MapSkin": *[0-9]*/"MapSkin": 9/' "$data/res/battles/rooms/single.map.json" >"$work/skin9.json"
"$play" --null-platform --resources "$data" --room single --map-info "$work/skin9.json" >"$work/bad" 2>"$work/bad.err"
status=$?
[ $status -eq 1 ] || fail "a missing map scene: exit $status"
grep -q "Level/MapLevel9.json" "$work/bad.err" || fail "a missing map scene: $(cat "$work/bad.err")"

# The computer-player panels only read the battle: a person against the
# computer with every panel open gives the runner's digests. With the
# map-size sliders the battle may change, and the program says so and marks
# its digests.
duel=("$data/res/battles/ai_single.json" --script "$data/res/battles/ai_single_script.json" --frames 900 --digest 150)
"$runner" --resources "$data" "${duel[@]}" >"$work/duel-runner" 2>"$work/duel-runner.err" \
  || fail "the duel in the runner: $(head -n2 "$work/duel-runner.err")"
"$play" --null-platform --resources "$data" "${duel[@]}" --debug-panels --debug-player 2001 >"$work/duel-panels" \
  2>"$work/duel-panels.err" || fail "the duel with the panels: $(head -n2 "$work/duel-panels.err")"
diff <(digests "$work/duel-runner") <(digests "$work/duel-panels") >"$work/diff-panels" \
  || fail "the panels changed the battle: $(head -n4 "$work/diff-panels")"
"$play" --null-platform --resources "$data" "${duel[@]}" --debug-panels --debug-map-size >"$work/duel-sliders" \
  2>"$work/duel-sliders.err" || fail "the duel with the map-size sliders: $(head -n2 "$work/duel-sliders.err")"
grep -q "not comparable" "$work/duel-sliders" || fail "the map-size sliders are not announced"
[ "$(grep -c '^digest .* (not comparable)$' "$work/duel-sliders")" -eq "$(digests "$work/duel-runner" | wc -l)" ] \
  || fail "the digests of a battle with the map-size sliders are not marked: $(digests "$work/duel-sliders" | head -n2)"

# The options: --help one line each; bad ones refused with one line.
"$play" --help >"$work/help" || fail "--help failed"
grep -q -- "--null-platform" "$work/help" || fail "--help lacks --null-platform"
grep -q -- "--screenshot-at FRAME FILE" "$work/help" || fail "--help lacks --screenshot-at"
[ "$(grep -c '^  --' "$work/help")" -eq "$(($(wc -l <"$work/help") - 2))" ] || fail "--help: not one line per option"
for bad in "--what" "--room nope" "--speed 0" "--screenshot-at 300" "--null-platform --screenshot-at 30 x.png" \
  "--probe p.json" "--relay 127.0.0.1:1 --game-id 1 --player-id 1" "--record x.replay" "--debug-map-size" \
  "--debug-panels --debug-player x" "--debug-player -3"; do
  # shellcheck disable=SC2086
  "$play" $bad >"$work/usage" 2>&1
  status=$?
  [ $status -eq 2 ] || fail "$bad: exit $status, not 2"
  [ "$(wc -l <"$work/usage")" -eq 1 ] || fail "$bad: not one line: $(cat "$work/usage")"
done

finish play_cli
