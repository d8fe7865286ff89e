#!/usr/bin/env bash
# The pinned results of whole battles: every bundled room type and adventure
# catalogue, computer players in every seat, a few seeds, run to the end;
# the frame each battle ended at and the digest of the final state, as
# tests/tools/pinned_digests.txt holds them.
#
#   pinned_digests.sh check RUNNER ROOT   (the test run): every row must hold
#   pinned_digests.sh write RUNNER ROOT   (scripts/pin-digests): rewrite the table
#
# Every other check compares one run with another, so a rule change that is
# the same in every build passes them all; this one does not. A change that
# moves a row changes battles: regenerate the table on purpose and say why in
# the commit.
set -uo pipefail
mode=${1:?check or write}
runner=${2:?runner binary}
root=${3:?repository root}
table="$root/tests/tools/pinned_digests.txt"
seeds="1 42 65537"
battles="single 3v3 3v3treasure 2v2 adventure1 adventure2 adventure3 adventure4 adventure5 adventure6 adventure99"

# row ROOM SEED: "ROOM SEED END LAST DIGEST" of one battle, or a line
# starting with "error".
row() {
  local room=$1 seed=$2 args out
  case "$room" in
    adventure*) args=(--room adventure --catalog "${room#adventure}") ;;
    *) args=(--room "$room") ;;
  esac
  if ! out=$("$runner" --resources "$root/data" "${args[@]}" --seed "$seed" --digest 2>&1); then
    echo "error $room $seed: $(tail -n 1 <<<"$out")"
    return
  fi
  local ended last
  ended=$(sed -n 's/^battle ended at frame \([0-9]*\)$/\1/p' <<<"$out")
  last=$(grep '^digest ' <<<"$out" | tail -n 1)
  echo "$room $seed ${ended:-none} ${last#digest }"
}
export -f row
export runner root

rows=$(for room in $battles; do for seed in $seeds; do echo "$room $seed"; done; done |
  xargs -P 4 -L 1 bash -c 'row "$0" "$1"' | sort -k1,1 -k2,2n)

case "$mode" in
  write)
    if grep -q '^error' <<<"$rows"; then
      grep '^error' <<<"$rows" >&2
      exit 1
    fi
    {
      echo "# Final digests of the bundled computer battles, pinned (tests/tools/pinned_digests.sh)."
      echo "# room seed end-frame last-frame digest; regenerate with scripts/pin-digests, on purpose."
      echo "$rows"
    } >"$table"
    echo "wrote $(grep -vc '^#' "$table") battles to $table"
    ;;
  check)
    want=$(grep -v '^#' "$table")
    if [ "$rows" = "$want" ]; then
      echo "pinned digests: $(grep -c . <<<"$rows") battles as pinned"
      exit 0
    fi
    echo "pinned digests differ (want < > got); a rule change moved whole battles:"
    diff <(echo "$want") <(echo "$rows")
    echo "if that is meant, regenerate with scripts/pin-digests and say why in the commit"
    exit 1
    ;;
  *)
    echo "pinned_digests.sh: check or write, not $mode" >&2
    exit 2
    ;;
esac
