#!/usr/bin/env python3
"""Builds and reads folder trees from the Linux side, past Wine's path
parsing, for the engine tests that must see names exactly as they are on disk.

  linux_tree.py FOLDER

serves the requests a test program puts into FOLDER (starting a Python
program costs about half a second of processor time here, so one serves
many). A request is a file req-N, its fields separated by tabs, whole once
it ends in a newline:

  write ROOT SPEC   entries of the file SPEC (lines: kind TAB path TAB
                    content TAB mtime TAB read-only) below ROOT
  read ROOT         every entry below ROOT
  remove ROOT       ROOT and everything in it
  quit              ends the tool

Its answer goes into ans-N, written whole under another name first so that
the program never reads half of it: "ok" for write and remove, the listing
for read. The tool also ends when no request came for a minute (a program
that ended without saying quit), and then removes FOLDER. What went wrong
with the tool itself goes into FOLDER.log.

Paths use '/' below ROOT; kind is F (file) or D (folder); mtime is seconds
since 1970 or '-'; read-only is 1 or 0.
"""
import ctypes
import os
import select
import shutil
import stat
import sys
import traceback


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


def answer(fields):
    command, root = fields[0], fields[1]
    try:
        if command == "write":
            return write(root, fields[2])
        if command == "read":
            return read(root)
        return remove(root)
    except Exception as error:  # reported to the test, which fails on it
        return "error %s\n" % error


IDLE_SECONDS = 60
IN_CLOSE_WRITE = 0x08


def serve(folder):
    # Woken by the system when a request has been written, not by polling.
    libc = ctypes.CDLL(None, use_errno=True)
    notify = libc.inotify_init1(os.O_NONBLOCK)
    if notify < 0 or libc.inotify_add_watch(notify, folder.encode(), IN_CLOSE_WRITE) < 0:
        raise OSError(ctypes.get_errno(), "cannot watch " + folder)
    while True:
        requests = []
        for name in sorted((name for name in os.listdir(folder) if name.startswith("req-")),
                           key=lambda name: int(name[4:])):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            if not text.endswith("\n"):
                break  # still being written: taken when it is closed
            requests.append((name, text[:-1].split("\t")))
        if not requests:
            if not select.select([notify], [], [], IDLE_SECONDS)[0]:
                return
            os.read(notify, 65536)
            continue
        for name, fields in requests:
            os.unlink(os.path.join(folder, name))
            if fields[0] == "quit":
                return
            part = os.path.join(folder, "ans-%s.part" % name[4:])
            with open(part, "w", encoding="utf-8") as f:
                f.write(answer(fields))
            os.rename(part, os.path.join(folder, "ans-" + name[4:]))


def main():
    folder = sys.argv[1]
    try:
        serve(folder)
    except Exception:  # the test reports it when its request goes unanswered
        with open(folder + ".log", "w", encoding="utf-8") as log:
            traceback.print_exc(file=log)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main()
