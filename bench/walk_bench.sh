#!/usr/bin/env bash
# The first scan of a disk, cold and warm, against its peers, on generated home-like corpora
# (bench/make_corpus.py): `revav size` against `du -s -B1` and `gdu -n -s`, `revav scan duplicates`
# against `rmlint` and `jdupes` (files of 1 MB and more), and Scan Everything (all six categories at
# once through the store). Prints per corpus the median wall time of each, cold (page cache dropped
# before every run) and warm, the ratio to the reference peer, and the highest peak resident memory.
# Runs alternate between the programs, in a rotating order, so none profits from its place.
#
#   bench/walk_bench.sh [FILES...]     default: 296000 (the medium corpus); two or more sizes show
#                                      whether memory grows with the number of files
#
# Dropping the cache needs root (`echo 3 > /proc/sys/vm/drop_caches`); without it the cold columns
# say so and only warm runs are made. Environment: REVAV_CLI, REVAV_BUILD_DIR, BENCH_RUNS (runs per
# program and state, default 5), BENCH_DIR (where the corpora live, default /tmp/revav-bench),
# BENCH_LARGE (large files in the corpus, default 40), BENCH_WORK (cold, warm or both; default both),
# BENCH_PARTS (any of size, duplicates, everything; default all three), REVAV_SCAN_EVERYTHING (the
# Scan Everything driver; default the build folder's bench_scan_everything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REVAV_BUILD_DIR:-$root/build}
revav=${REVAV_CLI:-$build/src/cli/revav}
everything=${REVAV_SCAN_EVERYTHING:-$build/bench/bench_scan_everything}
runs=${BENCH_RUNS:-5}
corpora=${BENCH_DIR:-/tmp/revav-bench}
large=${BENCH_LARGE:-40}
states=${BENCH_WORK:-both}
parts=" ${BENCH_PARTS:-size duplicates everything} "
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(296000)

for tool in /usr/bin/time rmlint jdupes gdu; do
  command -v "$tool" >/dev/null || { REVAV_SETUP_BENCH=1 "$root/scripts/setup"; break; }
done
[ -x "$revav" ] && { [ -x "$everything" ] || [[ $parts != *" everything "* ]]; } || cmake --build "$build" --target revav bench_scan_everything >/dev/null

can_drop=0
if sync && { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then can_drop=1; fi
case $states in
  both) modes=(cold warm) ;;
  *) modes=("$states") ;;
esac
if [ $can_drop = 0 ]; then
  echo "note: the page cache can't be dropped here (needs root): cold runs are not measured"
  modes=(warm)
fi
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

work=$(mktemp -d)
bench_home=$(mktemp -d)
trap 'rm -rf "$work" "$bench_home"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run LABEL MODE COMMAND...: one timed run, appending "seconds peak-KiB" to $work/LABEL.MODE.
run() {
  local label=$1 mode=$2
  shift 2
  if [ "$mode" = cold ]; then
    sync
    echo 3 >/proc/sys/vm/drop_caches
  fi
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
    # rmlint and jdupes answer 1 when they found duplicates.
    [ $? -eq 1 ] || { echo "$label failed:" >&2; cat "$work/err" >&2; exit 1; }
  }
  tail -n 1 "$work/time" >>"$work/$label.$mode"
}

# rounds MODE LABEL... : BENCH_RUNS rounds over the labelled commands (functions cmd_LABEL).
rounds() {
  local mode=$1
  shift
  local labels=("$@") n=$#
  for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < n; k++)); do
      local label=${labels[$(((r + k) % n))]}
      "cmd_$label" "$mode"
    done
  done
}

figure() { [ -s "$work/$1.$2" ] && cut -d' ' -f1 "$work/$1.$2" | median || echo -; }
peak() { cat "$work/$1".* 2>/dev/null | cut -d' ' -f2 | sort -n | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'; }
ratio() {
  local a b
  a=$(figure "$1" "$3")
  b=$(figure "$2" "$3")
  [ "$a" = - ] || [ "$b" = - ] && { echo -; return; }
  awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

row='%-10s %-8s %8s %8s %8s %8s %9s\n'
for files in "${sizes[@]}"; do
  corpus="$corpora/home-$files"
  python3 "$root/bench/make_corpus.py" "$corpus" --files "$files" --large-files "$large" >/dev/null
  rm -f "$work"/*.cold "$work"/*.warm
  HOME=$bench_home XDG_CONFIG_HOME=$bench_home/.config "$revav" settings set duplicateFolders "$corpus"

  cmd_revav_size() { run revav_size "$1" "$revav" size "$corpus"; }
  cmd_du() { run du "$1" du -s -B1 "$corpus"; }
  cmd_gdu() { run gdu "$1" gdu -n -s "$corpus"; }
  cmd_revav_dups() { HOME=$bench_home XDG_CONFIG_HOME=$bench_home/.config run revav_dups "$1" "$revav" scan duplicates --json; }
  cmd_rmlint() { run rmlint "$1" rmlint -T df -s 1000000C-1000G -o json:stdout "$corpus"; }
  cmd_jdupes() { run jdupes "$1" jdupes -r -q -X size+=:1000000 "$corpus"; }
  cmd_everything() {
    HOME=$corpus REVAV_SYSTEM_ROOT=$corpus/../system XDG_CONFIG_HOME=$corpus/.config run everything "$1" "$everything"
  }

  for mode in "${modes[@]}"; do
    if [ "$mode" = warm ]; then
      # Warm the cache and each program's own files.
      [[ $parts != *" size "* ]] || for c in revav_size du gdu; do "cmd_$c" warm; done
      [[ $parts != *" duplicates "* ]] || for c in revav_dups rmlint jdupes; do "cmd_$c" warm; done
      [[ $parts != *" everything "* ]] || cmd_everything warm
      rm -f "$work"/*.warm
    fi
    [[ $parts != *" size "* ]] || rounds "$mode" revav_size du gdu
    [[ $parts != *" duplicates "* ]] || rounds "$mode" revav_dups rmlint jdupes
    [[ $parts != *" everything "* ]] || rounds "$mode" everything
  done

  count=$(find "$corpus" -type f | wc -l)
  echo
  echo "corpus $corpus: $count files, $(du -s -B1M "$corpus" | cut -f1) MB; load average now $(cut -d' ' -f1-3 /proc/loadavg)"
  printf "$row" work program cold_s warm_s cold_rat warm_rat peak_MiB
  for pair in "size revav_size du" "size du du" "size gdu du" "duplicates revav_dups rmlint" "duplicates rmlint rmlint" \
    "duplicates jdupes rmlint" "everything everything everything"; do
    read -r work_name label reference <<<"$pair"
    ls "$work/$label".* >/dev/null 2>&1 || continue
    printf "$row" "$work_name" "${label#revav_}" "$(figure "$label" cold)" "$(figure "$label" warm)" \
      "$(ratio "$label" "$reference" cold)" "$(ratio "$label" "$reference" warm)" "$(peak "$label")"
  done
done
echo
echo "*_s: median wall seconds of $runs runs; *_rat: that median over the reference peer's (du for sizing,"
echo "rmlint for duplicates); peak_MiB: the highest peak resident set size of any run."
