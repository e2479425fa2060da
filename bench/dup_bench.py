#!/usr/bin/env python3
"""Duplicates scan benchmark: `revav scan duplicates` against jdupes, fdupes and rmlint.

Builds a deterministic corpus (once; reused while its layout version matches), warms the page cache,
then runs the four programs in rotating order for several rounds and prints the median wall time and
peak memory of each, whether all of them report the same duplicate sets, and the SHA-256 speed of
this CPU (`openssl speed -evp sha256`), which bounds any scan that hashes the candidate bytes. CPU
time (user + system) is printed beside wall time: on a busy machine it is the steadier figure.

    bench/dup_bench.py --revav build-x/src/cli/revav [--corpus DIR] [--rounds 5]

Install the other tools with `REVAV_SETUP_BENCH=1 scripts/setup`.
"""
import argparse
import collections
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

LAYOUT_VERSION = "3"
MIN_SIZE = 1_000_000


def build_corpus(root):
    """Duplicate sets of 2 to 5 copies from 1 MB to 50 MB, equal-size files sharing their first
    64 KiB (and sometimes much more) that differ later, files of unique sizes and small files."""
    marker = os.path.join(root, ".layout")
    if os.path.exists(marker) and open(marker).read() == LAYOUT_VERSION:
        return
    shutil.rmtree(root, ignore_errors=True)
    rng = random.Random(20261216)
    used_sizes = set()

    def unique_size(size):
        while size in used_sizes:
            size += 1
        used_sizes.add(size)
        return size

    def write(path, data):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    sets = 24
    for i in range(sets):
        size = unique_size(int(MIN_SIZE * 50 ** (i / (sets - 1))))
        data = rng.randbytes(size)
        for copy in range(2 + i % 4):
            write(os.path.join(root, "sets", f"set-{i:02}", f"copy-{copy}", f"file-{i:02}.bin"), data)
    for i in range(12):
        size = unique_size(int(2_000_000 * 15 ** (i / 11)))
        base = bytearray(rng.randbytes(size))
        shared = 65_536 if i % 2 == 0 else size // 2
        for variant in range(2 + i % 2):
            data = bytearray(base)
            at = shared + rng.randrange(size - shared)
            data[at] ^= 0xFF
            write(os.path.join(root, "near", f"group-{i:02}", f"variant-{variant}.bin"), bytes(data))
    for i in range(200):
        size = unique_size(rng.randrange(MIN_SIZE, 2 * MIN_SIZE))
        write(os.path.join(root, "unique", f"d{i % 10}", f"u{i:03}.bin"), rng.randbytes(size))
    small = rng.randbytes(MIN_SIZE)
    for i in range(3000):
        write(os.path.join(root, "small", f"d{i % 30}", f"s{i:04}.dat"), small[: rng.randrange(1, 50_000)])
    # Small duplicates below the threshold: no program may report them.
    for i in range(20):
        for copy in range(3):
            write(os.path.join(root, "small", f"dup{i}", f"c{copy}.dat"), small[: MIN_SIZE - 1 - i])
    write(marker, LAYOUT_VERSION.encode())


def candidate_bytes(root):
    """Bytes of the files that share their size with another: those a scan has to read."""
    by_size = collections.defaultdict(list)
    for folder, _, files in os.walk(root):
        for name in files:
            if name.startswith("."):
                continue
            size = os.path.getsize(os.path.join(folder, name))
            if size >= MIN_SIZE:
                by_size[size].append(os.path.join(folder, name))
    candidates = [(size, files) for size, files in by_size.items() if len(files) > 1]
    return sum(size * len(files) for size, files in candidates)


def warm(root):
    for folder, _, files in os.walk(root):
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                while f.read(1 << 20):
                    pass


def sets_from_blank_line_groups(text):
    sets, current = set(), []
    for line in text.splitlines() + [""]:
        if line.strip():
            current.append(os.path.abspath(line.strip()))
        elif current:
            sets.add(frozenset(current))
            current = []
    return sets


def sets_from_revav(text):
    groups = collections.defaultdict(list)
    for item in json.loads(text)["items"]:
        groups[item["groupID"]].append(item["id"])
    return {frozenset(v) for v in groups.values()}


def sets_from_rmlint(text):
    groups = collections.defaultdict(list)
    for record in json.loads(text):
        if record.get("type") == "duplicate_file":
            groups[(record["size"], record["checksum"])].append(record["path"])
    return {frozenset(v) for v in groups.values() if len(v) > 1}


def timed(command, env=None):
    """Runs under /usr/bin/time; returns (wall seconds, CPU seconds, peak RSS in KiB, standard output)."""
    with tempfile.NamedTemporaryFile("r") as report:
        result = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", report.name] + command,
                                capture_output=True, text=True, env=env)
        if result.returncode not in (0, 1):
            sys.exit(f"{command[0]} failed ({result.returncode}): {result.stderr.strip()}")
        seconds, user, system, rss = report.read().split()[-4:]
        return float(seconds), float(user) + float(system), int(rss), result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--revav", required=True, help="the revav executable")
    parser.add_argument("--corpus", default=os.path.join(tempfile.gettempdir(), "revav-dup-corpus"))
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    revav = os.path.abspath(args.revav)
    corpus = os.path.abspath(args.corpus)
    for tool in ("jdupes", "fdupes", "rmlint", "openssl"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run REVAV_SETUP_BENCH=1 scripts/setup")

    print(f"corpus: {corpus}", flush=True)
    build_corpus(corpus)
    candidates = candidate_bytes(corpus)
    print(f"candidate bytes (files sharing a size): {candidates / 1e6:.0f} MB", flush=True)
    warm(corpus)

    home = tempfile.mkdtemp(prefix="revav-bench-home-")
    env = dict(os.environ, HOME=home)
    env.pop("XDG_CONFIG_HOME", None)

    def revav_on(folder):
        subprocess.run([revav, "settings", "set", "duplicateFolders", folder], env=env, check=True)
        return timed([revav, "scan", "duplicates", "--json"], env)

    commands = {
        "revav": lambda: revav_on(corpus),
        "jdupes": lambda: timed(["jdupes", "-r", "-q", "-X", "size+=:1000000", corpus]),
        "fdupes": lambda: timed(["fdupes", "-r", "-q", "-G", "1000000", corpus]),
        "rmlint": lambda: timed(["rmlint", "-T", "df", "-s", "1000000C-1000G", "-o", "json:stdout",
                                 corpus]),
    }
    parse = {"revav": sets_from_revav, "jdupes": sets_from_blank_line_groups, "fdupes": sets_from_blank_line_groups,
             "rmlint": sets_from_rmlint}
    names = list(commands)
    times = collections.defaultdict(list)
    cpu = collections.defaultdict(list)
    memory = collections.defaultdict(list)
    found = {}
    for name in names:  # one run each, not counted: warms the tools' own files
        found[name] = parse[name](commands[name]()[3])
    for r in range(args.rounds):
        for name in names[r % len(names):] + names[:r % len(names)]:
            seconds, cpu_seconds, rss, out = commands[name]()
            times[name].append(seconds)
            cpu[name].append(cpu_seconds)
            memory[name].append(rss)
            found[name] = parse[name](out)
        print(f"round {r + 1}: " + ", ".join(f"{n} {times[n][-1]:.2f} s" for n in names), flush=True)

    print()
    print(f"{'program':8} {'median s':>9} {'CPU s':>7} {'peak MiB':>9} {'sets':>5}  same sets as revav")
    for name in names:
        same = "yes" if found[name] == found["revav"] else "NO"
        print(f"{name:8} {statistics.median(times[name]):9.2f} {statistics.median(cpu[name]):7.2f} "
              f"{max(memory[name]) / 1024:9.1f} "
              f"{len(found[name]):5}  {same}")
    for label, figures in (("wall", times), ("CPU", cpu)):
        fastest_other = min(statistics.median(figures[n]) for n in names if n != "revav")
        print(f"revav / fastest other, {label} time: {statistics.median(figures['revav']) / fastest_other:.2f}")

    print("\npeak memory of revav on one set only (independent of file size?):")
    for folder in sorted(os.listdir(os.path.join(corpus, "sets")))[:: len(os.listdir(os.path.join(corpus, "sets"))) - 1]:
        path = os.path.join(corpus, "sets", folder)
        size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(path) for f in fs)
        seconds, _, rss, _ = revav_on(path)
        print(f"  {folder}: {size / 1e6:7.1f} MB in the set, {rss / 1024:.1f} MiB peak, {seconds:.2f} s")

    speed = subprocess.run(["openssl", "speed", "-seconds", "2", "-bytes", "1048576", "-evp", "sha256"],
                           capture_output=True, text=True).stdout.strip().splitlines()
    print("\nopenssl speed -evp sha256 (1 MiB blocks, one core):")
    print("  " + "\n  ".join(speed[-2:]))
    sha_rate = float(speed[-1].split()[-1].rstrip("k")) * 1000
    print(f"hashing the candidate bytes once at that speed: {candidates / sha_rate:.2f} CPU s")
    shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
