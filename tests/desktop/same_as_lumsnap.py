"""Compares a screenshot of the saver with what lumsnap draws for the same
instant, screen size and depth: the map (with the Moon on it) pixel for
pixel, and the text line above it but for its seconds.

    same_as_lumsnap.py SHOT.png LUMSNAP --at 2026-06-21T12:00:00Z [--depth 8] [--slack 65]

The saver drew its last full frame at most --slack seconds before --at (the
time of the shot), at a second the test does not know, and seeded its
placement from its own tick count: so lumsnap draws the instants from --at
back, second by second, until one shows the same map, and the two maps are
laid over each other where each picture has its own. TZ, control.ini and
win.ini apply to lumsnap as they did to the saver.

Exits 0 when an instant matches, 1 with the reasons when none does.
"""

import argparse
import datetime
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from png_reader import read_png  # noqa: E402
from sky_check import parse_instant  # noqa: E402
import map_place  # noqa: E402

TEXT_BAND = 20       # rows above the map that the text line may use
TEXT_REACH = 60      # columns past each side of the map that it may reach
SECONDS_WIDTH = 24   # columns that the two digits of the seconds may take


def box_on_screen(shot, size):
    """(left, top, width, height) of the map of `size` on the screen."""
    found = map_place.find_map(shot.rows, [size])
    if found is None or not map_place.is_whole_map(shot.rows, found):
        raise SystemExit("no map of %dx%d pixels on the screen" % size)
    return found[0], found[1], size[0], size[1]


def differing(shot, snap, shot_box, snap_box, left, top, right, bottom):
    """The (x, y) in lumsnap's picture, within the box given relative to the
    map's corner, where the two pictures differ."""
    dx, dy = shot_box[0] - snap_box[0], shot_box[1] - snap_box[1]
    points = []
    for y in range(snap_box[1] + top, snap_box[1] + bottom):
        for x in range(snap_box[0] + left, snap_box[0] + right):
            inside = 0 <= x < snap.width and 0 <= y < snap.height
            there = 0 <= x + dx < shot.width and 0 <= y + dy < shot.height
            a = snap.rows[y][x] if inside else (0, 0, 0)
            b = shot.rows[y + dy][x + dx] if there else (0, 0, 0)
            if a != b:
                points.append((x, y))
    return points


def main(argv):
    parser = argparse.ArgumentParser(description="Compares a screenshot of the saver with lumsnap's picture.")
    parser.add_argument("shot")
    parser.add_argument("lumsnap")
    parser.add_argument("--at", required=True)
    parser.add_argument("--depth", default="8")
    parser.add_argument("--slack", type=int, default=65)
    args = parser.parse_args(argv)
    shot = read_png(args.shot)
    shot_box = None
    at = parse_instant(args.at)
    size = "%dx%d" % (shot.width, shot.height)
    with tempfile.TemporaryDirectory() as folder:
        drawn = {}

        def draw(seconds_before):
            """lumsnap's picture of that many seconds before, and its map's
            box; drawn once, as lumsnap draws an instant the same each time."""
            if seconds_before not in drawn:
                path = os.path.join(folder, "lumsnap-%d.png" % seconds_before)
                instant = (at - datetime.timedelta(seconds=seconds_before)).strftime("%Y-%m-%dT%H:%M:%SZ")
                out = subprocess.run([args.lumsnap, "--at", instant, "--size", size, "--depth", args.depth,
                                      "--out", path, "--json"], check=True, stdout=subprocess.PIPE, text=True).stdout
                box = map_place.reported_box(json.loads(out.splitlines()[0]))
                drawn[seconds_before] = (read_png(path), (box[0], box[1], box[2] - box[0], box[3] - box[1]))
            return drawn[seconds_before]

        # Every picture of the screen's size has a map of one size.
        shot_box = box_on_screen(shot, tuple(draw(0)[1][2:]))
        width, height = shot_box[2], shot_box[3]
        best = None
        for seconds in range(args.slack + 1):
            snap, snap_box = draw(seconds)
            points = differing(shot, snap, shot_box, snap_box, 0, 0, width, height)
            if best is None or len(points) < best[1]:
                best = (seconds, len(points))
            if not points:
                break
        if best[1]:
            print("no instant up to %d s before %s gives the map on the screen: at best %d of its %d pixels "
                  "differ (%d s before)" % (args.slack, args.at, best[1], width * height, best[0]))
            return 1
        print("the map is lumsnap's of %d s before %s, pixel for pixel" % (best[0], args.at))

        # The text line of the second of the shot, or of one a little before
        # (taking the shot takes a moment).
        reasons = []
        for seconds in range(4):
            snap, snap_box = draw(seconds)
            points = differing(shot, snap, shot_box, snap_box, -TEXT_REACH, -TEXT_BAND, width + TEXT_REACH, 0)
            columns = sorted({x for x, _ in points})
            if not columns or columns[-1] - columns[0] < SECONDS_WIDTH:
                print("the text line is lumsnap's of %d s before %s but for %d columns" % (seconds, args.at,
                                                                                         len(columns)))
                return 0
            reasons.append("%d s before: %d pixels differ in columns %d to %d"
                           % (seconds, len(points), columns[0], columns[-1]))
        print("the text line above the map differs from lumsnap's beyond its seconds: " + "; ".join(reasons))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
