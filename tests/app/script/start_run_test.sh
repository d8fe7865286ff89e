#!/usr/bin/env bash
# The headless start on the real runtime, as a program: 30 frames step the
# start facade 30 times; a script assembly without its start facade fails
# start-up with the load's message and a non-zero exit; a downloaded copy
# whose MD5 is not the version list's is not loaded; bad options stop with
# one line.
set -uo pipefail
run=${1:?scripthost_start_run}
packaged=${2:?packaged root}
assemblies=${3:?test assemblies}
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/tests/script_test_lib.sh"

data="$work/data"
mkdir -p "$data"
"$run" --packaged "$packaged" --data-dir "$data" --frames 30 >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "the sample start: exit $status: $(cat "$work/err")"
[ "$(grep -c '^StartAppFacade constructed$' "$work/out")" -eq 1 ] || fail "the start facade is not made once"
[ "$(grep -c '^StartAppFacade.OnUpdate ' "$work/out")" -eq 30 ] || fail "30 frames do not give 30 steps: $(cat "$work/out")"
grep -q '^StartAppFacade.OnUpdate 30$' "$work/out" || fail "the last step is not the 30th"
grep -q '^url: ' "$work/out" || fail "no url line"
[ ! -s "$work/err" ] || fail "errors on a clean start: $(cat "$work/err")"

broken="$work/broken"
mkdir -p "$broken/hotfix"
cp "$packaged/hotfix/Ostrelle.Host.dll" "$broken/hotfix/"
cp "$assemblies/no_start_facade/HotFix_Common.dll" "$broken/hotfix/"
"$run" --packaged "$broken" --data-dir "$data" --frames 5 >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "a missing start facade exits $status, not 1"
grep -q '^LoadAssembly exception: HotFix_View.StartAppFacade: no such type' "$work/err" \
  || fail "no load message: $(cat "$work/err")"
grep -q '^start-up failed: ' "$work/err" || fail "no closing line"
! grep -q 'OnUpdate' "$work/out" || fail "a failed start stepped something: $(cat "$work/out")"

mkdir -p "$data/hotfix"
cp "$assemblies/downloaded/HotFix_Common.dll" "$data/hotfix/"
printf '\xEF\xBB\xBFhotfix/HotFix_Common.dll,00000000000000000000000000000000,240701.1\n240701.1' >"$data/VersionFile.txt"
"$run" --packaged "$packaged" --data-dir "$data" --frames 1 --verbose >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "a bad downloaded copy stops the start: exit $status"
grep -q "^hotfix1: file://$data/hotfix/HotFix_Common.dll$" "$work/err" || fail "the listed copy is not asked for"
grep -q "the downloaded copy does not have the version list's MD5" "$work/err" || fail "no fallback line"
grep -q '^StartAppFacade constructed$' "$work/out" || fail "the packaged copy is not loaded"
! grep -q 'downloaded StartAppFacade' "$work/out" || fail "the bad copy was loaded"

"$run" --packaged "$packaged" --frames 3 >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "missing options do not exit 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "missing options give more than one line"
"$run" --packaged "$packaged" --data-dir "$data" --frames many >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad frame count does not exit 2"

finish "headless start"
