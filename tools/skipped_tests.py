#!/usr/bin/env python3
"""Says in one line which tests of a ctest run were skipped and why.

    skipped_tests.py RESULTS.xml SOURCE_DIR

RESULTS.xml is ctest's --output-junit. A test's reason is what it printed
when it skipped: a script's "SKIPPED: ..." or "skipped (case): ...", a
Python check's "...; skipping", GoogleTest's message after "Skipped". Tests
skipped for the same reason are named together, by the start of their names
they share. Exits 0 when no test was skipped, 1 when some were, 2 when the
results cannot be read.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SCRIPT_SKIP = re.compile(r"^(?:SKIPPED|skipped)(?: \([^)]*\))?: (.+)$")
PYTHON_SKIP = re.compile(r"^(.+?);? skipping\.?$")
GTEST_SKIP = re.compile(r":\d+: Skipped$")


def reason_of(output, fallback):
    lines = [line.strip() for line in output.splitlines()]
    for i, line in enumerate(lines):
        if GTEST_SKIP.search(line) and i + 1 < len(lines) and lines[i + 1]:
            return lines[i + 1]
    for line in reversed(lines):
        match = SCRIPT_SKIP.match(line) or PYTHON_SKIP.match(line)
        if match:
            return match.group(1)
    said = [line for line in lines if line]
    return said[-1] if said else fallback


def skipped_tests(results):
    """(name, printed output, ctest's word) of each skipped test."""
    root = ElementTree.parse(results).getroot()
    for case in root.iter("testcase"):
        skipped = case.find("skipped")
        if skipped is not None:
            yield case.get("name"), case.findtext("system-out") or "", skipped.get("message") or "no reason given"


def group_name(names):
    """One name, or the start that several share, cut where a word ends."""
    if len(names) == 1:
        return names[0]
    common = os.path.commonprefix(names)
    cut = max(common.rfind("_"), common.rfind("."), common.rfind("-"))
    start = common[:cut + 1] if cut >= 0 else ""
    if len(names) > 2 and start:
        return f"{len(names)} {start}*"
    return ", ".join(names)


def summary(skipped, source_dir):
    by_reason = {}
    for name, output, word in skipped:
        # Paths of the tree are given from its top, the same in every checkout.
        reason = reason_of(output, word).replace(source_dir.rstrip("/") + "/", "")
        by_reason.setdefault(reason, []).append(name)
    count = sum(len(names) for names in by_reason.values())
    if not count:
        return 0, "skipped no test"
    parts = [f"{group_name(sorted(names))} ({reason})"
             for reason, names in sorted(by_reason.items(), key=lambda item: -len(item[1]))]
    return count, f"skipped {count} test{'s' if count > 1 else ''}: " + "; ".join(parts)


def main(results, source_dir):
    try:
        count, line = summary(list(skipped_tests(results)), source_dir)
    except (OSError, ElementTree.ParseError) as error:
        print(f"the test results cannot be read: {error}")
        return 2
    print(line)
    return 1 if count else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
