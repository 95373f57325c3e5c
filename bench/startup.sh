#!/usr/bin/env bash
# How long the program takes from its start until its window shows every
# task: a settings.dat with 80 tasks (40 two-way sync, 40 backup, 4 labels,
# local folders with a few files each, made here with Python's sqlite3)
# against a start from an empty folder (which shows its two default tasks).
# Each folder holds a copy of the executable; the launcher alternates the two,
# best of the runs. Run by scripts/bench.sh, which builds in Release and
# starts Wine.
set -euo pipefail
source "$(dirname "$0")/common.bash"
tasks=${QLM_BENCH_TASKS:-80}
runs=$bench_runs
# The small version only proves the bench still works: a few tasks, one run.
if [ "$bench_quick" = 1 ]; then
  tasks=${QLM_BENCH_TASKS:-4}
  runs=1
fi
data=$(mktemp -d /tmp/qlm-startup-bench.XXXXXX)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/full" "$data/empty" "$data/folders"
cp "$QLM_BUILD/bin/Quillmere.exe" "$data/full/"
cp "$QLM_BUILD/bin/Quillmere.exe" "$data/empty/"

python3 - "$data/full/settings.dat" "$data/folders" "$tasks" "$(bench_winpath "$data/folders")" <<'PY'
import os, sqlite3, sys
path, folders, count, winfolders = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
db = sqlite3.connect(path)
db.executescript("""
CREATE TABLE a (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, l STRING, m STRING, n INTEGER, o INTEGER,
  ptl INTEGER, ptr INTEGER, t1l STRING, t2l STRING, t1r STRING, t2r STRING, fidl STRING, fidr STRING, lbl STRING);
CREATE TABLE b (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q INTEGER);
CREATE TABLE labels (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, aq INTEGER);
""")
labels = ["Home", "Work", "Photos", "Archive"]
for i, label in enumerate(labels):
    db.execute("INSERT INTO labels (k, aq) VALUES (?, ?)", (label, i))
for i in range(count):
    backup = i % 2 == 1
    left, right = f"{folders}/t{i}/left", f"{folders}/t{i}/right"
    for folder in (left, right):
        os.makedirs(folder, exist_ok=True)
    for f in range(5):
        with open(f"{left}/file{f}.txt", "w") as out:
            out.write("x" * (100 * (f + 1)))
    wleft, wright = f"{winfolders}\\t{i}\\left", f"{winfolders}\\t{i}\\right"
    cursor = db.execute("INSERT INTO a (k, l, m, n, o, ptl, ptr, lbl) VALUES (?, ?, ?, ?, 0, 0, 0, ?)",
                        (f"Task {i}", wleft, wright, 3 if backup else 0, labels[i % len(labels)]))
    for key, value in (("Trigger", 0), ("UseLog", 0)):
        db.execute("INSERT INTO b (p, k, q) VALUES (?, ?, ?)", (cursor.lastrowid, key, value))
db.commit()
PY

bench_program startup "$(bench_winpath "$data/full")" "$tasks" "$(bench_winpath "$data/empty")" "$runs"
