"""Whole pictures held against the sky: lumsnap, run as a user runs it, draws
the saver's first frame for instants across the year, in several time zones,
on screens of every depth, and each picture is held against the Sun and the
Moon of PyEphem (see sky_check.py).

    sky_table.py LUMSNAP

Every case is drawn at 1, 4, 8 and 32 bits per pixel. A monochrome picture
is read with the 16-colour picture of the same screen beside it (for the
map's place and its outlines) and with the same frame drawn with the Moon
turned off (for the Moon). The check must also be able to fail: a picture
mirrored left to right, and a colour picture said to be of an instant six
hours later, must each be refused.

Exits 0 when every picture agrees with the sky, 1 otherwise, 77 when PyEphem
is not installed.
"""

import datetime
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import map_place  # noqa: E402
import sky_check  # noqa: E402
from png_reader import Picture, read_png  # noqa: E402

DEPTHS = (1, 4, 8, 32)

# (instant of the first frame in UTC, TZ, screen, seed). Near both
# solstices and both equinoxes, and some other instants of other years,
# with the Moon in every quarter; zones east and west of Greenwich, with and
# without summer time in force, so that local time is never UTC by chance.
CASES = [
    ("2026-03-20T14:46:00Z", "EST5EDT", "800x600", 2),
    ("2026-06-21T08:25:00Z", "JST-9", "1024x768", 4),
    ("2026-09-23T00:06:00Z", "CET-1CEST", "800x600", 6),
    ("2026-12-21T20:50:00Z", "EST5EDT", "640x480", 8),
    ("2027-06-21T14:11:00Z", "UTC0", "800x600", 10),
    ("1987-11-03T03:17:00Z", "CET-1CEST", "1024x768", 12),
    ("2003-07-29T17:42:00Z", "PST8PDT", "800x600", 14),
    ("2041-02-14T22:05:00Z", "JST-9", "800x600", 16),
    ("2088-05-09T11:30:00Z", "EST5EDT", "640x480", 18),
    ("2013-12-24T06:58:00Z", "UTC0", "800x600", 20),
]


def draw(lumsnap, folder, case, depth, show_moon=True):
    """lumsnap's picture of the case at the depth, and its map's box as
    lumsnap reports it."""
    at, zone, size, seed = case
    windows = os.path.join(folder, "moon-off" if not show_moon else "defaults")
    os.makedirs(windows, exist_ok=True)
    if not show_moon:
        with open(os.path.join(windows, "control.ini"), "w", newline="") as f:
            f.write("[Screen Saver.Lumaterra]\r\nShowMoon=0\r\n")
    name = "%s-%s-%d%s.png" % (at[:16].replace(":", ""), zone, depth, "" if show_moon else "-moon-off")
    path = os.path.join(folder, name)
    env = dict(os.environ, TZ=zone, LUMATERRA_WINDOWS_DIR=windows)
    out = subprocess.run([lumsnap, "--at", at, "--size", size, "--depth", str(depth), "--seed", str(seed),
                          "--out", path, "--json"], env=env, check=True, stdout=subprocess.PIPE, text=True).stdout
    return read_png(path), map_place.reported_box(json.loads(out.splitlines()[0]))


def check_case(lumsnap, folder, case):
    """The failures of one case at every depth, each naming the case."""
    at, zone, size, seed = case
    when = sky_check.parse_instant(at)
    pictures = {depth: draw(lumsnap, folder, case, depth) for depth in DEPTHS}
    failures = []
    for depth in DEPTHS:
        picture, box = pictures[depth]
        extra = {"map_box": box}
        if depth == 1:
            extra.update(outlines_from=pictures[4][0],
                         without_moon=draw(lumsnap, folder, case, 1, show_moon=False)[0])
        for failure in sky_check.check_picture(picture, when, **extra):
            failures.append("%s TZ=%s %s seed %d, %d bits: %s" % (at, zone, size, seed, depth, failure))
    return failures


def mirrored(picture, box):
    """The picture mirrored left to right, and its map's box."""
    return (Picture(picture.width, picture.height, [list(reversed(row)) for row in picture.rows]),
            (picture.width - box[2], box[1], picture.width - box[0], box[3]))


def check_refusals(lumsnap, folder):
    """The check refuses pictures that are wrong the way a user would see."""
    failures = []
    case = CASES[0]
    when = sky_check.parse_instant(case[0])
    picture, box = draw(lumsnap, folder, case, 8)
    flipped, flipped_box = mirrored(picture, box)
    if not sky_check.check_picture(flipped, when, map_box=flipped_box):
        failures.append("a picture mirrored left to right passed the check (%s)" % case[0])
    if not sky_check.check_picture(picture, when + datetime.timedelta(hours=6), map_box=box):
        failures.append("a picture passed the check for an instant six hours later (%s)" % case[0])
    without, without_box = draw(lumsnap, folder, case, 8, show_moon=False)
    for failure in sky_check.check_picture(without, when, moon_expected=False, map_box=without_box):
        failures.append("%s with the Moon turned off: %s" % (case[0], failure))
    if not sky_check.check_picture(without, when, map_box=without_box):
        failures.append("a picture without the Moon passed the check that wants it (%s)" % case[0])
    return failures


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    if sky_check.ephem is None:
        print("PyEphem is not installed (Debian package python3-ephem); skipping")
        return 77
    lumsnap = argv[0]
    with tempfile.TemporaryDirectory() as folder:
        failures = [f for case in CASES for f in check_case(lumsnap, folder, case)]
        failures += check_refusals(lumsnap, folder)
    for failure in failures:
        print("FAIL " + failure)
    print("%d cases at %d depths: %d failures" % (len(CASES), len(DEPTHS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
