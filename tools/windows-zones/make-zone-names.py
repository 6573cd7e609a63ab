#!/usr/bin/env python3
"""The Windows zones' database names and abbreviations, a C++ table for the Windows build.

Windows names its zones by long names only ("W. Europe Standard Time").
CLDR's windowsZones.xml maps each to a zone of the time-zone database
(territory 001, the zone's main one); the database gives that zone's
abbreviations. Only letter abbreviations are kept: for the others the
saver writes the offset ("+0530", "-03"), which is the database's own name
for them. The database name lets a TZ such as Europe/Berlin pick the
Windows zone.

usage: make-zone-names.py windowsZones.xml output.inc   (the XML may be
missing: the table is then empty)
"""
import datetime
import os
import sys
import xml.etree.ElementTree as ElementTree
import zoneinfo


def abbreviations(zone_name):
    """The standard and daylight abbreviations of the zone's rules of 2025."""
    zone = zoneinfo.ZoneInfo(zone_name)
    standard, daylight = None, ""
    for month in range(1, 13):
        moment = datetime.datetime(2025, month, 15, 12, tzinfo=datetime.timezone.utc).astimezone(zone)
        if moment.dst():
            daylight = moment.tzname()
        elif standard is None:
            standard = moment.tzname()
    return standard, daylight


def canonical_names():
    """The database's current name of each old one that CLDR still uses
    ("Asia/Calcutta" is now "Asia/Kolkata"), from the database's own links."""
    links = {}
    for folder in zoneinfo.TZPATH:
        source = os.path.join(folder, "tzdata.zi")
        if not os.path.exists(source):
            continue
        with open(source, encoding="utf-8") as data:
            for line in data:
                fields = line.split()
                if len(fields) == 3 and fields[0] == "L":
                    links[fields[2]] = fields[1]
        break
    return links


def lettered(name):
    return bool(name) and name[0].isalpha()


def main(source, output):
    rows = []
    current = canonical_names()
    if os.path.exists(source):
        for entry in ElementTree.parse(source).iter("mapZone"):
            if entry.get("territory") != "001":
                continue
            database = entry.get("type").split()[0]
            database = current.get(database, database)
            try:
                standard, daylight = abbreviations(database)
            except (zoneinfo.ZoneInfoNotFoundError, ValueError):
                continue
            if not lettered(standard) or (daylight and not lettered(daylight)):
                standard, daylight = "", ""
            rows.append((entry.get("other"), database, standard, daylight))
    rows.sort()
    with open(output, "w", encoding="ascii") as out:
        out.write("// Made by tools/windows-zones/make-zone-names.py from CLDR's windowsZones.xml\n")
        out.write("// and the time-zone database; do not edit.\n")
        for key, database, standard, daylight in rows:
            out.write('{L"%s", "%s", "%s", "%s"},\n' % (key, database, standard, daylight))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
