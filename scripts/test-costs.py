#!/usr/bin/env python3
"""Writes tests/test-costs.txt from a build's last test runs.

ctest starts the costliest tests first when it knows their costs; a fresh
checkout (CI) knows none, and a long test started late holds the whole run at
its end. The table gives each test program its seconds: a program run as one
test its whole time, a program split into one test per case ("Test cases
need a fresh process") the mean time of its cases.

usage: scripts/test-costs.py [build dir]   (default: build)
"""
import glob
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))

costs = {}
with open(os.path.join(build, "Testing", "Temporary", "CTestCostData.txt")) as data:
    for line in data:
        line = line.rstrip("\n")
        if line == "---":
            break
        # "<name> <runs> <seconds>"; a test's name may hold spaces.
        name, _runs, seconds = line.rsplit(" ", 2)
        costs[name] = float(seconds)

programs = {}
# The programs split into one test per case, with the names of their tests.
for listing in glob.glob(os.path.join(build, "tests", "**", "*_tests.cmake"), recursive=True):
    with open(listing) as text:
        text = text.read()
    # A program holds the files of its folder: the list is named after the
    # test file's test ("set(<test>_TESTS ...)"), not after the program.
    named = re.search(r"set\(\s*(\w+)_TESTS\b", text)
    if not named:
        continue
    program = named.group(1)
    names = re.findall(r"add_test\(\[=\[(.*?)\]=\]", text)
    seconds = [costs.pop(n) for n in names if n in costs]
    if seconds:
        programs[program] = sum(seconds) / len(seconds)
# The rest are programs run as one test each (and the peers' start and stop,
# and the small benchmarks, which set their own cost).
for name, seconds in costs.items():
    if re.fullmatch(r"[a-z]+_[a-z0-9_]+", name) and not name.startswith(("peer_", "bench_")):
        programs[name] = seconds

with open(os.path.join(root, "tests", "test-costs.txt"), "w") as out:
    out.write("# Seconds each test program took in a full run (scripts/test-costs.py writes it);\n"
              "# ctest starts the costliest first. A program not listed costs its number of cases.\n")
    for program in sorted(programs):
        out.write(f"{program} {programs[program]:.1f}\n")
print(f"{len(programs)} programs")
