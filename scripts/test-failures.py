#!/usr/bin/env python3
"""Prints what each failed test of the last ctest run reported, in short: its
name, the assertion lines of GoogleTest ("...: Failure" and the lines after
it) and its failed cases. A CI log keeps only the end of a run, where ctest's
own output of a failure may no longer be. A test that failed and then passed
when run again is listed too, with what its failed run reported, so that a
test that fails now and then is seen even in a run that passed.

usage: test-failures.py LOG...   (ctest's Testing/Temporary/LastTest.log of
each ctest run of the test run)
"""
import re
import sys

LINES_PER_TEST = 30
LINES_AFTER_FAILURE = 6


def blocks(text):
    """(test name, output lines, passed) for every test the log holds."""
    parts = re.split(r"^\d+/\d+ Testing: (.*)$", text, flags=re.M)
    for name, body in zip(parts[1::2], parts[2::2]):
        # A test whose output matched its skip pattern passed with a reason.
        passed = "Test Passed." in body or "Test Pass Reason:" in body
        yield name.strip(), body.splitlines(), passed


def summary(lines):
    out, keep = [], 0
    for line in lines:
        if ": Failure" in line or "[  FAILED  ]" in line or "Timeout" in line:
            keep = LINES_AFTER_FAILURE + 1
        if keep:
            out.append(line)
            keep -= 1
    return out[:LINES_PER_TEST] or lines[-LINES_PER_TEST:]


def main():
    runs = {}
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8", errors="replace") as log:
            text = log.read()
        for name, lines, passed in blocks(text):
            runs.setdefault(name, []).append((lines, passed))
    for name, results in runs.items():
        failed = [lines for lines, passed in results if not passed]
        if not failed:
            continue
        passed_at_last = results[-1][1]
        print(f"== {'passed only when run again' if passed_at_last else 'failed'}: {name}")
        for line in summary(failed[-1]):
            print(f"   {line}")


if __name__ == "__main__":
    main()
