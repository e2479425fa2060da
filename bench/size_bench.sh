#!/usr/bin/env bash
# Sizes a generated home-like corpus with `revav size` (the tree sizer) and with `du -s -B1`, in
# alternating runs on a warm cache, and prints per corpus size the median wall time of each, the
# median of the per-pair ratios ours/du (wall time, and CPU time, which a busy machine disturbs
# less), and the peak resident memory of each (from /usr/bin/time -v). Two or more corpus sizes show
# whether memory grows with the number of files.
#
#   bench/size_bench.sh [FILES...]          default: 20000 80000
#
# Environment: REVAV_CLI (the revav to measure; default: the build folder's), REVAV_BUILD_DIR,
# BENCH_RUNS (timed pairs per size, default 9), BENCH_DIR (where the corpora live, default
# /tmp/revav-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REVAV_BUILD_DIR:-$root/build}
revav=${REVAV_CLI:-$build/src/cli/revav}
runs=${BENCH_RUNS:-9}
corpora=${BENCH_DIR:-/tmp/revav-bench}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20000 80000)

if [ ! -x /usr/bin/time ]; then
  REVAV_SETUP_BENCH=1 "$root/scripts/setup"
fi
if [ ! -x "$revav" ]; then
  "$root/scripts/build" >/dev/null
fi

now_ns() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak_kb() { sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$1"; }
cpu_ms() { awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.1f", s * 1000 }' "$1"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one measurement: prints "wall-ms peak-KiB cpu-ms" and leaves the output in $work/out.
measure() {
  local start end
  start=$(now_ns)
  /usr/bin/time -v -o "$work/time" "$@" >"$work/out"
  end=$(now_ns)
  echo "$(((end - start) / 1000)) $(peak_kb "$work/time") $(cpu_ms "$work/time")" |
    awk '{ printf "%.3f %d %s\n", $1 / 1000, $2, $3 }'
}

row='%8s %9s %9s %7s %9s %9s %7s %9s %9s %13s %13s\n'
printf "$row" files ours_ms du_ms ratio ours_cpu du_cpu cpu_rat ours_KiB du_KiB ours_bytes du_bytes
for files in "${sizes[@]}"; do
  corpus="$corpora/home-$files"
  python3 "$root/bench/make_corpus.py" "$corpus" --files "$files" 2>/dev/null
  # Warm the cache and check both tools answer.
  "$revav" size "$corpus" >/dev/null
  du -s -B1 "$corpus" >/dev/null

  : >"$work/ours"
  : >"$work/du"
  : >"$work/ratios"
  : >"$work/cpu_ratios"
  for ((i = 0; i < runs; i++)); do
    # Alternate which tool goes first, so neither profits from running second.
    if ((i % 2)); then
      read -r du_ms du_kb du_cpu < <(measure du -s -B1 "$corpus")
      read -r ours_ms ours_kb ours_cpu < <(measure "$revav" size "$corpus")
      ours_bytes=$(cut -f1 "$work/out")
    else
      read -r ours_ms ours_kb ours_cpu < <(measure "$revav" size "$corpus")
      ours_bytes=$(cut -f1 "$work/out")
      read -r du_ms du_kb du_cpu < <(measure du -s -B1 "$corpus")
    fi
    echo "$ours_ms $ours_kb $ours_cpu" >>"$work/ours"
    echo "$du_ms $du_kb $du_cpu" >>"$work/du"
    awk -v a="$ours_ms" -v b="$du_ms" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratios"
    awk -v a="$ours_cpu" -v b="$du_cpu" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }' >>"$work/cpu_ratios"
  done
  du_bytes=$(du -s -B1 "$corpus" | cut -f1)
  printf "$row" "$files" \
    "$(cut -d' ' -f1 "$work/ours" | median)" "$(cut -d' ' -f1 "$work/du" | median)" \
    "$(median <"$work/ratios")" \
    "$(cut -d' ' -f3 "$work/ours" | median)" "$(cut -d' ' -f3 "$work/du" | median)" \
    "$(median <"$work/cpu_ratios")" \
    "$(cut -d' ' -f2 "$work/ours" | sort -n | tail -1)" "$(cut -d' ' -f2 "$work/du" | sort -n | tail -1)" \
    "$ours_bytes" "$du_bytes"
done
echo "ratio, cpu_rat: medians of the per-pair ratios revav/du of wall time and of user+system CPU time,"
echo "over $runs alternating pairs on a warm cache; *_KiB: the highest peak resident set size seen."
echo "bytes differ by design: du also counts folders' own blocks and hard-linked files once."
