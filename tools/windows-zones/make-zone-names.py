#!/usr/bin/env python3
"""Every database zone name that CLDR maps to a Windows zone, with that
name's own abbreviations: a C++ table for the Windows build.

Windows names its zones by long names only ("W. Europe Standard Time").
CLDR's windowsZones.xml lists, for each Windows zone, the zones of the
time-zone database that keep its rules, territory by territory
(Europe/Berlin for Germany, Europe/Madrid for Spain, ...; territory 001
names the zone's main one). Each listed name becomes a row, so that a TZ
such as Europe/Madrid picks the Windows zone, and names the zone by its own
abbreviations: Europe/Dublin and Europe/Lisbon share London's Windows zone,
but their summer is IST and WEST, not BST. The main zone's row also names
the Windows zone of the computer's settings, which Windows gives by its
long name alone. A name that the database has since renamed (Asia/Calcutta
is now Asia/Kolkata) is listed under both.

Only letter abbreviations are kept: for the others the saver writes the
offset ("+0530", "-03"), which is the database's own name for them.

usage: make-zone-names.py windowsZones.xml output.inc   (the XML may be
missing: the table is then empty)
"""
import datetime
import os
import sys
import xml.etree.ElementTree as ElementTree
import zoneinfo

# The year whose rules give the abbreviations, fixed so that the table does
# not depend on when it is made.
RULES_YEAR = 2025


def abbreviations(zone_name):
    """The standard and daylight abbreviations of the zone in RULES_YEAR:
    standard time is the smaller offset from UTC, daylight time the larger
    one (whatever the database calls them: Dublin's winter is its
    "daylight" time there, but Windows and the saver call it standard)."""
    zone = zoneinfo.ZoneInfo(zone_name)
    seen = {}
    start = datetime.datetime(RULES_YEAR, 1, 1, 12, tzinfo=datetime.timezone.utc)
    for day in range(0, 365):
        moment = (start + datetime.timedelta(days=day)).astimezone(zone)
        seen.setdefault(moment.utcoffset(), moment.tzname())
    offsets = sorted(seen)
    standard = seen[offsets[0]]
    daylight = seen[offsets[-1]] if len(offsets) > 1 else ""
    return standard, daylight


def current_names():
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


def letters_of(database):
    """The abbreviations the saver shows for the zone, "" for an offset."""
    try:
        standard, daylight = abbreviations(database)
    except (zoneinfo.ZoneInfoNotFoundError, ValueError):
        return "", ""
    if not lettered(standard) or (daylight and not lettered(daylight)):
        return "", ""
    return standard, daylight


def rows_of(source):
    """(name, Windows zone, standard, daylight, main) for every name."""
    current = current_names()
    rows = {}
    for entry in ElementTree.parse(source).iter("mapZone"):
        key = entry.get("other")
        main = entry.get("territory") == "001"
        for listed in entry.get("type").split():
            now = current.get(listed, listed)
            standard, daylight = letters_of(now)
            for name in (listed, now):
                known = rows.get(name)
                if known is None or (main and not known[4]):
                    rows[name] = (name, key, standard, daylight, main and name == listed)
    return sorted(rows.values())


def main(source, output):
    rows = rows_of(source) if os.path.exists(source) else []
    with open(output, "w", encoding="ascii") as out:
        out.write("// Made by tools/windows-zones/make-zone-names.py from CLDR's windowsZones.xml\n")
        out.write("// and the time-zone database; do not edit.\n")
        for name, key, standard, daylight, main in rows:
            out.write('{"%s", L"%s", "%s", "%s", %s},\n' % (name, key, standard, daylight, "true" if main else "false"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
