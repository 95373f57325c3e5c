"""Reads the archives of the ZIP writer with independent readers: Python's
zipfile (testzip), unzip -t and 7z t; checks contents, methods, flags and the
fixed header fields byte by byte.

Usage: zip_reader_check.py <wine-run.sh> <wineprefix> <engine_zip_writer.exe>
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

STORED_NAMES = {"photo.ZIP", "archive.tgz"}

# A zone away from UTC (without summer time), for the writer and this reader
# alike: the DOS times must be local, the extended time stamps UTC.
ZONE = "Asia/Kolkata"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def write_archives(wine_run, prefix, exe, out):
    env = dict(os.environ, QLM_ZIP_CHECK_DIR=out, TZ=ZONE)
    run = subprocess.run([wine_run, "--prefix", prefix, exe,
                          "--gtest_filter=ZipWriterForReaders.*"],
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout)
    check(run.returncode == 0, "the archive writer failed")


def check_mixed(out):
    path = os.path.join(out, "mixed.zip")
    src = os.path.join(out, "src")
    with zipfile.ZipFile(path) as z:
        check(z.testzip() is None, "testzip found a bad entry")
        infos = z.infolist()
        names = [i.filename for i in infos]
        check(names[:2] == ["folder/", "folder/sub/"], "folder entries: %r" % names[:2])
        for info in infos[:2]:
            check(info.is_dir() and info.compress_type == zipfile.ZIP_STORED and info.file_size == 0,
                  "folder entry " + info.filename)
            check(info.external_attr == 0x41C00010, "folder attributes %x" % info.external_attr)
        files = sorted(os.listdir(src))
        check(sorted(n[len("folder/"):] for n in names[2:]) == files, "file entries %r" % names)
        for info in infos[2:]:
            name = info.filename[len("folder/"):]
            with open(os.path.join(src, name), "rb") as f:
                expected = f.read()
            check(z.read(info) == expected, "content of " + name)
            stored = name in STORED_NAMES
            check(info.compress_type == (zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED),
                  "method of %s: %d" % (name, info.compress_type))
            utf8 = any(ord(c) > 127 for c in name)
            check(info.flag_bits == (0x800 if utf8 else 0) | (0 if stored else 2),
                  "flags of %s: %x" % (name, info.flag_bits))
            mtime = os.stat(os.path.join(src, name)).st_mtime
            local = time.localtime(mtime)
            check(abs(time.mktime(info.date_time + (0, 0, -1)) - time.mktime(local)) <= 2,
                  "DOS time of %s: %r vs %r" % (name, info.date_time, local[:6]))
            check(time.localtime(mtime).tm_gmtoff != 0, "the check runs away from UTC")
            # The extended time stamp keeps the UTC modification time.
            check(info.extra[:5] == b"UT\x05\x00\x07" and
                  abs(struct.unpack("<I", info.extra[5:9])[0] - int(mtime)) <= 1, "UT field of " + name)
        empty = z.getinfo("folder/empty.txt")
        check(empty.file_size == 0 and empty.compress_size == 2, "empty file entry")


def check_empty(out):
    path = os.path.join(out, "empty.zip")
    with open(path, "rb") as f:
        data = f.read()
    check(data == b"PK\x05\x06" + b"\0" * 18, "empty archive is %d bytes" % len(data))
    with zipfile.ZipFile(path) as z:
        check(z.namelist() == [] and z.testzip() is None, "empty archive lists entries")


def check_small_bytes(out):
    with open(os.path.join(out, "small.zip"), "rb") as f:
        data = f.read()
    # Local header of text.txt.
    (sig, need, flags, method, dtime, ddate, crc, csize, usize, nlen, xlen) = struct.unpack_from("<IHHHHHIIIHH", data, 0)
    check(sig == 0x04034B50 and need == 20 and flags == 2 and method == 8, "local header of text.txt")
    check(nlen == 8 and xlen == 17 and data[30:38] == b"text.txt", "local name and extra length")
    extra = data[38:55]
    check(extra[:5] == b"UT\x0d\x00\x07", "local extra block %r" % extra[:5])
    m, a, c = struct.unpack_from("<III", extra, 5)
    check(m > 1600000000 and a > 0 and c > 0, "local extended times")
    folder_at = 55 + csize
    (sig, need, flags, method, dtime, ddate, crc0, csize0, usize0, nlen, xlen) = struct.unpack_from("<IHHHHHIIIHH", data, folder_at)
    check(sig == 0x04034B50 and flags == 0 and method == 0 and crc0 == 0 and csize0 == 0 and usize0 == 0,
          "local header of dir/")
    check(data[folder_at + 30:folder_at + 34] == b"dir/" and xlen == 17, "folder name dir/")
    central_at = folder_at + 30 + 4 + 17
    expected_offsets = [0, folder_at]
    for index, (name, attrs) in enumerate([(b"text.txt", None), (b"dir/", 0x41C00010)]):
        fields = struct.unpack_from("<IHHHHHHIIIHHHHHII", data, central_at)
        (sig, made, need, flags, method, dtime, ddate, crc, csize, usize, nlen, xlen, clen, disk, iattr, eattr,
         offset) = fields
        check(sig == 0x02014B50 and made == 0x0B17 and need == 20, "central header of %r: %r" % (name, fields[:3]))
        check(xlen == 9 and clen == 0 and disk == 0 and iattr == 0, "central lengths of %r" % name)
        check(offset == expected_offsets[index], "offset of %r" % name)
        if attrs is not None:
            check(eattr == attrs, "attributes of %r: %x" % (name, eattr))
        else:
            check(eattr >> 16 == 0x8180 and eattr & 0xFF in (0x20, 0x00), "attributes of %r: %x" % (name, eattr))
        check(data[central_at + 46:central_at + 46 + nlen] == name, "central name %r" % name)
        cx = data[central_at + 46 + nlen:central_at + 46 + nlen + 9]
        check(cx[:5] == b"UT\x05\x00\x07", "central extra block of %r" % name)
        central_at += 46 + nlen + 9
    end = struct.unpack_from("<IHHHHIIH", data, central_at)
    check(end[0] == 0x06054B50 and end[1:5] == (0, 0, 2, 2), "end record %r" % (end,))
    check(end[6] == folder_at + 51 and end[5] == central_at - end[6] and end[7] == 0, "central directory place")
    check(central_at + 22 == len(data), "end record ends the file")


def check_ahead(out):
    """The archive written with workers compressing ahead is the one-thread
    archive byte for byte, and holds every added file exactly."""
    with open(os.path.join(out, "ahead1.zip"), "rb") as f:
        one = f.read()
    with open(os.path.join(out, "ahead4.zip"), "rb") as f:
        many = f.read()
    check(one == many, "the archives of one and four threads differ")
    with open(os.path.join(out, "ahead.txt"), encoding="utf-8") as f:
        expected = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    with zipfile.ZipFile(os.path.join(out, "ahead4.zip")) as z:
        check(z.testzip() is None, "testzip found a bad entry in ahead4.zip")
        infos = z.infolist()
        check([i.filename for i in infos] == [e[0] for e in expected], "entries of ahead4.zip")
        for info, (_, source) in zip(infos, expected):
            with open(os.path.join(out, source), "rb") as f:
                check(z.read(info) == f.read(), "content of " + info.filename)


def check_with_tools(out):
    for name in ("mixed.zip", "empty.zip", "small.zip", "ahead4.zip"):
        path = os.path.join(out, name)
        if shutil.which("unzip") and name != "empty.zip":  # unzip calls an empty archive a warning
            run = subprocess.run(["unzip", "-t", "-q", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            check(run.returncode == 0, "unzip -t %s: %s" % (name, run.stdout.decode(errors="replace")))
        if shutil.which("7z"):
            run = subprocess.run(["7z", "t", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            check(run.returncode == 0, "7z t %s: %s" % (name, run.stdout.decode(errors="replace")))


def main():
    wine_run, prefix, exe = sys.argv[1:4]
    os.environ["TZ"] = ZONE
    time.tzset()
    out = tempfile.mkdtemp(prefix="qlm-zipcheck-")
    try:
        write_archives(wine_run, prefix, exe, out)
        check_mixed(out)
        check_empty(out)
        check_small_bytes(out)
        check_ahead(out)
        check_with_tools(out)
    finally:
        shutil.rmtree(out, ignore_errors=True)
    print("archives read correctly by zipfile, unzip and 7z")


if __name__ == "__main__":
    main()
