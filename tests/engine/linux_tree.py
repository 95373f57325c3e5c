#!/usr/bin/env python3
"""Builds and reads folder trees from the Linux side, past Wine's path
parsing, for the engine tests that must see names exactly as they are on disk.

  linux_tree.py write ROOT SPEC DONE   entries of SPEC (lines: kind TAB path TAB
                                       content TAB mtime TAB read-only) below ROOT
  linux_tree.py read ROOT DONE         every entry below ROOT into DONE
  linux_tree.py remove ROOT DONE       ROOT and everything in it

Paths use '/' below ROOT; kind is F (file) or D (folder); mtime is seconds
since 1970 or '-'; read-only is 1 or 0. The result (or "ok") goes into DONE,
written whole under another name first, so a reader never sees half of it.
"""
import os
import shutil
import stat
import sys


def write(root, spec):
    folder_times = []
    with open(spec, encoding="utf-8") as lines:
        for line in lines.read().split("\n"):
            if not line:
                continue
            kind, relative, content, mtime, read_only = line.split("\t")
            path = os.path.join(root, relative)
            if kind == "D":
                os.makedirs(path, exist_ok=True)
            else:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(content.encode("utf-8"))
            if mtime != "-":
                (folder_times.append((path, int(mtime))) if kind == "D" else os.utime(path, (int(mtime), int(mtime))))
            if read_only == "1":
                os.chmod(path, 0o444)
    # Folders last, deepest first: making their content changes their time.
    for path, mtime in sorted(folder_times, key=lambda e: -e[0].count("/")):
        os.utime(path, (mtime, mtime))
    return "ok\n"


def read(root):
    out = []
    for folder, folders, files in os.walk(root):
        for name in folders:
            out.append("D\t%s\t\t0\n" % os.path.relpath(os.path.join(folder, name), root))
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                content = f.read().decode("utf-8", "replace")
            writable = 0 if os.stat(path).st_mode & stat.S_IWUSR else 1
            out.append("F\t%s\t%s\t%d\n" % (os.path.relpath(path, root), content, writable))
    return "".join(sorted(out))


def remove(root):
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            try:
                os.chmod(os.path.join(folder, name), 0o755, follow_symlinks=False)
            except OSError:
                pass
    shutil.rmtree(root, ignore_errors=True)
    return "ok\n"


def main():
    command, root = sys.argv[1], sys.argv[2]
    done = sys.argv[-1]
    try:
        if command == "write":
            result = write(root, sys.argv[3])
        elif command == "read":
            result = read(root)
        else:
            result = remove(root)
    except Exception as error:  # reported to the test, which fails on it
        result = "error %s\n" % error
    with open(done + ".part", "w", encoding="utf-8") as f:
        f.write(result)
    os.rename(done + ".part", done)


main()
