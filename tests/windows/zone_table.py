#!/usr/bin/env python3
"""Checks lum_zone_table.exe's lines (see zone_table_probe.cpp) against
CLDR's windowsZones.xml and against the Linux build's reading of the
time-zone database (lumsnap --json) at the same instants.

    zone_table.py mapped WINDOWSZONES.XML PROBE_OUTPUT
        every name CLDR lists is a database zone of the saver, kept by the
        Windows zone CLDR maps it to (but those in the time-zone notice's
        form, EST5EDT, which the saver reads by its own rule)
    zone_table.py linux LUMSNAP PROBE_OUTPUT [EXPECTED_SOURCE]
        each line's offset and abbreviation are lumsnap's for the line's
        name (as TZ) at its instant, and its source EXPECTED_SOURCE
        (default database)
    zone_table.py as-linux LUMSNAP ZONE PROBE_OUTPUT ABBREVIATIONS
        each line's offset is lumsnap's for ZONE at its instant; with
        ABBREVIATIONS "linux" the abbreviation is lumsnap's too, with
        "offset" it is the offset written as the database does ("+11")
    zone_table.py standard-all-year LUMSNAP ZONE WINTER PROBE_OUTPUT
        each line shows ZONE's standard time as lumsnap gives it at the
        instant WINTER, daylight time never

The daylight flag is not compared with lumsnap's: the database marks
Dublin's winter as its daylight time, Windows and the text line its summer.
Each failure names the zone, the instant, what was expected and what was
found; the exit code is 1 when any line fails."""

import datetime
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


# The time-zone notice's form, tzn[+|-]hh[:mm[:ss]][dzn].
NOTICE_FORM = re.compile(r"^[A-Za-z]{3}[+-]?[0-9]{1,2}(:[0-9]{1,2}){0,2}([A-Za-z]{3,})?$")


def probe_lines(path):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line:
                continue
            name, t, source, key, offset, daylight, abbreviation, local = line.split("|")
            rows.append({"name": name, "t": int(t), "source": source, "key": key, "offset": int(offset),
                         "daylight": int(daylight), "abbreviation": abbreviation, "local": local})
    return rows


def instant_text(t):
    return datetime.datetime.fromtimestamp(t, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def linux_zone(lumsnap, tz, t, work):
    """lumsnap's zone facts for TZ=tz at the instant t."""
    out = os.path.join(work, "zone_table.png")
    run = subprocess.run([lumsnap, "--at", instant_text(t), "--size", "200x150", "--json", "--out", out],
                         env=dict(os.environ, TZ=tz), capture_output=True, text=True, timeout=30)
    if run.returncode != 0:
        raise RuntimeError(f"lumsnap failed for TZ={tz}: {run.stderr.strip()}")
    return json.loads(run.stdout.splitlines()[0])["zone"]


def offset_name(offset):
    sign = "-" if offset < 0 else "+"
    minutes = abs(offset) // 60
    return f"{sign}{minutes // 60:02d}" + (f"{minutes % 60:02d}" if minutes % 60 else "")


class Checker:
    def __init__(self):
        self.failures = 0
        self.checked = 0

    def expect(self, what, expected, found):
        self.checked += 1
        if expected != found:
            self.failures += 1
            print(f"FAILED: {what}: expected {expected}, found {found}")

    def result(self, summary):
        print(f"{summary}: {self.checked - self.failures} of {self.checked} as expected")
        return 1 if self.failures or not self.checked else 0


def mapped(xml_path, probe_path):
    cldr = {}
    for entry in ElementTree.parse(xml_path).iter("mapZone"):
        for name in entry.get("type").split():
            cldr[name] = entry.get("other")
    found = {row["name"]: row for row in probe_lines(probe_path)}
    check = Checker()
    for name, key in sorted(cldr.items()):
        row = found.get(name)
        if row is None:
            check.expect(f"TZ={name}", "a line", "none")
            continue
        if NOTICE_FORM.match(name):
            # EST5EDT and its like: read by the saver's own rule, as the
            # time-zone notice teaches, on both builds.
            check.expect(f"TZ={name}: source", "tz", row["source"])
            continue
        check.expect(f"TZ={name}: source", "database", row["source"])
        check.expect(f"TZ={name}: Windows zone", key, row["key"])
    return check.result(f"the {len(cldr)} names CLDR maps")


def as_linux(lumsnap, probe_path, zone_of, abbreviations, expected_source):
    work = os.path.dirname(os.path.abspath(probe_path))
    check = Checker()
    for row in probe_lines(probe_path):
        zone = zone_of(row)
        linux = linux_zone(lumsnap, zone, row["t"], work)
        what = f"{row['name']} at {instant_text(row['t'])} (Linux: TZ={zone})"
        if expected_source:
            check.expect(f"{what}: source", expected_source, row["source"])
        check.expect(f"{what}: offset east of UTC", linux["utc_offset"], row["offset"])
        wanted = linux["abbreviation"] if abbreviations == "linux" else offset_name(linux["utc_offset"])
        check.expect(f"{what}: zone name", wanted, row["abbreviation"])
        print(f"{what}: Windows {row['local']} {row['abbreviation']}, Linux UTC{linux['utc_offset']:+d} s "
              f"{linux['abbreviation']}")
    return check.result("zones against Linux")


def standard_all_year(lumsnap, zone, winter, probe_path):
    work = os.path.dirname(os.path.abspath(probe_path))
    standard = linux_zone(lumsnap, zone, winter, work)
    check = Checker()
    for row in probe_lines(probe_path):
        what = f"{row['name']} at {instant_text(row['t'])}, daylight time switched off"
        check.expect(f"{what}: offset east of UTC", standard["utc_offset"], row["offset"])
        check.expect(f"{what}: zone name", standard["abbreviation"], row["abbreviation"])
        check.expect(f"{what}: daylight", 0, row["daylight"])
    return check.result(f"standard time of {zone} all year")


def main(argv):
    if len(argv) >= 4 and argv[1] == "mapped":
        return mapped(argv[2], argv[3])
    if len(argv) in (4, 5) and argv[1] == "linux":
        source = argv[4] if len(argv) == 5 else "database"
        return as_linux(argv[2], argv[3], lambda row: row["name"], "linux", source)
    if len(argv) == 6 and argv[1] == "as-linux" and argv[5] in ("linux", "offset"):
        return as_linux(argv[2], argv[4], lambda row: argv[3], argv[5], "system")
    if len(argv) == 6 and argv[1] == "standard-all-year":
        return standard_all_year(argv[2], argv[3], int(argv[4]), argv[5])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
