#!/usr/bin/env python3
"""The place each zone of the time-zone database is named for, for the
Windows build: a C++ table of database names with their latitude and
longitude in degrees, from the database's zone1970.tab (and zone.tab for
the zones it lists apart), every link of the database (tzdata.zi's "L"
lines, or the backward file's "Link" lines) taking the place of the zone
it leads to. The saver finds its Windows zone's database zone through
CLDR's table (make-zone-names.py) and its place here.

A line that is not a row of the table (a comment, too few fields, bad
coordinates) is skipped, as the Linux build skips it.

usage: make-zone-places.py output.inc [zoneinfo folder]   (a folder without
the tables gives an empty table: every zone is then without a place)
"""
import os
import re
import sys
import zoneinfo

COORDINATES = re.compile(r"^([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$")


def degrees(sign, whole, minutes, seconds, limit):
    minutes, seconds = int(minutes), int(seconds or 0)
    if minutes >= 60 or seconds >= 60:
        return None
    value = int(whole) + minutes / 60.0 + seconds / 3600.0
    if value > limit:
        return None
    return -value if sign == "-" else value


def parse_coordinates(text):
    """(latitude, longitude) of +-DDMM[SS]+-DDDMM[SS], or None."""
    m = COORDINATES.match(text)
    if m is None or (m.group(4) is None) != (m.group(8) is None):
        return None
    latitude = degrees(m.group(1), m.group(2), m.group(3), m.group(4), 90)
    longitude = degrees(m.group(5), m.group(6), m.group(7), m.group(8), 180)
    if latitude is None or longitude is None:
        return None
    return latitude, longitude


def table_places(path):
    places = {}
    if not os.path.exists(path):
        return places
    with open(path, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) < 3 or fields[2] in places:
                continue
            place = parse_coordinates(fields[1])
            if place is not None:
                places[fields[2]] = place
    return places


def links_of(folder):
    links = {}
    for name, tag in (("tzdata.zi", "L"), ("backward", "Link")):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as data:
            for line in data:
                fields = line.split()
                if len(fields) >= 3 and fields[0] == tag:
                    links.setdefault(fields[2], fields[1])
    return links


def places_of(folder):
    places = table_places(os.path.join(folder, "zone1970.tab"))
    for name, place in table_places(os.path.join(folder, "zone.tab")).items():
        places.setdefault(name, place)
    links = links_of(folder)
    for name in links:
        target, hops = name, 0
        while target not in places and target in links and hops < 8:
            target, hops = links[target], hops + 1
        if name not in places and target in places:
            places[name] = places[target]
    return places


def main(output, folder=None):
    if folder is None:
        folder = next((f for f in zoneinfo.TZPATH if os.path.exists(os.path.join(f, "zone1970.tab"))), "")
    places = places_of(folder) if folder else {}
    with open(output, "w", encoding="ascii") as out:
        out.write("// Made by tools/windows-zones/make-zone-places.py from the time-zone database's\n")
        out.write("// zone1970.tab, zone.tab and links; do not edit.\n")
        for name in sorted(places):
            latitude, longitude = places[name]
            out.write('{"%s", %.6f, %.6f},\n' % (name, latitude, longitude))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
