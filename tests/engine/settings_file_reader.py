#!/usr/bin/python3
"""Independent reader of the settings file: runs the Windows test program that
writes a file with known content, then checks it with Python's sqlite3 module
(the tables and their definitions, the UTF-16 encoding and every row)."""
import os
import sqlite3
import subprocess
import sys
import tempfile

EXPECTED_TABLES = {
    "a": "CREATE TABLE a (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, l STRING, m STRING, n INTEGER, "
         "o INTEGER, ptl INTEGER, ptr INTEGER, t1l STRING, t2l STRING, t1r STRING, t2r STRING, "
         "fidl STRING, fidr STRING, lbl STRING)",
    "b": "CREATE TABLE b (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q INTEGER, "
         "FOREIGN KEY(p) REFERENCES TasksMain(No))",
    "af": "CREATE TABLE af (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q STRING, "
          "FOREIGN KEY(p) REFERENCES TasksMain(No))",
    "d": "CREATE TABLE d (j INTEGER PRIMARY KEY AUTOINCREMENT, r INTEGER, q BLOB, s INTEGER, "
         "FOREIGN KEY(r) REFERENCES TasksMain(No))",
    "c": "CREATE TABLE c (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, t INTEGER, u INTEGER, w INTEGER, "
         "v INTEGER, x INTEGER, y INTEGER, FOREIGN KEY(p) REFERENCES TasksMain(No))",
    "e": "CREATE TABLE e (z STRING PRIMARY KEY, aq INTEGER)",
    "f": "CREATE TABLE f (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING)",
    "g": "CREATE TABLE g (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING)",
    "h": "CREATE TABLE h (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING)",
    "i": "CREATE TABLE i (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING)",
    "labels": "CREATE TABLE labels (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, aq INTEGER)",
}

SYNC_OPTIONS = {"CopyACL": 0, "Trigger": 2, "EmptyFolders": 1, "RuleNewerLeft": 1, "RuleNewerRight": 2,
                "RuleOnlyLeft": 1, "RuleOnlyRight": 4, "DeleteType": 1, "MoveToOld": 0, "CompareCRC": 0,
                "VerifyCRC": 0, "TolerateTimeDiff": 0, "TimeTolerance": -5, "UseLog": 1, "MaxLogSize": 100,
                "RealTimeDelay": 0}
BACKUP_OPTIONS = {"CopyACL": 0, "Trigger": 0, "EmptyFolders": 1, "Compress": 1, "NewFolders": 0, "UseLog": 0,
                  "MaxLogSize": 100, "RealTimeDelay": 0}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def check_equal(expected, actual, what):
    check(expected == actual, f"{what}: expected {expected!r}, got {actual!r}")


def write_file(wine_run, prefix, exe, folder):
    env = dict(os.environ, QLM_SETTINGS_READER_DIR=folder)
    run = subprocess.run([wine_run, "--prefix", prefix, exe, "--gtest_filter=SettingsFileForReader.*"],
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
    print(run.stdout)
    if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout or "SKIPPED" in run.stdout:
        sys.exit("the writing program failed")


def read_file(path):
    db = sqlite3.connect(path)
    query = lambda sql, *args: db.execute(sql, args).fetchall()

    check_equal([("UTF-16le",)], query("PRAGMA encoding"), "encoding")
    check_equal([("ok",)], query("PRAGMA integrity_check"), "integrity")
    schema = dict(query("SELECT name, sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))
    check_equal(sorted(EXPECTED_TABLES), sorted(schema), "tables")
    for name, sql in EXPECTED_TABLES.items():
        check_equal(sql, schema.get(name), f"definition of {name}")

    tasks = query("SELECT j, k, l, m, n, o, ptl, ptr, fidl, fidr, lbl FROM a ORDER BY j")
    check_equal([(1, "Bob's \"files\"; DROP TABLE a;--", "C:\\Daten\\\u00e9t\u00e9", "sftp://localhost/home/bob",
                  1, 1765500000, 0, 1, "", "", "Home"),
                 (2, "Backup", "", "", 3, 0, 0, 0, "", "", "")], tasks, "task rows")
    # Credentials are sealed blobs; empty ones stay empty texts.
    creds = query("SELECT typeof(t1l), typeof(t2l), typeof(t1r), typeof(t2r), t1r, t2r FROM a WHERE j=1")[0]
    check_equal(("text", "text", "blob", "blob"), creds[:4], "credential storage classes")
    for value in creds[4:]:
        check(b"Reader-Visible-Secret-42" not in value and "Reader-Visible-Secret-42".encode("utf-16-le") not in value,
              "a sealed credential holds the clear password")
    check(b"Reader-Visible-Secret-42" not in open(path, "rb").read(), "the file holds the clear password")

    check_equal(SYNC_OPTIONS, dict(query("SELECT k, q FROM b WHERE p=1")), "integer options of the sync task")
    check_equal(BACKUP_OPTIONS, dict(query("SELECT k, q FROM b WHERE p=2")), "integer options of the backup task")
    check_equal({"LogPath": "D:\\Logs \u65e5\u672c", "CmdAfter": "", "CmdBefore": ""},
                dict(query("SELECT k, q FROM af WHERE p=1")), "text options")

    exceptions = [(bytes(q).decode("utf-16-le"), s) for q, s in query("SELECT q, s FROM d WHERE r=1 ORDER BY j")]
    check_equal([("*.tmp", 0), ("^.*\\.bak$ \U0001F600", 1)], exceptions, "exceptions")
    check_equal([(-1, -1, -1, -1, -1, 60), (1, 9, 0, 17, 30, 3600)],
                query("SELECT t, u, w, v, x, y FROM c WHERE p=1 ORDER BY j"), "schedule windows")
    check_equal(0, query("SELECT COUNT(*) FROM c WHERE p=2")[0][0], "windows of the backup task")

    check_equal({"AutoStart": 0, "TrayIcon": 1, "MinToTray": 1, "ShowBalloon": 1, "24h": 1, "Lang": 1031,
                 "Disp": 32822}, dict(query("SELECT z, aq FROM e")), "settings")
    check_equal([(1, "C:\\one"), (2, "C:\\two's")], query("SELECT j, k FROM f ORDER BY j"), "recent left")
    check_equal([], query("SELECT j, k FROM g"), "recent right")
    check_equal([], query("SELECT j, k FROM h"), "recent backup 1")
    check_equal([(1, "E:\\backup")], query("SELECT j, k FROM i ORDER BY j"), "recent backup 2")
    check_equal([("Home", 0), ("Bob's \"work\"", 1)], query("SELECT k, aq FROM labels ORDER BY j"), "labels")
    db.close()


def main():
    wine_run, prefix, exe = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="qlm-settings-") as folder:
        write_file(wine_run, prefix, exe, folder)
        read_file(os.path.join(folder, "settings.dat"))
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
