# The common part of the shell tests that drive the tools: a work folder that
# goes away on exit, a failure counter, and the closing summary. Sourced after
# the script has read its own arguments.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# finish NAME: the summary line, and a non-zero exit when a check failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
  fi
  echo "$1: all checks passed"
}
