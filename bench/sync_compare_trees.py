#!/usr/bin/env python3
"""Folder trees for the sync compare benchmark.

generate LEFT RIGHT FILES FOLDERS [MAXSIZE]: LEFT gets FOLDERS nested folders
holding FILES files of varied sizes (below MAXSIZE bytes, default 8192) and
times; RIGHT becomes an exact copy.
change LEFT RIGHT PERCENT: changes, adds or removes PERCENT % of the files,
spread over both sides.
"""
import os
import random
import shutil
import subprocess
import sys

SEED = 20261212
BASE_TIME = 1420070400  # 2015-01-01
SPAN = 10 * 365 * 86400


def generate(left, right, files, folders, max_size=8192):
    rnd = random.Random(SEED)
    os.makedirs(left)
    paths = [left]
    # Each new folder goes below a folder made before it: a nested tree.
    for i in range(folders):
        parent = paths[rnd.randrange(len(paths))]
        path = os.path.join(parent, "folder %04d" % i)
        os.mkdir(path)
        paths.append(path)
    block = b"q" * max_size
    for i in range(files):
        folder = paths[1 + i % folders]
        path = os.path.join(folder, "file %06d.dat" % i)
        with open(path, "wb") as f:
            f.write(block[: rnd.randrange(0, max_size)])
        when = BASE_TIME + rnd.randrange(SPAN)
        os.utime(path, (when, when))
    subprocess.run(["cp", "-a", left, right], check=True)


def all_files(root):
    found = []
    for folder, _, names in os.walk(root):
        found.extend(os.path.join(folder, n) for n in names)
    found.sort()
    return found


def change(left, right, percent):
    rnd = random.Random(SEED + 1)
    sides = [left, right]
    files = all_files(left)
    count = max(6, int(len(files) * percent / 100))
    chosen = rnd.sample(files, count)
    now = BASE_TIME + SPAN + 86400
    for n, path in enumerate(chosen):
        relative = os.path.relpath(path, left)
        side = sides[n % 2]
        target = os.path.join(side, relative)
        kind = (n // 2) % 3
        if kind == 0:  # changed: other content, newer
            with open(target, "wb") as f:
                f.write(b"c" * rnd.randrange(1, 9000))
            os.utime(target, (now, now))
        elif kind == 1:  # added beside it
            added = target + ".new"
            with open(added, "wb") as f:
                f.write(b"n" * rnd.randrange(1, 9000))
        else:  # removed
            os.remove(target)


def main():
    if sys.argv[1] == "generate":
        generate(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), *map(int, sys.argv[6:7]))
    elif sys.argv[1] == "change":
        change(sys.argv[2], sys.argv[3], float(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
