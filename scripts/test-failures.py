#!/usr/bin/env python3
"""Prints what each failed test of the last ctest run reported, in short: its
name, the assertion lines of GoogleTest ("...: Failure" and the lines after
it) and its failed cases. A CI log keeps only the end of a run, where ctest's
own output of a failure may no longer be. A test that failed and then passed
when run again is listed too, with what its failed run reported, so that a
test that fails now and then is seen even in a run that passed. Last, the
longest runs of a test program, failed ones too: where a long run's time
went (a program that hung until its time limit) is then seen as well.

usage: test-failures.py LOG...   (ctest's Testing/Temporary/LastTest.log of
each ctest run of the test run, in their order; missing ones are skipped)
"""
import re
import sys

LINES_PER_TEST = 30
LINES_AFTER_FAILURE = 6
LONGEST_RUNS = 8


def blocks(text):
    """(test name, output lines, passed, seconds) for every test the log
    holds."""
    parts = re.split(r"^\d+/\d+ Testing: (.*)$", text, flags=re.M)
    for name, body in zip(parts[1::2], parts[2::2]):
        # A test whose output matched its skip pattern passed with a reason.
        passed = "Test Passed." in body or "Test Pass Reason:" in body
        took = re.search(r"^Test time =\s*([0-9.]+) sec", body, flags=re.M)
        yield name.strip(), body.splitlines(), passed, float(took.group(1)) if took else 0.0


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
    times = []
    for path in sys.argv[1:]:
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            # A run that did not happen (no test needed a last run).
            continue
        for name, lines, passed, seconds in blocks(text):
            runs.setdefault(name, []).append((lines, passed))
            times.append((seconds, name, passed))
    for name, results in runs.items():
        failed = [lines for lines, passed in results if not passed]
        if not failed:
            continue
        passed_at_last = results[-1][1]
        print(f"== {'passed only when run again' if passed_at_last else 'failed'}: {name}")
        for line in summary(failed[-1]):
            print(f"   {line}")
    longest = sorted(times, reverse=True)[:LONGEST_RUNS]
    if longest:
        print("== longest runs: " + ", ".join(
            f"{name} {seconds:.0f} s{'' if passed else ' (failed)'}" for seconds, name, passed in longest))


if __name__ == "__main__":
    main()
