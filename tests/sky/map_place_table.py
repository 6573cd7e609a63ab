"""The map finder against what lumsnap says: at each instant of the faked
clock's table (the Moon at each edge of the map, new and full, a minute's
last second, the changes of daylight time), on the preview's screen and
two full screens, at the depths whose night side is not black, the box
that map_place.find_map finds in lumsnap's picture is the box lumsnap
reports, and sky_check's search over both sizes a map can have finds it
too. A box of the wrong size is not taken for the whole map, and a screen
without a map has none.

    map_place_table.py LUMSNAP INSTANTS_TABLE
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import map_place  # noqa: E402
import sky_check  # noqa: E402
from png_reader import Picture, read_png  # noqa: E402

SCREENS = ("200x150", "1024x768", "1240x720")
DEPTHS = (4, 8, 32)


def instants(table):
    """(name, instant) of each row; a row with a shot second is taken at
    that second of its minute."""
    rows = []
    with open(table, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, at, second, _zone = line.split()
            if second != "-":
                at = "%s%02d%s" % (at[:17], int(second), at[19:])
            rows.append((name, at))
    return rows


def draw(lumsnap, folder, at, screen, depth, seed):
    path = os.path.join(folder, "%s-%s-%d.png" % (at.replace(":", ""), screen, depth))
    out = subprocess.run([lumsnap, "--at", at, "--size", screen, "--depth", str(depth), "--seed", str(seed),
                          "--out", path, "--json"], check=True, stdout=subprocess.PIPE, text=True,
                         env=dict(os.environ, TZ="UTC0")).stdout
    facts = json.loads(out.splitlines()[0])
    return read_png(path), facts


def check(case, picture, facts):
    failures = []
    want = map_place.reported_box(facts)
    size = map_place.box_size(want)
    found = map_place.find_map(picture.rows, [size])
    if found != want:
        failures.append("%s: the finder found %s, lumsnap drew the map at %s" % (case, found, want))
    elif not map_place.is_whole_map(picture.rows, found):
        failures.append("%s: the map at %s is not taken for a whole map: edges %s"
                        % (case, found, map_place.edges_of(picture.rows, found)))
    width = facts["placement"]["right"] - facts["placement"]["left"]
    box = sky_check.find_map(picture, width)
    if box is None or (box[0], box[1], box[0] + box[2], box[1] + box[3]) != want:
        failures.append("%s: the search over both sizes found %s, lumsnap drew the map at %s" % (case, box, want))
    larger = map_place.find_map(picture.rows, [(size[0] + 8, size[1] + 4)])
    if larger is not None and map_place.is_whole_map(picture.rows, larger):
        failures.append("%s: a box of %s, larger than the map, was taken for the whole map" % (case, larger))
    return failures


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    lumsnap, table = argv
    failures, cases = [], 0
    with tempfile.TemporaryDirectory() as folder:
        for seed, (name, at) in enumerate(instants(table)):
            for screen in SCREENS:
                for depth in DEPTHS:
                    picture, facts = draw(lumsnap, folder, at, screen, depth, seed * 7 + depth)
                    failures += check("%s (%s), %s, %d bits" % (name, at, screen, depth), picture, facts)
                    cases += 1
        black = Picture(200, 150, [[(0, 0, 0)] * 200 for _ in range(150)])
        if map_place.find_map(black.rows, [(101, 51)]) is not None:
            failures.append("a black screen was found to hold a map")
    for failure in failures:
        print("FAIL " + failure)
    print("%d pictures: %d failures" % (cases, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
