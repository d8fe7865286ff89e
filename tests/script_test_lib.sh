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
# bare_resources DIR: a resource root with a bare 8 x 8 map and the shipped
# server configuration (from $root), but no tables: callers copy the ones
# they need.
bare_resources() {
  mkdir -p "$1/res/level" "$1/config"
  cat > "$1/res/level/maplevel1.json" <<'JSON'
{"format": "ostrelle.mapscene", "version": 1, "name": "MapLevel1",
 "geometry": [{"type": "box", "layer": 9, "min": [-4, -1, -4], "max": [4, 0, 4]}],
 "objects": [
   {"name": "MapLevel1", "children": [
     {"name": "CameraView", "bounds": {"center": [0, 0, 0], "extents": [4, 0, 4]},
      "components": {"MiniMapCameraSize": {"CameraSize": 5, "FogX": 8, "FogY": 8}}}]},
   {"name": "AStar", "components": {"Terrain": {"nodeRadius": 0.5, "gridWorldSize": [8, 8],
     "walkableRegions": [{"terrainMask": 512, "terrainPenalty": 0}]}}}]}
JSON
  cp "$root/data/config/server.json" "$1/config/server.json"
}
