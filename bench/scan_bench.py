#!/usr/bin/env python3
"""Large files, node_modules and build folder search against `find` over the same folders.

    bench/scan_bench.py [--build DIR] [--corpus HOME] [--files 150000] [--rounds 7]

Builds bench_scan_scanners, lays out a corpus with build folders with bench/make_corpus.py unless
one is given, warms the page cache, then runs each pair in alternating order and prints the median
wall times and their ratio (scanner / find):

  - scanLargeFiles(MIN) against `find TOP... -type f -size +(MIN-1)c -printf '%b\\n'` over the
    top-level home folders the scanner walks (not hidden, not Library, not Applications);
  - findNodeModules(DIR) against `find DIR -type d -name node_modules -prune`, and
    findProjectJunk(DIR) (node_modules and build folders in one walk) against
    `find DIR ( -name node_modules -o -name target -o ... ) -prune` with every build folder name,
    for each project folder of the corpus (Code, Developer, Projects). find matches names only;
    the scanner also checks the file beside (or inside) each candidate that proves it a build folder
    and skips hidden folders, so the counts differ.

The scanner's time is measured inside its process (one scan, as the store runs it); find's is the
wall time of the whole find process, startup included.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MIN_BYTES = 1_000_000
# The folder names the developer scan records: node_modules and the build folders it recognises.
PROJECT_JUNK_NAMES = ["node_modules", "target", "build", ".gradle", ".tox", ".nox", ".mypy_cache", ".pytest_cache",
                      ".ruff_cache", ".venv", ".build", "zig-cache", ".zig-cache", ".stack-work", "dist-newstyle",
                      "_build", "deps", ".dart_tool", "bin", "obj", "Intermediate", "Saved", "Binaries", "Library",
                      "Temp", "Obj", ".godot", ".ipynb_checkpoints", ".next", ".nuxt", ".turbo", ".parcel-cache",
                      ".svelte-kit", ".angular", ".terraform"]


def scanner_runs(exe, env, args, rounds):
    out = subprocess.run([exe, *args, str(rounds)], env=env, check=True, capture_output=True, text=True).stdout
    runs = [line.split() for line in out.splitlines() if line.startswith("run ")]
    return [float(r[1]) for r in runs], int(runs[-1][2])


def timed(cmd, env=None):
    start = time.perf_counter()
    out = subprocess.run(cmd, env=env, check=True, capture_output=True).stdout
    return (time.perf_counter() - start) * 1000, out


def compare(name, scanner, baseline, rounds):
    scan_ms, find_ms = [], []
    scan_count = find_count = None
    for i in range(rounds):
        # Alternate which goes first, so neither always runs on a cache the other just warmed.
        order = (scanner, baseline) if i % 2 == 0 else (baseline, scanner)
        for job in order:
            if job is scanner:
                runs, scan_count = scanner()
                scan_ms.extend(runs)
            else:
                ms, find_count = baseline()
                find_ms.append(ms)
    s, f = statistics.median(scan_ms), statistics.median(find_ms)
    print(f"{name}: scanner median {s:.1f} ms ({scan_count} found), find median {f:.1f} ms "
          f"({find_count} found), ratio {s / f:.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("REVAV_BUILD_DIR", os.path.join(ROOT, "build")))
    parser.add_argument("--corpus", help="a home folder to scan (default: a generated corpus)")
    parser.add_argument("--files", type=int, default=150000, help="size of a generated corpus")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()

    subprocess.run(["cmake", "--build", args.build, "--target", "bench_scan_scanners"], check=True,
                   stdout=subprocess.DEVNULL)
    exe = os.path.join(args.build, "bench", "bench_scan_scanners")
    home = args.corpus
    if not home:
        home = os.path.join(tempfile.gettempdir(), "revav-scan-bench", "home")
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make_corpus.py"), home,
                        "--files", str(args.files), "--build-folders"], check=True)
    home = os.path.abspath(home)
    env = dict(os.environ, HOME=home, REVAV_SYSTEM_ROOT=os.path.join(os.path.dirname(home), "system"))

    tops = sorted(os.path.join(home, n) for n in os.listdir(home)
                  if not n.startswith(".") and n not in ("Library", "Applications")
                  and os.path.isdir(os.path.join(home, n)) and not os.path.islink(os.path.join(home, n)))
    projects = [os.path.join(home, n) for n in ("Code", "Developer", "Projects") if os.path.isdir(os.path.join(home, n))]
    # Warm the page cache and the dentry cache for both sides.
    subprocess.run(["find", home, "-printf", ""], check=True)

    def large_scan():
        return scanner_runs(exe, env, ["largeFiles", str(MIN_BYTES)], 1)

    def large_find():
        ms, out = timed(["find", *tops, "-type", "f", "-size", f"+{MIN_BYTES - 1}c", "-printf", "%b\n"])
        return ms, len(out.splitlines())

    files = subprocess.run(["find", home, "-type", "f", "-printf", "."], check=True,
                           capture_output=True).stdout.count(b".")
    print(f"corpus {home}: {files} files; {args.rounds} rounds; threshold {MIN_BYTES} bytes")
    compare("scanLargeFiles vs find -size", large_scan, large_find, args.rounds)
    for folder in projects:
        compare(f"findNodeModules({os.path.basename(folder)}) vs find -prune",
                lambda: scanner_runs(exe, env, ["nodeModules", folder], 1),
                lambda: (lambda r: (r[0], len(r[1].splitlines())))(
                    timed(["find", folder, "-type", "d", "-name", "node_modules", "-prune"])),
                args.rounds)
    names = ["("]
    for name in PROJECT_JUNK_NAMES:
        names += (["-o"] if len(names) > 1 else []) + ["-name", name]
    names.append(")")
    for folder in projects:
        compare(f"findProjectJunk({os.path.basename(folder)}) vs find -prune",
                lambda: scanner_runs(exe, env, ["projectJunk", folder], 1),
                lambda: (lambda r: (r[0], len(r[1].splitlines())))(timed(["find", folder, *names, "-prune"])),
                args.rounds)


if __name__ == "__main__":
    main()
