"""The user's place in lumsnap's pictures: its mark on the map and its day
line under the map, read from the pictures.

    my_place_picture.py LUMSNAP FONT

FONT is the screen's system font (platform/resources/fonts/system.fnt),
with which the check draws the line that lumsnap reports, glyph by glyph,
to hold it against the picture.

On screens from 320 by 200 to 1920 by 1080, at every depth, with the map
at its highest and its lowest place on the screen and in between:
- the mark (a 9 by 9 ring of the text line's colour round a dot, each
  edged in black) stands centred within a pixel of the place's pixel on the
  shading's grid (map_grid.py): column trunc(columns * (longitude + 180) /
  360), row trunc(rows * (90 - latitude) / 180);
- the line under the map is whole: each pixel of the box it is drawn in
  that is on the screen is the text line's colour where the line's glyphs
  are and black elsewhere, every glyph lies on the screen, and the box
  starts right under the map;
- with MyPlace off, and with MyPlace on but no place (a zone that names
  none and no degrees in control.ini), every picture is the picture
  without the option.
The check must also be able to fail: a mark three pixels off, a line with
a glyph's pixel gone, and a line cut by the screen's edge must be refused.

Exits 0 when every picture agrees, 1 otherwise.
"""

import json
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import map_grid  # noqa: E402
from png_reader import Picture, read_png  # noqa: E402

DEPTHS = (1, 4, 8, 32)
SIZES = ("320x200", "640x480", "1024x768", "1920x1080")
SEEDS_TRIED = 100
BLACK = (0, 0, 0)

# (name, latitude, longitude, TZ, instant, [intl] of win.ini): the longest
# lines of the 12-hour clock, the short polar ones, places near the map's
# edges.
PLACES = [
    ("Helsinki, white night", 60.1699, 24.9384, "Europe/Helsinki", "2027-06-21T09:00:00Z", {}),
    ("Berlin", 52.52, 13.405, "Europe/Berlin", "2027-01-02T12:00:00Z", {}),
    ("McMurdo, polar day", -77.846, 166.676, "Antarctica/McMurdo", "2026-12-21T00:00:00Z", {"iTime": "1"}),
    ("Chatham Islands", -43.9535, -176.5597, "Pacific/Chatham", "2028-09-24T00:00:00Z", {}),
    ("Quito", -0.2299, -78.5249, "America/Guayaquil", "2027-01-02T17:00:00Z", {"iTime": "1", "sTime": "."}),
    ("Tromso, polar night", 69.6492, 18.9553, "Europe/Oslo", "2026-12-15T11:00:00Z", {}),
    ("Honolulu", 21.3069, -157.8583, "Pacific/Honolulu", "2050-08-08T22:00:00Z", {}),
    ("Ushuaia", -54.8019, -68.303, "America/Argentina/Ushuaia", "2027-12-21T15:00:00Z", {}),
]

# The mark, centre at row 4, column 4: G the text line's colour, B black,
# blank the map.
MARK = [
    "  BBBBB  ",
    " BGGGGGB ",
    "BGBBBBBGB",
    "BGBGGGBGB",
    "BGBGGGBGB",
    "BGBGGGBGB",
    "BGBBBBBGB",
    " BGGGGGB ",
    "  BBBBB  ",
]


class Font:
    """A Windows 2.0 .FNT raster font: each glyph's width and its pixels."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.height = struct.unpack_from("<H", data, 88)[0]
        first, last, default = data[95], data[96], data[97]
        self.glyphs = {}
        for code in range(first, last + 1):
            width, offset = struct.unpack_from("<HH", data, 118 + 4 * (code - first))
            pixels = set()
            for x in range(width):
                stripe = offset + (x // 8) * self.height
                for y in range(self.height):
                    if data[stripe + y] >> (7 - x % 8) & 1:
                        pixels.add((x, y))
            self.glyphs[chr(code)] = (width, pixels)
        self.default = chr(first + default)

    def draw(self, text):
        """The text's width and its lit pixels, from its top-left corner."""
        x, lit = 0, set()
        for ch in text:
            width, pixels = self.glyphs.get(ch, self.glyphs[self.default])
            lit.update((x + px, py) for px, py in pixels)
            x += width
        return x, lit


def write_settings(folder, control, intl):
    os.makedirs(folder, exist_ok=True)
    if control is not None:
        with open(os.path.join(folder, "control.ini"), "w", newline="") as f:
            f.write("[Screen Saver.Lumaterra]\r\n" + "".join("%s=%s\r\n" % kv for kv in control.items()))
    with open(os.path.join(folder, "win.ini"), "w", newline="") as f:
        f.write("[intl]\r\n" + "".join("%s=%s\r\n" % kv for kv in intl.items()))


def snap(lumsnap, folder, name, tz, at, size, depth, seed, control, intl=None):
    """lumsnap's picture and its facts, with the settings given (None: no
    control.ini)."""
    windows = os.path.join(folder, name)
    write_settings(windows, control, intl or {})
    path = os.path.join(windows, "%s-%d-%d.png" % (size, depth, seed))
    out = subprocess.run([lumsnap, "--at", at, "--size", size, "--depth", str(depth), "--seed", str(seed),
                          "--out", path, "--json"], env=dict(os.environ, TZ=tz, LUMATERRA_WINDOWS_DIR=windows),
                         check=True, stdout=subprocess.PIPE, text=True, timeout=60).stdout
    return read_png(path), json.loads(out.splitlines()[0])


def place_control(place):
    return {"MyPlace": "1", "PlaceLatitude": place[1], "PlaceLongitude": place[2]}


def place_pixel(facts, latitude, longitude):
    """The place's pixel on the shading's grid, from the frame's facts."""
    return map_grid.point_pixel(facts, latitude, longitude)


def text_colour(picture, facts, font):
    """The most common colour but black in the band of the text line above
    the map."""
    m = facts["map"]
    counts = {}
    for y in range(max(0, m["top"] - font.height), m["top"]):
        for x in range(picture.width):
            c = picture.pixel(x, y)
            if c != BLACK:
                counts[c] = counts.get(c, 0) + 1
    return max(counts, key=counts.get) if counts else None


def mark_at(picture, cx, cy, green):
    """Whether the mark stands centred on (cx, cy), as far as it is on the
    screen."""
    for row, cells in enumerate(MARK):
        for column, cell in enumerate(cells):
            x, y = cx - 4 + column, cy - 4 + row
            if cell == " " or not (0 <= x < picture.width and 0 <= y < picture.height):
                continue
            if picture.pixel(x, y) != (green if cell == "G" else BLACK):
                return False
    return True


def check_mark(picture, expected, green):
    """Failures of the mark near the expected pixel."""
    ex, ey = expected
    found = [(x, y) for y in range(ey - 3, ey + 4) for x in range(ex - 3, ex + 4) if mark_at(picture, x, y, green)]
    if not found:
        return ["no mark within three pixels of the place's pixel (%d, %d)" % expected]
    far = [(x, y) for x, y in found if abs(x - ex) > 1 or abs(y - ey) > 1]
    if far:
        return ["the mark stands at %s, the place's pixel is (%d, %d)" % (far[0], ex, ey)]
    return []


def check_line(picture, facts, font, green):
    """Failures of the line under the map: whole, on the screen, right
    under the map."""
    place, m = facts["my_place"], facts["map"]
    box = place["line_box"]
    failures = []
    if not place["line_drawn"]:
        return ["the line under the map was not drawn"]
    if box["top"] != m["bottom"]:
        failures.append("the line's box starts at row %d, the map ends at row %d" % (box["top"], m["bottom"]))
    width, lit = font.draw(place["line"])
    if width != box["right"] - box["left"]:
        failures.append("the line %r is %d pixels wide, its box %d" % (place["line"], width,
                                                                       box["right"] - box["left"]))
    outside = [(x + box["left"], y + box["top"]) for x, y in lit
               if not (0 <= x + box["left"] < picture.width and 0 <= y + box["top"] < picture.height)]
    if outside:
        failures.append("%d pixels of the line %r are off the %dx%d screen, the first at %s" %
                        (len(outside), place["line"], picture.width, picture.height, sorted(outside)[0]))
    wrong = []
    for y in range(box["top"], min(box["bottom"], picture.height)):
        for x in range(max(0, box["left"]), min(box["right"], picture.width)):
            want = green if (x - box["left"], y - box["top"]) in lit else BLACK
            if picture.pixel(x, y) != want:
                wrong.append((x, y))
    if wrong:
        failures.append("%d pixels of the line %r differ from its glyphs, the first at %s" %
                        (len(wrong), place["line"], wrong[0]))
    return failures


def check_picture(picture, facts, font, place):
    """Every failure of one picture with the place on, each naming it."""
    if not facts.get("my_place"):
        return ["no my_place in the report"]
    green = text_colour(picture, facts, font)
    if green is None:
        return ["no text line above the map"]
    expected = place_pixel(facts, place[1], place[2])
    failures = []
    reported = (facts["my_place"]["x"], facts["my_place"]["y"])
    if reported != expected:
        failures.append("the report puts the mark at %s, the place's pixel is %s" % (reported, expected))
    return failures + check_mark(picture, expected, green) + check_line(picture, facts, font, green)


def seeds_by_height(lumsnap, folder, size, place):
    """Seeds that put the map at its highest place, its lowest and one in
    between, with the place's line on."""
    tops = {}
    for seed in range(SEEDS_TRIED):
        _, facts = snap(lumsnap, folder, "seeds", place[3], place[4], size, 8, seed, place_control(place))
        tops.setdefault(facts["map"]["top"], seed)
    order = sorted(tops)
    return [tops[order[0]], tops[order[len(order) // 2]], tops[order[-1]]]


def check_places(lumsnap, folder, font):
    failures = []
    lowest = {}
    case = 0
    for size in SIZES:
        seeds = seeds_by_height(lumsnap, folder, size, PLACES[0])
        for seed in seeds:
            for depth in DEPTHS:
                place = PLACES[case % len(PLACES)]
                case += 1
                picture, facts = snap(lumsnap, folder, "place-%d" % case, place[3], place[4], size, depth, seed,
                                      place_control(place), place[5])
                for failure in check_picture(picture, facts, font, place):
                    failures.append("%s, %s, %d bits, seed %d: %s" % (place[0], size, depth, seed, failure))
                lowest[size] = max(lowest.get(size, 0), facts["map"]["bottom"])
    for size, bottom in lowest.items():
        height = int(size.split("x")[1])
        if bottom + font.height > height - 1:
            failures.append("%s: the map reached row %d, leaving no room for the line" % (size, bottom))
    return failures


def same_picture(a, b):
    return a.width == b.width and a.height == b.height and a.rows == b.rows


def check_unchanged(lumsnap, folder):
    """With the option off, or on without a place, the picture is the one
    without it."""
    failures = []
    at, tz = "2027-01-02T12:00:00Z", "CET-1CEST"
    settings = [("off", {"MyPlace": "0", "PlaceLatitude": "52.52", "PlaceLongitude": "13.405"}),
                ("on without a place", {"MyPlace": "1"})]
    for size in ("320x200", "1024x768"):
        for depth in DEPTHS:
            plain, plain_facts = snap(lumsnap, folder, "plain", tz, at, size, depth, 7, None)
            for name, control in settings:
                picture, facts = snap(lumsnap, folder, "unchanged-%s" % name.replace(" ", "-"), tz, at, size, depth,
                                      7, control)
                if not same_picture(plain, picture):
                    failures.append("%s, %d bits: the picture with MyPlace %s differs from the plain one" %
                                    (size, depth, name))
                if facts.get("map") != plain_facts.get("map"):
                    failures.append("%s, %d bits: MyPlace %s moved the map" % (size, depth, name))
    return failures


def check_refusals(lumsnap, folder, font):
    """The checks refuse pictures that are wrong the way a user would see."""
    failures = []
    place = PLACES[1]
    picture, facts = snap(lumsnap, folder, "refusals", place[3], place[4], "640x480", 32, 3, place_control(place))
    green = text_colour(picture, facts, font)
    ex, ey = place_pixel(facts, place[1], place[2])
    if not check_mark(picture, (ex + 3, ey), green):
        failures.append("a mark three pixels off passed the check")
    box = facts["my_place"]["line_box"]
    _, lit = font.draw(facts["my_place"]["line"])
    gx, gy = sorted(lit)[len(lit) // 2]
    rows = [list(row) for row in picture.rows]
    rows[gy + box["top"]][gx + box["left"]] = BLACK
    if not check_line(Picture(picture.width, picture.height, rows), facts, font, green):
        failures.append("a line with a glyph's pixel gone passed the check")
    cut = Picture(box["right"] - 20, picture.height, [row[:box["right"] - 20] for row in picture.rows])
    if not check_line(cut, facts, font, green):
        failures.append("a line cut by the screen's edge passed the check")
    return failures


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    lumsnap, font = argv[0], Font(argv[1])
    with tempfile.TemporaryDirectory() as folder:
        failures = check_places(lumsnap, folder, font)
        failures += check_unchanged(lumsnap, folder)
        failures += check_refusals(lumsnap, folder, font)
    for failure in failures:
        print("FAIL " + failure)
    print("%d sizes at %d depths with the map high, low and between, and the pictures without the option: "
          "%d failures" % (len(SIZES), len(DEPTHS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
