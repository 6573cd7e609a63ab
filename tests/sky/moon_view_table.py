"""The Moon as the user sees it, held against PyEphem's Moon: lumsnap draws
the saver's frames through two lunations with MoonView set, and in each
picture the Moon icon's disc is read back: the share of its pixels that are
lit, and the direction from the disc's centre to its lit pixels' centre.

    moon_view_table.py LUMSNAP

- The southern view (MoonView=1) and the zone's view for Berlin (MoonView=2,
  the northern view) at 72 instants 0.82 days apart: the lit share within
  4 % of the illuminated fraction at every instant, and where the Moon is
  between a tenth and nine tenths lit (a thinner crescent is a pixel wide,
  a fuller Moon has no dark side to point away from), the direction within
  15 degrees of the bright limb as the view's hemisphere sees it, at 40
  instants or more.
- MoonView=2 with TZ=Australia/Sydney draws MoonView=1's picture; with
  Europe/Berlin the same Moon turned half round; with UTC (a zone without
  a place) Berlin's.
- MoonView=0 draws exactly the picture of no MoonView at all.
- On 1-, 4- and 8-bit screens the turned icon is the 32-bit one: lit
  where it is lit there (on monochrome, white where its colour is light).
- The check can fail: the southern pictures held against the northern
  view are refused.

The saver's own icon (MoonView=0) is measured too and its worst angle
printed: its lit side is always due east or west.

Exits 0 when every picture agrees, 1 otherwise, 77 without PyEphem.
"""

import datetime
import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import sky_check  # noqa: E402
from png_reader import read_png  # noqa: E402

START = datetime.datetime(2026, 3, 2, 5, 17)
STEP_SECONDS = 70907          # 0.82 days: 72 frames span two lunations
FRAMES = 72
SIZE = (800, 600)
SHARE_TOLERANCE = 0.04
ANGLE_TOLERANCE = 15.0
LEAST_ANGLE_CHECKS = 40

# The icon's mask, 4 bytes a row from the top: a 0 bit is the disc.
MASK = [
    "FFFFFFFF", "FFE007FF", "FF8001FF", "FF0000FF", "FC00003F", "FC00003F", "F800001F", "F000000F",
    "E000000F", "E0000007", "E0000007", "C0000003", "C0000003", "C0000003", "C0000003", "C0000003",
    "C0000003", "E0000007", "E0000007", "E0000007", "F000000F", "F000000F", "F800001F", "FC00003F",
    "FE00007F", "FF0000FF", "FFC003FF", "FFF01FFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF",
]
NORTH_DISC = [(x, y) for y in range(32) for x in range(32) if not (int(MASK[y], 16) >> (31 - x)) & 1]
# Seen from the south the icon is turned half round about the disc's centre.
SOUTH_DISC = [(31 - x, 28 - y) for x, y in NORTH_DISC]


def snap(lumsnap, folder, name, settings, zone, depth=32, start=START, frames=FRAMES, step=STEP_SECONDS, seed=7):
    """lumsnap's pictures and facts for one run."""
    windows = os.path.join(folder, name)
    os.makedirs(windows, exist_ok=True)
    with open(os.path.join(windows, "control.ini"), "w", newline="") as f:
        f.write("[Screen Saver.Lumaterra]\r\nStartupScreen=0\r\nShowMoon=1\r\n" + settings)
    env = dict(os.environ, TZ=zone, LUMATERRA_WINDOWS_DIR=windows)
    out = subprocess.run([lumsnap, "--at", start.strftime("%Y-%m-%dT%H:%M:%SZ"), "--size", "%dx%d" % SIZE,
                          "--depth", str(depth), "--seed", str(seed), "--frames", str(frames), "--every", str(step),
                          "--out", os.path.join(windows, "f-%03d.png"), "--json"],
                         env=env, check=True, stdout=subprocess.PIPE, text=True, timeout=240).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def icon_block(picture, facts):
    """The icon's 32 by 32 pixels as drawn, None where off the screen."""
    x0, y0 = facts["moon"]["x"], facts["moon"]["y"]
    return [[picture.rows[y0 + y][x0 + x] if 0 <= x0 + x < picture.width and 0 <= y0 + y < picture.height else None
             for x in range(32)] for y in range(32)]


def lit_disc(block, disc):
    """(lit share, direction in degrees) of the disc in the icon's pixels,
    or None when part of it is off the screen."""
    if any(block[y][x] is None for x, y in disc):
        return None
    lit = [(x, y) for x, y in disc if block[y][x] != sky_check.BLACK]
    cx = sum(x for x, _ in disc) / float(len(disc))
    cy = sum(y for _, y in disc) / float(len(disc))
    if not lit:
        return 0.0, None
    lx = sum(x for x, _ in lit) / float(len(lit))
    ly = sum(y for _, y in lit) / float(len(lit))
    return len(lit) / float(len(disc)), math.degrees(math.atan2(-(ly - cy), lx - cx))


def parse_utc(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ")


def hold_view(frames, disc, south, label):
    """(failures, worst angle, worst share difference, angle checks) of one
    run's pictures against the sky seen from the view's hemisphere."""
    failures, worst_angle, worst_share, checks = [], 0.0, 0.0, 0
    for facts in frames:
        measured = lit_disc(icon_block(read_png(facts["path"]), facts), disc)
        if measured is None:
            continue
        when = parse_utc(facts["map_utc"])
        limb, fraction = sky_check.moon_face_at(when)
        share, direction = measured
        worst_share = max(worst_share, abs(share - fraction))
        if abs(share - fraction) > SHARE_TOLERANCE:
            failures.append("%s %s: %.3f of the disc is lit, PyEphem lights %.3f"
                            % (label, facts["map_utc"], share, fraction))
        if not 0.1 <= fraction <= 0.9:
            continue
        checks += 1
        wanted = sky_check.limb_on_icon(limb, south)
        off = abs(sky_check.signed(direction - wanted)) if direction is not None else 180.0
        worst_angle = max(worst_angle, off)
        if off > ANGLE_TOLERANCE:
            failures.append("%s %s: the lit side faces %.1f degrees, the bright limb (position angle %.1f) %.1f: "
                            "%.1f off" % (label, facts["map_utc"], direction, limb, wanted, off))
    if checks < LEAST_ANGLE_CHECKS:
        failures.append("%s: only %d instants with the icon on the screen and a side to point at" % (label, checks))
    return failures, worst_angle, worst_share, checks


def same_pictures(a, b):
    return all(read_png(x["path"]).rows == read_png(y["path"]).rows for x, y in zip(a, b))


def turned_icons_match(north, south):
    """Whether each northern icon is the southern one turned half round."""
    for n, s in zip(north, south):
        nb, sb = icon_block(read_png(n["path"]), n), icon_block(read_png(s["path"]), s)
        if any(nb[y][x] != sb[28 - y][31 - x] for x, y in NORTH_DISC if nb[y][x] is not None):
            return False
    return True


def depth_matches(deep, shallow, depth, disc):
    """Whether the shallow picture's icon is lit where the 32-bit one is."""
    db, sb = icon_block(read_png(deep["path"]), deep), icon_block(read_png(shallow["path"]), shallow)
    for x, y in disc:
        if db[y][x] is None:
            continue
        r, g, b = db[y][x]
        if depth == 1:
            wanted = sky_check.WHITE if r * 30 + g * 59 + b * 11 >= 12800 else sky_check.BLACK
            if sb[y][x] != wanted:
                return False
        elif (sb[y][x] == sky_check.BLACK) != (db[y][x] == sky_check.BLACK):
            return False
    return True


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    if sky_check.ephem is None:
        print("PyEphem is not installed (Debian package python3-ephem); skipping")
        return 77
    lumsnap = argv[0]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        south = snap(lumsnap, folder, "south", "MoonView=1\r\n", "Europe/Berlin")
        north = snap(lumsnap, folder, "zone-berlin", "MoonView=2\r\n", "Europe/Berlin")
        for frames, disc, is_south, label in ((south, SOUTH_DISC, True, "MoonView=1"),
                                             (north, NORTH_DISC, False, "MoonView=2 TZ=Europe/Berlin")):
            found, angle, share, checks = hold_view(frames, disc, is_south, label)
            failures += found
            print("%s: %d directions, worst %.1f degrees; worst lit share %.3f" % (label, checks, angle, share))
            views = {f["moon"]["view"] for f in frames}
            if views != {"south" if is_south else "north"}:
                failures.append("%s: lumsnap says the Moon was drawn for %s" % (label, sorted(views)))
        refused, _, _, _ = hold_view(south, SOUTH_DISC, False, "southern pictures as the north")
        if not refused:
            failures.append("the southern pictures passed as the northern view")

        classic = snap(lumsnap, folder, "classic", "MoonView=0\r\n", "Europe/Berlin")
        _, angle, share, checks = hold_view(classic, NORTH_DISC, False, "MoonView=0")
        print("MoonView=0 (the saver's own icon): %d directions, worst %.1f degrees; worst lit share %.3f"
              % (checks, angle, share))

        few = dict(frames=6, step=9 * 86400 + 3600)
        sydney = snap(lumsnap, folder, "zone-sydney", "MoonView=2\r\n", "Australia/Sydney", **few)
        southern = snap(lumsnap, folder, "south-sydney", "MoonView=1\r\n", "Australia/Sydney", **few)
        if not same_pictures(sydney, southern):
            failures.append("MoonView=2 with TZ=Australia/Sydney does not draw MoonView=1's pictures")
        berlin = snap(lumsnap, folder, "zone-berlin-few", "MoonView=2\r\n", "Europe/Berlin", **few)
        southern_berlin = snap(lumsnap, folder, "south-berlin-few", "MoonView=1\r\n", "Europe/Berlin", **few)
        if not turned_icons_match(berlin, southern_berlin):
            failures.append("MoonView=2 with TZ=Europe/Berlin is not MoonView=1's Moon turned half round")
        utc = snap(lumsnap, folder, "zone-utc", "MoonView=2\r\n", "UTC", **few)
        if not turned_icons_match(utc, southern_berlin):
            failures.append("MoonView=2 with TZ=UTC (no place) is not the northern view")
        plain = snap(lumsnap, folder, "plain", "", "Europe/Berlin", **few)
        zero = snap(lumsnap, folder, "zero", "MoonView=0\r\n", "Europe/Berlin", **few)
        if not same_pictures(plain, zero):
            failures.append("MoonView=0 changes the saver's pictures")
        for depth in (1, 4, 8):
            shallow = snap(lumsnap, folder, "south-%d" % depth, "MoonView=1\r\n", "Europe/Berlin", depth=depth, **few)
            if not all(depth_matches(d, s, depth, SOUTH_DISC) for d, s in zip(southern_berlin, shallow)):
                failures.append("the southern icon at %d bits is not the 32-bit one" % depth)
    for failure in failures:
        print("FAIL " + failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
