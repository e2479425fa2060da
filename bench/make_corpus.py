#!/usr/bin/env python3
"""Writes a home-like folder tree for the sizing benchmarks.

The tree is the same on every run for the same seed and size: nested project and document folders,
hidden folders (.cache, .config, .local, .git), application bundles with Contents/ trees and
frameworks, node_modules piles, a Library with caches and logs, a few large fully written files,
names with spaces, quotes, newlines, backslashes and bytes that are not UTF-8, and a symbolic-link
loop. `--files` sets the number of regular files (the large ones come on top). `--build-folders`
adds the build products of other tools to the projects (Rust target, .venv, Gradle build, ...),
most beside the file that proves them, some without it. `--sparse` gives every file its size
without writing it (no blocks allocated), for trees of a million files that measure the walk and the
memory per file rather than the disk's space.

    bench/make_corpus.py /tmp/corpus --files 50000 --seed 1 [--build-folders] [--sparse]
"""

import argparse
import os
import random
import shutil
import sys

MARKER = ".corpus-parameters"

# Build folders and the file beside each that tells which tool made it.
BUILD_FOLDERS = [
    ("Cargo.toml", "target"), ("pom.xml", "target"), ("build.gradle", "build"), ("build.gradle.kts", ".gradle"),
    ("pyproject.toml", ".venv"), ("setup.py", ".tox"), ("requirements.txt", ".mypy_cache"),
    ("tox.ini", ".pytest_cache"), ("pyproject.toml", ".ruff_cache"), ("Package.swift", ".build"),
    ("build.zig", "zig-cache"), ("stack.yaml", ".stack-work"), ("parser.cabal", "dist-newstyle"),
    ("mix.exs", "_build"), ("pubspec.yaml", ".dart_tool"),
]


class Corpus:
    def __init__(self, root, files, seed, large_files, large_megabytes, build_folders=False, sparse=False):
        self.root = os.fsencode(root)
        self.sparse = sparse
        self.build_folders = build_folders
        self.target = files
        self.rng = random.Random(seed)
        self.large_files = large_files
        self.large_bytes = large_megabytes * 1000 * 1000
        self.written = 0
        self.bytes = 0
        # One pseudo-random block all contents are cut from: writing is cheap and deterministic.
        self.block = bytes(self.rng.getrandbits(8) for _ in range(1 << 16)) * 16

    def path(self, *parts):
        return os.path.join(self.root, *[p if isinstance(p, bytes) else p.encode() for p in parts])

    def folder(self, *parts):
        path = self.path(*parts)
        os.makedirs(path, exist_ok=True)
        return path

    def left(self):
        return self.target - self.written

    def small_size(self):
        # Mostly small files, as in a real home folder: many under a block, some tens of kilobytes,
        # a few megabytes.
        roll = self.rng.random()
        if roll < 0.15:
            return 0
        if roll < 0.70:
            return self.rng.randint(1, 4096)
        if roll < 0.995:
            return self.rng.randint(4097, 65536)
        return self.rng.randint(65537, 1000 * 1000)

    def file(self, folder, name, size=None):
        if self.left() <= 0:
            return
        size = self.small_size() if size is None else size
        name = name if isinstance(name, bytes) else name.encode()
        self.write(os.path.join(folder, name), size)
        self.written += 1

    def write(self, path, size):
        offset = self.rng.randrange(len(self.block) // 2)
        with open(path, "wb") as f:
            self.bytes += size
            if self.sparse:
                f.truncate(size)
                return
            remaining = size
            while remaining > 0:
                chunk = self.block[offset : offset + min(remaining, len(self.block) - offset)]
                f.write(chunk)
                remaining -= len(chunk)
                offset = 0

    def files(self, folder, count, stem, extensions):
        for _ in range(count):
            # Numbered by the running count, so a folder visited twice gains files instead of
            # overwriting them.
            self.file(folder, "%s%d.%s" % (stem, self.written, self.rng.choice(extensions)))

    def share(self, fraction):
        return max(1, int(self.target * fraction))

    def project(self, base, index, budget):
        """A source project: nested packages, a .git folder and sometimes a node_modules pile."""
        root = self.folder(base, "project-%03d" % index)
        spent = self.written + budget
        self.files(self.folder(root, ".git", "objects", "%02x" % index), min(40, budget // 6), "obj", ["pack", "idx"])
        depth = 0
        while self.written < spent and self.left() > 0:
            depth = (depth + 1) % 7
            parts = ["src"] + ["module%d" % self.rng.randint(0, 5) for _ in range(depth)]
            self.files(self.folder(root, *parts), self.rng.randint(3, 25), "file", ["c", "h", "py", "js", "md"])
            if self.rng.random() < 0.08:
                self.node_modules(root, min(spent - self.written, 400))
            if self.build_folders and self.rng.random() < 0.06:
                # At the project's top or in a subproject, as monorepos have them.
                self.build_folder(self.path(root, *parts[: self.rng.randint(0, len(parts))]),
                                  min(spent - self.written, 300))

    def node_modules(self, root, budget):
        spent = self.written + budget
        package = 0
        while self.written < spent and self.left() > 0:
            package += 1
            folder = self.folder(root, "node_modules", "pkg-%d" % package, "lib", "internal")
            self.files(folder, self.rng.randint(2, 12), "index", ["js", "d.ts", "map", "json"])

    def build_folder(self, project, budget):
        marker, name = self.rng.choice(BUILD_FOLDERS)
        if self.rng.random() < 0.85:
            self.file(project, marker, self.rng.randint(100, 2000))
        spent = self.written + budget
        while self.written < spent and self.left() > 0:
            parts = [name, self.rng.choice(["debug", "release", "lib", "cache"])]
            parts += ["deps%d" % self.rng.randint(0, 20) for _ in range(self.rng.randint(0, 3))]
            self.files(self.folder(project, *parts), self.rng.randint(3, 20), "out", ["o", "rlib", "pyc", "class"])

    def app_bundle(self, base, name, budget):
        contents = self.folder(base, name + ".app", "Contents")
        with open(os.path.join(contents, b"Info.plist"), "wb") as f:
            f.write(b"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    b"<key>CFBundleIdentifier</key><string>com.example." + name.encode() + b"</string>"
                    b"</dict></plist>\n")
        self.file(self.folder(contents, "MacOS"), name, self.rng.randint(100000, 3000000))
        spent = self.written + budget
        while self.written < spent and self.left() > 0:
            lang = self.rng.choice(["en", "de", "fr", "ja", "Base"])
            self.files(self.folder(contents, "Resources", lang + ".lproj"), self.rng.randint(5, 30), "Localizable", ["strings", "nib"])
            framework = self.folder(contents, "Frameworks", "Kit%d.framework" % self.rng.randint(0, 9), "Versions", "A", "Resources")
            self.files(framework, self.rng.randint(2, 10), "res", ["png", "car", "plist"])

    def library(self, budget):
        spent = self.written + budget
        apps = ["com.example.editor", "com.example.browser", "org.example.mail", "net.example.player"]
        while self.written < spent and self.left() > 0:
            app = self.rng.choice(apps)
            self.files(self.folder("Library", "Caches", app, "Cache.db-%d" % self.rng.randint(0, 30)), self.rng.randint(5, 40), "blob", ["bin"])
            self.files(self.folder("Library", "Logs", app), self.rng.randint(1, 5), "log", ["log"])
            self.files(self.folder("Library", "Application Support", app, "State"), self.rng.randint(1, 8), "state", ["json", "sqlite"])

    def hidden(self, budget):
        spent = self.written + budget
        while self.written < spent and self.left() > 0:
            where = self.rng.choice([(".cache", "fontconfig"), (".cache", "pip", "http"), (".config", "editor"), (".local", "share", "recent")])
            self.files(self.folder(*where, "%02x" % self.rng.randint(0, 255)), self.rng.randint(3, 20), ".entry", ["dat", "cache"])

    def odd_names(self):
        folder = self.folder("Documents", "odd names")
        for name in [b"quote's \"double\"", b"new\nline", b"back\\slash", b"latin1-\xe9t\xe9", b"bad-\xff\xfe", b"  spaces  "]:
            self.file(folder, name + b".txt")
        os.symlink(b"..", os.path.join(folder, b"loop"))
        os.symlink(b"/nonexistent/target", os.path.join(folder, b"dangling"))

    def large(self):
        folder = self.folder("Movies")
        for i in range(self.large_files):
            self.write(os.path.join(folder, b"clip-%d.mov" % i), self.large_bytes)

    def build(self):
        self.odd_names()
        self.large()
        self.library(self.share(0.25))
        self.hidden(self.share(0.10))
        for i in range(3):
            self.app_bundle(self.folder("Applications"), "Tool%d" % i, self.share(0.03))
        index = 0
        while self.left() > 0:
            base = self.rng.choice([("Developer",), ("Documents", "Work"), ("Projects",)])
            self.project(self.folder(*base), index, min(self.left(), self.share(0.02)))
            index += 1
            if index % 5 == 0:
                self.files(self.folder("Downloads"), self.rng.randint(5, 20), "download", ["dmg", "zip", "pdf"])
                self.files(self.folder("Pictures", "%d" % (2000 + index % 24)), self.rng.randint(10, 40), "IMG_", ["jpg", "heic"])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", help="folder to create (replaced when its parameters differ)")
    parser.add_argument("--files", type=int, default=50000, help="number of small and medium files")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--large-files", type=int, default=4)
    parser.add_argument("--large-megabytes", type=int, default=50)
    parser.add_argument("--build-folders", action="store_true", help="add build folders to the projects")
    parser.add_argument("--sparse", action="store_true", help="give files their size without writing them")
    args = parser.parse_args()

    parameters = "files=%d seed=%d large=%dx%dMB v2%s%s\n" % (args.files, args.seed, args.large_files,
                                                             args.large_megabytes, " build" if args.build_folders else "",
                                                             " sparse" if args.sparse else "")
    marker = os.path.join(args.root, MARKER)
    if os.path.exists(marker) and open(marker).read() == parameters:
        print("corpus %s is up to date" % args.root, file=sys.stderr)
        return
    if os.path.exists(args.root):
        shutil.rmtree(args.root)
    corpus = Corpus(args.root, args.files, args.seed, args.large_files, args.large_megabytes, args.build_folders,
                    args.sparse)
    corpus.build()
    with open(marker, "w") as f:
        f.write(parameters)
    print("corpus %s: %d files, %.1f MB of contents" % (args.root, corpus.written + args.large_files,
                                                     corpus.bytes / 1e6), file=sys.stderr)


if __name__ == "__main__":
    main()
