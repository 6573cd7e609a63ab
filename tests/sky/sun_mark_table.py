"""The Sun mark held against PyEphem's Sun: lumsnap draws the saver's first
frame with SunMark set at 20 instants (both solstices, both equinoxes and
others across the years), and the mark is found in each picture where it
differs from the same frame without it, by the mark's own shape (read from
the SUNMARK picture). Its centre must lie within one pixel of the map's
point under PyEphem's Sun, and the point lumsnap reports within 0.25
degrees of it. The place mark (MyPlace) put at the point lumsnap reports
for the Sun stands on the Sun mark's pixel, and at the map's corners (180
west and east, 90 north and south) on the grid's corner pixels: both marks
are placed on the shading's grid (map_grid.py).

    sun_mark_table.py LUMSNAP SUNMARK.BMP

Each instant is drawn at 32 bits and at one of 1, 4 and 8 bits, so that
every depth carries the mark. The check must also be able to fail: a
picture said to be of ten minutes later is refused.

Exits 0 when every picture agrees with the sky, 1 otherwise, 77 without
PyEphem.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import map_grid  # noqa: E402
import sky_check  # noqa: E402
from png_reader import read_png  # noqa: E402

PIXEL_TOLERANCE = 1.0
DEGREE_TOLERANCE = 0.25

# (instant, TZ, screen, seed)
CASES = [
    ("2026-03-20T14:46:00Z", "EST5EDT", "800x600", 2),
    ("2026-06-21T08:25:00Z", "JST-9", "1024x768", 4),
    ("2026-09-23T00:06:00Z", "CET-1CEST", "800x600", 6),
    ("2026-12-21T20:50:00Z", "EST5EDT", "640x480", 8),
    ("2027-06-21T14:11:00Z", "UTC0", "800x600", 10),
    ("2027-12-22T02:42:00Z", "Australia/Sydney", "1280x1024", 11),
    ("1987-11-03T03:17:00Z", "CET-1CEST", "1024x768", 12),
    ("2003-07-29T17:42:00Z", "PST8PDT", "800x600", 14),
    ("2041-02-14T22:05:00Z", "JST-9", "800x600", 16),
    ("2088-05-09T11:30:00Z", "EST5EDT", "640x480", 18),
    ("2013-12-24T06:58:00Z", "UTC0", "800x600", 20),
    ("1980-01-01T00:00:00Z", "UTC0", "1024x768", 22),
    ("1999-08-11T11:03:00Z", "Europe/Berlin", "800x600", 24),
    ("2024-04-08T18:17:00Z", "America/Chicago", "1024x768", 26),
    ("2030-10-31T23:59:00Z", "Pacific/Auckland", "800x600", 28),
    ("2050-03-20T09:19:00Z", "UTC0", "640x480", 30),
    ("2061-07-28T12:00:00Z", "Asia/Kolkata", "1920x1080", 32),
    ("2075-01-15T04:44:00Z", "America/Sao_Paulo", "800x600", 34),
    ("2099-12-31T12:00:00Z", "UTC0", "1024x768", 36),
    ("2019-09-06T16:31:00Z", "Africa/Nairobi", "800x600", 38),
    # The picture copied one to one (its grid its own 620 columns), and the
    # Sun just west of 180 east and just east of 180 west.
    ("2026-06-21T12:00:00Z", "UTC0", "1240x720", 40),
    ("2026-11-03T23:44:00Z", "Pacific/Auckland", "1240x720", 42),
    ("2027-02-11T00:14:00Z", "UTC0", "1024x768", 44),
]
# Places at the map's edges, the poles clamped to the grid's rows.
CORNERS = [(90.0, -180.0), (90.0, 180.0), (-90.0, -180.0), (-90.0, 180.0)]
OTHER_DEPTHS = (1, 4, 8)


def mark_shape(path):
    """The mark's opaque pixels (column, row) in its 32 by 32 picture: a
    4-bit bitmap file, rows bottom first, index 0 the transparent black."""
    with open(path, "rb") as f:
        data = f.read()
    pixels = 14 + 40 + 64
    shape = []
    for row in range(32):
        line = data[pixels + (31 - row) * 16:pixels + (32 - row) * 16]
        for column in range(32):
            index = (line[column // 2] >> (4 if column % 2 == 0 else 0)) & 15
            if index != 0:
                shape.append((column, row))
    return shape


def draw(lumsnap, folder, case, depth, mark, place=None):
    at, zone, size, seed = case
    name = ("mark" if mark else "plain") + ("-place" if place else "")
    windows = os.path.join(folder, name)
    os.makedirs(windows, exist_ok=True)
    with open(os.path.join(windows, "control.ini"), "w", newline="") as f:
        f.write("[Screen Saver.Lumaterra]\r\nShowMoon=0\r\nSunMark=%d\r\n" % (1 if mark else 0))
        if place:
            f.write("MyPlace=1\r\nPlaceLatitude=%.12f\r\nPlaceLongitude=%.12f\r\n" % place)
    path = os.path.join(folder, "%s-%d-%s.png" % (at[:16].replace(":", ""), depth, name))
    env = dict(os.environ, TZ=zone, LUMATERRA_WINDOWS_DIR=windows)
    out = subprocess.run([lumsnap, "--at", at, "--size", size, "--depth", str(depth), "--seed", str(seed),
                          "--out", path, "--json"], env=env, check=True, stdout=subprocess.PIPE, text=True,
                         timeout=60).stdout
    return read_png(path), json.loads(out.splitlines()[0])


def find_mark(with_mark, without, shape):
    """The mark's centre (x, y) on the screen where the two pictures differ,
    at the offset of the mark's shape that covers the differences best;
    None when they do not differ."""
    changed = {(x, y) for y in range(with_mark.height)
               for x, (a, b) in enumerate(zip(with_mark.rows[y], without.rows[y])) if a != b}
    if not changed:
        return None
    mx = int(sum(x for x, _ in changed) / len(changed)) - 15
    my = int(sum(y for _, y in changed) / len(changed)) - 15
    def score(ox, oy):
        covered = sum(1 for x, y in shape if (ox + x, oy + y) in changed)
        return 2 * covered - len(changed)
    ox, oy = max(((ox, oy) for ox in range(mx - 4, mx + 5) for oy in range(my - 4, my + 5)),
                 key=lambda o: score(*o))
    return ox + 15.5, oy + 15.5


def wanted_point(facts, sky):
    """The screen point over the sub-solar point, on the map lumsnap placed."""
    return map_grid.point_on_screen(facts, sky["sun_declination"], sky["sun_longitude"])


def check_places(lumsnap, folder, case, depth, facts, label):
    """The failures of the place mark put at the Sun's point and at the
    map's corners, in the frame that shows it (whose map leaves room for
    the place's line): it must stand on the Sun mark's pixel, and on the
    corner pixels of the grid."""
    sun = facts.get("sun_mark", {})
    if None in (sun.get("latitude"), sun.get("longitude")):
        return []
    places = [(sun["latitude"], sun["longitude"])]
    if depth == 32 or case[2] == "1240x720":
        places += CORNERS
    failures = []
    for place in places:
        _, placed = draw(lumsnap, folder, case, depth, True, place)
        mark, sun_mark = placed.get("my_place") or {}, placed.get("sun_mark", {})
        got = (mark.get("x"), mark.get("y"))
        if place in CORNERS:
            name, want = "(%g, %g)" % place, ("the grid's pixel", map_grid.point_pixel(placed, *place))
        else:
            name, want = "the Sun's point", ("the Sun mark's pixel", (sun_mark.get("x"), sun_mark.get("y")))
        if got != tuple(want[1]):
            failures.append("%s: the place mark at %s is on pixel %s, %s is %s"
                            % (label, name, got, want[0], tuple(want[1])))
    return failures


def check(case, depth, centre, facts, when):
    """The failures of one picture, its offset in pixels and how far the
    point lumsnap reports lies from PyEphem's, in degrees."""
    at = case[0]
    label = "%s TZ=%s %s, %d bits" % (at, case[1], case[2], depth)
    if centre is None:
        return ["%s: no Sun mark on the screen" % label], None, None
    sky = sky_check.sky_at(when)
    wx, wy = wanted_point(facts, sky)
    off = math.hypot(centre[0] - wx, centre[1] - wy)
    failures = []
    if off > PIXEL_TOLERANCE:
        failures.append("%s: the mark's centre is at (%.1f, %.1f), the Sun stands over (%.2f, %.2f): %.2f pixels off"
                        % (label, centre[0], centre[1], wx, wy, off))
    mark = facts.get("sun_mark", {})
    reported = (mark.get("latitude"), mark.get("longitude"))
    degrees = None
    if None not in reported:
        degrees = max(abs(reported[0] - sky["sun_declination"]), abs(sky_check.signed(reported[1] - sky["sun_longitude"])))
    if degrees is None or degrees > DEGREE_TOLERANCE:
        failures.append("%s: lumsnap puts the Sun over %s, PyEphem over (%.3f, %.3f)"
                        % (label, reported, sky["sun_declination"], sky["sun_longitude"]))
    if (mark.get("x"), mark.get("y")) != (int(centre[0]), int(centre[1])):
        failures.append("%s: lumsnap says the mark is centred on pixel (%s, %s), it is on (%d, %d)"
                        % (label, mark.get("x"), mark.get("y"), int(centre[0]), int(centre[1])))
    return failures, off, degrees


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    if sky_check.ephem is None:
        print("PyEphem is not installed (Debian package python3-ephem); skipping")
        return 77
    lumsnap, shape = argv[0], mark_shape(argv[1])
    failures, worst, worst_degrees = [], 0.0, 0.0
    with tempfile.TemporaryDirectory() as folder:
        for i, case in enumerate(CASES):
            when = sky_check.parse_instant(case[0])
            for depth in (32, OTHER_DEPTHS[i % 3]):
                picture, facts = draw(lumsnap, folder, case, depth, True)
                plain, _ = draw(lumsnap, folder, case, depth, False)
                centre = find_mark(picture, plain, shape)
                found, off, degrees = check(case, depth, centre, facts, when)
                failures += found
                failures += check_places(lumsnap, folder, case, depth, facts,
                                         "%s TZ=%s %s, %d bits" % (case[0], case[1], case[2], depth))
                worst = max(worst, off or 0.0)
                worst_degrees = max(worst_degrees, degrees or 0.0)
                if i == 0 and depth == 32:
                    later = when.replace(minute=when.minute + 10)
                    if not check(case, depth, centre, facts, later)[0]:
                        failures.append("%s: a picture passed for the instant ten minutes later" % case[0])
    for failure in failures:
        print("FAIL " + failure)
    print("%d instants: worst offset %.2f pixels, the reported point at worst %.4f degrees off; %d failures"
          % (len(CASES), worst, worst_degrees, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
