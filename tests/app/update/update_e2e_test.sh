#!/usr/bin/env bash
# The update end to end: a real HTTPS server on 127.0.0.1 with a certificate
# made for the test, the update program, then the headless start on the
# real runtime (one process each).
#   1. An update brings a new script assembly and a new bundle manifest:
#      the next start loads the downloaded assembly and reads that manifest.
#   2. A second update is killed while its second file is on the way: the
#      next start loads the state of the first update and clears staging.
set -uo pipefail
update_run=${1:?update_run}
pki_tool=${2:?update_test_pki}
start_run=${3:?scripthost_start_run}
python=${4:?python3}
server_py=${5:?https_server.py}
packaged=${6:?packaged root}
assemblies=${7:?test assemblies}
bundles=${8:?packaged bundles}
packer=${9:?ostrelle-packbundles}
client=${10:-}  # the client program; its start on the update is checked when given
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/tests/script_test_lib.sh"

server_pid=
client_pid=
cleanup() {
  for pid in $client_pid $server_pid; do
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

"$pki_tool" "$work/pki" || { echo "FAIL: no test certificates"; exit 1; }
served="$work/served"
mkdir -p "$served"
"$python" "$server_py" --root "$served" --cert "$work/pki/server.pem" --key "$work/pki/server.key" \
  --rules "$work/rules.json" --log "$work/requests.log" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^port ' "$work/server.out" 2>/dev/null && break
  sleep 0.05
done
port=$(sed -n 's/^port //p' "$work/server.out")
[ -n "$port" ] || { echo "FAIL: the test server did not start: $(cat "$work/server.err")"; exit 1; }
host="127.0.0.1:$port"
app_folder="$served/Android/0.1.0"
res="$served/res/Android/0.1.0"

md5() { md5sum "$1" | cut -d' ' -f1; }
# serve_version VERSION FILE...: the update file, the list and the files of
# that resource version; each FILE is path=source.
serve_version() {
  local version=$1
  shift
  mkdir -p "$app_folder" "$res/$version"
  printf 'https://%s/res,1,0.1.0,%s' "$host" "$version" >"$app_folder/update.txt"
  printf '\xEF\xBB\xBF' >"$res/$version/VersionFile.txt"
  local entry path source
  for entry in "$@"; do
    path=${entry%%=*}
    source=${entry#*=}
    mkdir -p "$(dirname "$res/$version/$path")"
    cp "$source" "$res/$version/$path"
    printf '%s,%s,%s\n' "$path" "$(md5 "$source")" "$version" >>"$res/$version/VersionFile.txt"
  done
  printf '%s' "$version" >>"$res/$version/VersionFile.txt"
}

# A manifest bundle of two groups, as an update would bring it.
printf 'ui/start\nui/extra\nui/extra needs ui/start\n' >"$work/extra.list"
mkdir -p "$work/empty"
"$packer" --list "$work/extra.list" --assets "$work/empty" --data "$work/empty" --out "$work/extra" \
  || fail "the packer did not make the updated manifest"

# 1. The update, then the start on it.
data="$work/data"
serve_version 240701.1 "hotfix/HotFix_Common.dll=$assemblies/downloaded/HotFix_Common.dll" \
  "Android.bundle=$work/extra/Android.bundle"
"$update_run" --data-dir "$data" --host "$host" --ca "$work/pki/ca.pem" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "the update exits $status: $(cat "$work/out" "$work/err")"
grep -q '^update: ok (script assembly updated: yes)$' "$work/out" || fail "no update line: $(cat "$work/out")"
cmp -s "$data/hotfix/HotFix_Common.dll" "$assemblies/downloaded/HotFix_Common.dll" || fail "the assembly was not put in place"
head -c 3 "$data/VersionFile.txt" | cmp -s - <(printf '\xEF\xBB\xBF') || fail "the local list has no byte-order mark"
[ ! -e "$data/~staging" ] || fail "staging was left behind"

"$start_run" --packaged "$packaged" --data-dir "$data" --bundles "$bundles" --frames 20 --verbose \
  >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "the start on the update exits $status: $(cat "$work/err")"
grep -q "^hotfix1: file://$data/hotfix/HotFix_Common.dll$" "$work/err" || fail "the downloaded assembly is not asked for"
grep -q '^downloaded StartAppFacade constructed$' "$work/out" || fail "the downloaded assembly is not loaded: $(cat "$work/out")"
grep -q '^bundle manifest: 2 groups$' "$work/out" || fail "the downloaded manifest is not read: $(cat "$work/out")"
if [ -n "$client" ]; then
  # The client keeps its downloads in the data folder's "AssetBundle".
  mkdir -p "$work/client"
  cp -a "$data" "$work/client/AssetBundle"
  "$client" --null-platform --resources "$packaged" --data-dir "$work/client" --frames 20 --verbose \
    >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 0 ] || fail "the client's start on the update exits $status: $(tail -n 5 "$work/err")"
  grep -q '^hotfix1: file://'"$work/client/AssetBundle"'/hotfix/HotFix_Common.dll$' "$work/err" \
    || fail "the client did not ask for the downloaded assembly"
  cat "$work/out" "$work/err" | grep -q '^downloaded StartAppFacade constructed$' \
    || fail "the client did not load the downloaded assembly: $(tail -n 5 "$work/out" "$work/err")"
fi
"$start_run" --packaged "$packaged" --data-dir "$work/fresh" --bundles "$bundles" --frames 3 >"$work/out" 2>&1
grep -q '^bundle manifest: 24 groups$' "$work/out" || fail "the packaged manifest is not read: $(cat "$work/out")"

# 2. An update killed between its two files.
cp -a "$data" "$work/before"
mkdir -p "$work/bundle-src"
printf 'a new bundle' >"$work/bundle-src/a.bundle"
serve_version 240702.1 "res/a.bundle=$work/bundle-src/a.bundle" "hotfix/HotFix_Common.dll=$packaged/hotfix/HotFix_Common.dll"
printf '{"/res/Android/0.1.0/240702.1/hotfix/HotFix_Common.dll": {"stall": 60}}' >"$work/rules.json"
"$update_run" --data-dir "$data" --host "$host" --ca "$work/pki/ca.pem" --seconds 30 >"$work/out" 2>&1 &
client_pid=$!
for _ in $(seq 200); do
  grep -q '240702.1/hotfix/HotFix_Common.dll$' "$work/requests.log" && break
  sleep 0.05
done
grep -q '240702.1/hotfix/HotFix_Common.dll$' "$work/requests.log" || fail "the second file was never asked for"
[ -f "$data/~staging/files/res/a.bundle" ] || fail "the first file was not staged before the kill"
kill -9 "$client_pid"
wait "$client_pid" 2>/dev/null
client_pid=
[ ! -e "$data/res/a.bundle" ] || fail "a file of the killed update was put in place"

"$start_run" --packaged "$packaged" --data-dir "$data" --frames 3 >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "the start after the kill exits $status: $(cat "$work/err")"
grep -q '^downloaded StartAppFacade constructed$' "$work/out" || fail "the first update's assembly is not loaded"
grep -q 'update: cleared an update that did not finish' "$work/err" || fail "no line about the cleared update"
[ ! -e "$data/~staging" ] || fail "staging was not cleared at start"
diff -r "$work/before" "$data" >/dev/null || fail "the data folder is not the first update's: $(diff -r "$work/before" "$data")"

finish "update end to end"
