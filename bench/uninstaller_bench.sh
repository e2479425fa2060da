#!/usr/bin/env bash
# Times the uninstaller's two costly steps on a generated Mac: `revav apps` (the list and every
# bundle's size) and `revav footprint` of one application with a large cache, and prints the median
# wall time and the peak resident memory of each (from /usr/bin/time -v).
#
#   bench/uninstaller_bench.sh [APPS] [FILES_PER_APP]      default: 300 200
#
# Environment: REVAV_CLI (the revav to measure; default: the build folder's), REVAV_BUILD_DIR,
# BENCH_RUNS (timed runs, default 5), BENCH_DIR (where the machine is laid out, default
# /tmp/revav-bench-uninstaller).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REVAV_BUILD_DIR:-$root/build}
revav=${REVAV_CLI:-$build/src/cli/revav}
runs=${BENCH_RUNS:-5}
dir=${BENCH_DIR:-/tmp/revav-bench-uninstaller}
apps=${1:-300}
files=${2:-200}

if [ ! -x /usr/bin/time ]; then
  REVAV_SETUP_BENCH=1 "$root/scripts/setup"
fi
if [ ! -x "$revav" ]; then
  "$root/scripts/build" >/dev/null
fi

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

machine="$dir/${apps}x${files}"
if [ ! -d "$machine" ]; then
  echo "laying out $apps apps of $files files in $machine" >&2
  for i in $(seq 1 "$apps"); do
    app="$machine/system/Applications/App $i.app/Contents"
    mkdir -p "$app/Resources"
    printf '<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.example.app%s</string></dict></plist>' "$i" >"$app/Info.plist"
    for j in $(seq 1 "$files"); do head -c $((j * 37 % 9000 + 1)) /dev/zero >"$app/Resources/r$j"; done
  done
  cache="$machine/home/Library/Caches/com.example.app1"
  mkdir -p "$cache" "$machine/home/Library/Preferences" "$machine/home/Library/LaunchAgents"
  for j in $(seq 1 $((files * 50))); do head -c $((j % 5000 + 1)) /dev/zero >"$cache/c$j"; done
  touch "$machine/home/Library/Preferences/com.example.app1.plist" "$machine/home/Library/LaunchAgents/com.example.app1.agent.plist"
fi

export HOME="$machine/home" REVAV_SYSTEM_ROOT="$machine/system"
measure() {
  local name=$1
  shift
  local times=() rss=0
  for _ in $(seq 1 "$runs"); do
    /usr/bin/time -v -o "$dir/time.txt" "$revav" "$@" >/dev/null
    times+=("$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$dir/time.txt")")
    r=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$dir/time.txt")
    [ "$r" -gt "$rss" ] && rss=$r
  done
  printf '%-34s median %6.2f s   peak RSS %6d KB\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" "$rss"
}

echo "$apps apps x $files files, footprint cache of $((files * 50)) files, $runs runs"
measure "revav apps" apps --json
measure "revav footprint (one app)" footprint "$REVAV_SYSTEM_ROOT/Applications/App 1.app" --json
