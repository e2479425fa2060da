#!/usr/bin/env bash
# Scan Everything on a generated home: wall time and the main thread's worst stall (must stay < 50 ms).
# usage: bench/scan_everything.sh [CORPUS_HOME] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REVAV_BUILD_DIR:-$root/build}
corpus=${1:-}
runs=${2:-5}
if [ -z "$corpus" ]; then
  corpus=$(mktemp -d)/home
  python3 "$root/bench/make_corpus.py" "$corpus" >/dev/null
fi
cmake --build "$build" --target bench_scan_everything >/dev/null
for i in $(seq "$runs"); do
  HOME="$corpus" REVAV_SYSTEM_ROOT="$corpus/../system" XDG_CONFIG_HOME="$corpus/.config" \
    "$build/bench/bench_scan_everything" | tail -n 1
done
