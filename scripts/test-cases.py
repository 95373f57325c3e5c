#!/usr/bin/env python3
"""Lists the test cases each CTest test of a build runs, or compares two such lists.

  test-cases.py list BUILD > cases.txt
      For every CTest test that runs a test program under Wine, the program is
      asked for its cases (--gtest_list_tests) with the test's own arguments
      (its --gtest_filter): one line "<ctest test> <Suite.Case>" per case.
  test-cases.py compare BEFORE.txt AFTER.txt
      Prints the cases only one list has and exits non-zero if there are any.

A change of how the tests are built (which program holds which file) must
leave every test running exactly the cases it ran before."""
import concurrent.futures
import json
import os
import subprocess
import sys


def ctest_tests(build):
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True, check=True)
    for test in json.loads(shown.stdout)["tests"]:
        command = test.get("command") or []
        if command and command[0].endswith("wine-run.sh") and any(a.endswith(".exe") for a in command):
            yield test["name"], command


def cases_of(build, name, command):
    env = dict(os.environ, QLM_START_TIMEOUT="60")
    listed = subprocess.run(command + ["--gtest_list_tests"], cwd=build, env=env, capture_output=True, text=True,
                            timeout=600)
    if listed.returncode != 0:
        return name, None
    cases, suite = [], None
    for line in listed.stdout.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        elif suite:
            cases.append(suite + line.split("#")[0].strip())
    return name, cases


def list_cases(build):
    tests = list(ctest_tests(build))
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = pool.map(lambda t: cases_of(build, *t), tests)
        for name, cases in sorted(results):
            if cases is None:
                failed.append(name)
                continue
            for case in cases:
                print(name, case)
    for name in failed:
        print(f"{name}: its program did not list its cases", file=sys.stderr)
    return 1 if failed else 0


def compare(before_file, after_file):
    def read(path):
        with open(path) as f:
            return {line.rstrip("\n") for line in f if line.strip()}
    before, after = read(before_file), read(after_file)
    for line in sorted(before - after):
        print("only before:", line)
    for line in sorted(after - before):
        print("only after: ", line)
    print(f"{len(before)} cases before, {len(after)} after, {len(before & after)} in both", file=sys.stderr)
    return 0 if before == after else 1


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "list":
        sys.exit(list_cases(sys.argv[2]))
    if len(sys.argv) == 4 and sys.argv[1] == "compare":
        sys.exit(compare(sys.argv[2], sys.argv[3]))
    sys.exit(__doc__)
