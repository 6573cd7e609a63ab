#!/usr/bin/env python3
"""Fails when a test of the build has no time limit of its own or does not
run before the suite's last test.

    time_limits.py CTEST BUILD_TREE FIXTURE

Lists the tests as ctest sees them (GoogleTest's cases included, which only
ctest knows) and names every test without a positive TIMEOUT property (the
default that a test preset gives does not count: it is no property) and
every test that does not require FIXTURE, whose clean-up is the last test
(which must be there). Exits 0 when every test has both, 1 otherwise.
"""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile


def listed_tests(ctest, build_tree):
    """The tests of build_tree, as ctest --show-only=json-v1 gives them.

    ctest rewrites Testing/Temporary/LastTest.log of the tree that it lists,
    which the running suite is writing: it lists a copy of the tree's test
    files instead (they include GoogleTest's lists by absolute path)."""
    with tempfile.TemporaryDirectory(prefix="lum-time-limits.") as copy:
        for testfile in pathlib.Path(build_tree).rglob("CTestTestfile.cmake"):
            target = pathlib.Path(copy) / testfile.relative_to(build_tree)
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(testfile, target)
        listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=copy, capture_output=True,
                                 text=True, check=True)
    return json.loads(listing.stdout)["tests"]


def properties_of(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def has_own_limit(properties):
    try:
        return float(properties.get("TIMEOUT", 0)) > 0
    except (TypeError, ValueError):
        return False


def joins_suite(properties, fixture):
    return fixture in properties.get("FIXTURES_REQUIRED", []) or fixture in properties.get("FIXTURES_CLEANUP", [])


def main(ctest, build_tree, fixture):
    tests = listed_tests(ctest, build_tree)
    if not tests:
        print(f"ctest lists no test in {build_tree}")
        return 1
    unlimited, outside = [], []
    for test in tests:
        properties = properties_of(test)
        if not has_own_limit(properties):
            unlimited.append(test["name"])
        if not joins_suite(properties, fixture):
            outside.append(test["name"])
    for name in unlimited:
        print(f"{name}: no TIMEOUT of its own (set_tests_properties, or lum_test_program's TIMEOUT)")
    for name in outside:
        print(f"{name}: does not require the fixture {fixture} (lum_suite_folder() in its folder), "
              "so the check for left-over processes may run before it ends")
    if not any(fixture in properties_of(t).get("FIXTURES_CLEANUP", []) for t in tests):
        print(f"no test cleans up the fixture {fixture}: the check for left-over processes is missing")
        return 1
    if unlimited or outside:
        print(f"{len(unlimited)} of {len(tests)} tests without a time limit, {len(outside)} outside the suite")
        return 1
    print(f"each of the {len(tests)} tests has a time limit of its own and ends before the suite's last test")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
