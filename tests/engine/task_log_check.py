"""Reads a task log file written by the program with Python's own UTF-16
decoder: byte-order mark, CRLF line ends, "<time> - <text>" lines."""
import os
import re
import subprocess
import sys
import tempfile

wine_run, prefix, program = sys.argv[1:4]
with tempfile.TemporaryDirectory() as folder:
    env = dict(os.environ, QLM_LOG_EXPORT_DIR=folder)
    subprocess.run([wine_run, "--prefix", prefix, program,
                    "--gtest_filter=TaskLogExport.*"], env=env, check=True)
    names = os.listdir(folder)
    # The task name's ':' and '/' cannot reach the file system.
    assert names == ["Photos_ \u00e9t\u00e9_2026.log"], names
    data = open(os.path.join(folder, names[0]), "rb").read()
    assert data[:2] == b"\xff\xfe", data[:2]
    text = data[2:].decode("utf-16-le")
    lines = text.split("\r\n")
    assert lines[-1] == "", repr(lines[-1])
    stamp = r"(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ \d]\d \d\d:\d\d:\d\d \d{4} - "
    expected = ["Copying C:\\Photos\\caf\u00e9 \U0001F600.jpg", "done", "100% %s"]
    assert len(lines) == 4, lines
    for line, want in zip(lines, expected):
        m = re.match(stamp, line)
        assert m, line
        assert line[m.end():] == want, (line, want)
print("task log file read back by Python: ok")
