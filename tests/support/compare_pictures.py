#!/usr/bin/env python3
"""Compares what LUMSAVE.SCR showed under Wine (or lumsave drew on the
headless screen) with what lumsnap draws for the same instant and screen
size, and reports the share of matching pixels.

    compare_pictures.py WINE.png LUMSNAP.png LUMSNAP.json [MIN_SHARE [MEASURE [NAME=MIN ...]]]

The map stands at a random place on each screen (the seed is the tick
count at start): lumsnap reports its map's box, and the box of that size
that holds the most of the Wine picture's map is laid over it (see
map_place.py). Shares are given for the map,
the Moon's square, the text line's band and the whole screen so aligned.
Exits 1 when no map of lumsnap's map's size is found, when
MEASURE (default "map", the share of exactly matching pixels of the map)
is below MIN_SHARE (default 0.9), or when any further share NAME is below
its MIN (such as "moon square=0.85" or "text line extent=0.8").

Besides the shares of matching pixels: "day side", the share of the map's
pixels that both pictures show on the same side of the terminator (a
colour is of the day when its half-brightness twin is among the pictures'
colours, of the night when its double is); "text line extent", how
closely the columns that the green ink of the text line above the map
spans agree in the two pictures."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import map_place  # noqa: E402


def read_picture(path):
    """(width, height, bytes) of a picture as 8-bit RGB, through ImageMagick."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = []
    at = 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        if ppm[at:at + 1] == b"#":
            at = ppm.index(b"\n", at) + 1
            continue
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit RGB picture")
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[at + 1:at + 1 + width * height * 3]


class Picture:
    def __init__(self, path):
        self.width, self.height, self.rgb = read_picture(path)

    def pixel(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            return self.rgb[i:i + 3]
        return b"\0\0\0"

    def colour_rows(self):
        """The picture as rows of (r, g, b) tuples."""
        rgb, w = self.rgb, self.width
        return [[tuple(rgb[i:i + 3]) for i in range((y * w) * 3, (y * w + w) * 3, 3)] for y in range(self.height)]


def share(wine, snap, dx, dy, left, top, right, bottom, tolerance=0):
    """Share of lumsnap's pixels in the box that the Wine picture, shifted by
    (dx, dy), matches exactly (or within `tolerance` in every channel)."""
    total = matched = 0
    for y in range(max(top, 0), min(bottom, snap.height)):
        for x in range(max(left, 0), min(right, snap.width)):
            a = snap.pixel(x, y)
            b = wine.pixel(x + dx, y + dy)
            total += 1
            if a == b or (tolerance and all(abs(p - q) <= tolerance for p, q in zip(a, b))):
                matched += 1
    return matched / total if total else 0.0


def neighbour_share(wine, snap, dx, dy, left, top, right, bottom):
    """Share of the box's pixels that the Wine picture matches exactly at the
    same place or at one of its eight neighbours in lumsnap's: the mark of
    two stretches that pick neighbouring source pixels."""
    total = matched = 0
    for y in range(top, bottom):
        for x in range(left, right):
            b = wine.pixel(x + dx, y + dy)
            total += 1
            if any(snap.pixel(x + i, y + j) == b for j in (-1, 0, 1) for i in (-1, 0, 1)):
                matched += 1
    return matched / total if total else 0.0


def day_side_share(wine, snap, dx, dy, left, top, right, bottom):
    """Share of the box's pixels, of those whose side both pictures tell,
    that the two pictures show on the same side of the terminator."""
    colours = set()
    for y in range(top, bottom):
        for x in range(left, right):
            colours.add(bytes(snap.pixel(x, y)))
            colours.add(bytes(wine.pixel(x + dx, y + dy)))
    day = {c for c in colours if bytes(v // 2 for v in c) in colours and len(set(c)) > 1}
    night = {bytes(v // 2 for v in c) for c in day} - day
    def side(px):
        px = bytes(px)
        return 1 if px in day else (-1 if px in night else 0)
    total = matched = 0
    for y in range(top, bottom):
        for x in range(left, right):
            a, b = side(snap.pixel(x, y)), side(wine.pixel(x + dx, y + dy))
            if a and b:
                total += 1
                matched += a == b
    return matched / total if total else 0.0


def text_extent_share(wine, snap, dx, dy, left, top, right, bottom):
    """How closely the columns that the text line's green ink spans in the
    box agree: their overlap over their union. The two platforms' system
    fonts differ (Windows draws its own, bolder), so the letters are not
    compared, only that the line is there, as wide and as centred."""
    green = b"\0\xff\0"
    def extent(picture, shift_x, shift_y):
        xs = [x for y in range(max(top, 0), bottom) for x in range(max(left, 0), min(right, snap.width))
              if bytes(picture.pixel(x + shift_x, y + shift_y)) == green]
        return (min(xs), max(xs) + 1) if xs else None
    a, b = extent(snap, 0, 0), extent(wine, dx, dy)
    if a is None or b is None:
        return 0.0
    overlap = min(a[1], b[1]) - max(a[0], b[0])
    return max(overlap, 0) / (max(a[1], b[1]) - min(a[0], b[0]))


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    wine, snap = Picture(argv[1]), Picture(argv[2])
    facts = map_place.read_facts(argv[3])
    minimum = float(argv[4]) if len(argv) > 4 else 0.9
    measure = argv[5] if len(argv) > 5 else "map"

    if (wine.width, wine.height) != (snap.width, snap.height):
        print(f"screens differ: Wine {wine.width}x{wine.height}, lumsnap {snap.width}x{snap.height}")
        return 1
    snap_box = map_place.reported_box(facts)
    wine_rows = wine.colour_rows()
    found = map_place.find_map(wine_rows, [map_place.box_size(snap_box)])
    print(f"map: Wine {found}, lumsnap {snap_box}")
    if found is None or not map_place.is_whole_map(wine_rows, found):
        print(f"no map of {map_place.box_size(snap_box)} pixels on the Wine screen")
        return 1
    dx, dy = found[0] - snap_box[0], found[1] - snap_box[1]

    results = {
        "map": share(wine, snap, dx, dy, *snap_box),
        "map (within 8 per channel)": share(wine, snap, dx, dy, *snap_box, tolerance=8),
        "map (same or a neighbouring pixel)": neighbour_share(wine, snap, dx, dy, *snap_box),
    }
    if "moon" in facts:
        m = facts["moon"]
        moon = (m["x"], m["y"], m["x"] + 32, m["y"] + 32)
        results["moon square"] = share(wine, snap, dx, dy, *moon)
        # The map shows through the icon's corners, stretched as the map is.
        results["moon square (same or a neighbouring pixel)"] = neighbour_share(wine, snap, dx, dy, *moon)
    if "sun_mark" in facts:
        s = facts["sun_mark"]
        results["sun mark square"] = share(wine, snap, dx, dy, s["x"] - 15, s["y"] - 15, s["x"] + 17, s["y"] + 17)
    # The text line's band: the rows between the map and the line's height
    # above it, over the map's width.
    band = 20
    results["text line band"] = share(wine, snap, dx, dy, snap_box[0], snap_box[1] - band, snap_box[2], snap_box[1])
    # A line wider than the map reaches past both of its sides.
    results["text line extent"] = text_extent_share(wine, snap, dx, dy, snap_box[0] - 60, snap_box[1] - band,
                                                    snap_box[2] + 60, snap_box[1])
    results["day side"] = day_side_share(wine, snap, dx, dy, *snap_box)
    results["whole screen, aligned"] = share(wine, snap, dx, dy, 0, 0, snap.width, snap.height)
    for name, value in results.items():
        print(f"{name}: {100 * value:.2f}% of pixels match")
    print(f"lumsnap's text line: {facts.get('text_line', '')}")
    gates = [(measure, minimum)]
    for gate in argv[6:]:
        name, _, least = gate.rpartition("=")
        gates.append((name, float(least)))
    failed = False
    for name, least in gates:
        if name not in results:
            print(f"{name}: not measured")
            failed = True
        elif results[name] < least:
            print(f"{name}: below {100 * least:.0f}%")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
