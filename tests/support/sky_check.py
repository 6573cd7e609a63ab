"""Holds one picture of the saver against the sky: where the picture shows
the day, and where it shows the Moon, compared with the Sun and the Moon
that PyEphem (Debian's python3-ephem) computes for the picture's instant.

    sky_check.py PICTURE.png --at 2026-06-21T12:00:00Z [options]

Only the picture is read, and what lumsnap reported of where it drew the
map, when the picture is lumsnap's; another program's map is found in the
picture (see map_place.py). The day side is told from the night side by its
colours, and the Moon by the icon's own colours. What is checked:

- at several latitudes, the share of the row that is lit, against the share
  of the day that the Sun stands above the horizon there (from its
  declination), allowing one degree of latitude either way;
- the middle of each lit span, against the sub-solar longitude;
- the Moon icon's centre, against the place of the map under the Moon;
- a line of text directly above the map, centred on it.

Options:
  --map-width W       the map's width when the screen is not at least
                      W / 2 + 40 taller than W / 2 (default: half the width)
  --map-facts J       J holds lumsnap's --json line for the picture: the map
                      is where it says
  --outlines-from P   picture P is the 16-colour picture of the same screen:
                      the map's place and its outlines are taken from it
                      (needed on monochrome screens, whose night side is as
                      black as the screen around the map and whose outlines
                      are drawn in the other colour of their side)
  --without-moon P    picture P is the same frame with the Moon turned off:
                      the Moon is where the two differ (needed on monochrome
                      screens)
  --no-moon           the Moon must not be on the map
  --slack-seconds S   the frame was drawn up to S seconds before --at

Exits 0 when the picture agrees with the sky, 1 with the reasons when it
does not, 77 when PyEphem is not installed.
"""

import argparse
import datetime
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_reader import read_png  # noqa: E402
import map_place  # noqa: E402

try:
    import ephem
except ImportError:
    ephem = None

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
TEXT_GREEN = (0, 255, 0)
# The 16-colour map: blue sea and yellow outlines by night, inverted by day.
VGA_NIGHT = {(0, 0, 255), (255, 255, 0)}
VGA_DAY = {(128, 128, 0), (0, 0, 128)}
VGA_OUTLINES = {(255, 255, 0), (0, 0, 128)}
# The Moon icon's colours on the colour and 16-colour maps.
MOON_COLOURS = {(0, 0, 0), (128, 128, 128), (192, 192, 192)}
MOON_COLOURS_VGA = MOON_COLOURS | {WHITE}

LATITUDES = (-60, -45, -30, -15, 0, 15, 30, 45, 60, -80, 80)
SHARE_TOLERANCE = 0.03
LONGITUDE_TOLERANCE = 1.5     # degrees
MOON_TOLERANCE = 3            # pixels


class Failures(list):
    def check(self, ok, message):
        if not ok:
            self.append(message)
        return ok


# ---- the sky ---------------------------------------------------------------

def sky_at(when):
    """Sub-solar and sub-lunar points and the Sun's declination, in degrees."""
    observer = ephem.Observer()
    observer.lon, observer.lat, observer.elevation = "0", "0", 0
    observer.pressure = 0
    observer.date = ephem.Date(when)
    sidereal = math.degrees(observer.sidereal_time())
    sun, moon = ephem.Sun(observer), ephem.Moon(observer)
    def east(ra):
        return signed(math.degrees(ra) - sidereal)
    return {
        "sun_longitude": east(sun.g_ra),
        "sun_declination": math.degrees(sun.g_dec),
        "moon_longitude": east(moon.g_ra),
        "moon_latitude": math.degrees(moon.g_dec),
    }


def moon_face_at(when):
    """The Moon's face at `when`: the position angle of its bright limb in
    degrees (from the disc's north point through the east, Meeus,
    Astronomical Algorithms, 48.5, from PyEphem's geocentric places of the
    Sun and the Moon) and the share of the disc that is lit."""
    date = ephem.Date(when)
    sun, moon = ephem.Sun(date), ephem.Moon(date)
    a0, d0, a, d = float(sun.g_ra), float(sun.g_dec), float(moon.g_ra), float(moon.g_dec)
    chi = math.atan2(math.cos(d0) * math.sin(a0 - a),
                     math.sin(d0) * math.cos(d) - math.cos(d0) * math.sin(d) * math.cos(a0 - a))
    return math.degrees(chi) % 360.0, moon.moon_phase


def limb_on_icon(limb_angle, south):
    """The direction on the screen, in degrees counter-clockwise from the
    right, in which a viewer sees the bright limb: with celestial north up
    and east on the left from the northern hemisphere, turned half round
    from the southern."""
    return (90.0 + limb_angle + (180.0 if south else 0.0)) % 360.0


def signed(angle):
    """An angle brought into [-180, 180)."""
    return (angle + 180.0) % 360.0 - 180.0


def lit_share(latitude, declination):
    """The share of a circle of latitude that the Sun lights."""
    product = -math.tan(math.radians(latitude)) * math.tan(math.radians(declination))
    return math.degrees(math.acos(max(-1.0, min(1.0, product)))) / 180.0


def share_range(latitude, declination):
    """The shares within a degree of latitude (a row or two of the map)."""
    shares = [lit_share(latitude + d / 8.0, declination) for d in range(-8, 9)]
    return min(shares) - SHARE_TOLERANCE, max(shares) + SHARE_TOLERANCE


# ---- the picture -----------------------------------------------------------

class MapView:
    """The map's box in the picture and how its colours read."""

    def __init__(self, picture, left, top, width, height):
        self.picture, self.left, self.top, self.width, self.height = picture, left, top, width, height
        self._colours = None

    def row(self, r):
        return self.picture.rows[self.top + r][self.left:self.left + self.width]

    def colours(self):
        if self._colours is None:
            self._colours = set()
            for r in range(self.height):
                self._colours.update(self.row(r))
        return self._colours


def find_map(picture, width):
    """(left, top, width, height) of the map of the given width found in the
    picture: width by width / 2 pixels, or one more each way where it is
    stretched."""
    height = width // 2
    box = map_place.find_map(picture.rows, [(width, height), (width + 1, height + 1)])
    if box is None:
        return None
    return box[0], box[1], box[2] - box[0], box[3] - box[1]


def day_scores(view):
    """A function from a colour to +1 (day), -1 (night) or 0 (cannot tell)."""
    colours = view.colours()
    if colours <= {BLACK, WHITE} | MOON_COLOURS:
        # Monochrome: the night side is black, the day side white; the
        # outlines are drawn in the other colour and count against the span.
        return lambda px: 1 if px == WHITE else (-1 if px == BLACK else 0)
    if colours & VGA_NIGHT and colours & VGA_DAY:
        return lambda px: 1 if px in VGA_DAY else (-1 if px in VGA_NIGHT else 0)
    # The colour map: every night colour is its day twin at half brightness.
    def half(px):
        return tuple(v // 2 for v in px)
    day = {c for c in colours if half(c) in colours and c not in MOON_COLOURS}
    night = {half(c) for c in day} - day
    day -= night
    return lambda px: 1 if px in day else (-1 if px in night else 0)


def lit_span(scores):
    """(start, length) of the lit span of a row: the circular run whose
    scores add up to the most. A whole lit row gives (0, len)."""
    n = len(scores)
    total = sum(scores)
    best, best_start, best_end = -1, 0, 0
    run, run_start = 0, 0
    for i, s in enumerate(scores):           # Kadane on the row
        if run <= 0:
            run, run_start = s, i
        else:
            run += s
        if run > best:
            best, best_start, best_end = run, run_start, i + 1
    worst, worst_start, worst_end = 1, 0, 0
    run, run_start = 0, 0
    for i, s in enumerate(scores):           # the least run: its complement wraps
        if run >= 0:
            run, run_start = s, i
        else:
            run += s
        if run < worst:
            worst, worst_start, worst_end = run, run_start, i + 1
    if total - worst > best and worst_end - worst_start < n:
        return worst_end % n, n - (worst_end - worst_start)
    if best <= 0:
        return 0, 0
    return best_start, best_end - best_start


def sample_row(latitude, height, hidden, top):
    """The map row for a latitude; when the Moon hides part of it, the
    nearest row above or below the icon (None when there is none)."""
    r = min(max(int((90 - latitude) * height / 180.0), 0), height - 1)
    if hidden is None:
        return r
    _, my, _, mh = hidden
    first, last = my - top - 2, my + mh - top + 1
    if r < first or r > last:
        return r
    nearest = first if r - first <= last - r else last
    return nearest if 0 <= nearest < height else None


def row_scores(view, score, r, outlines=None):
    """Each column's score in row r. On a monochrome map the outlines are
    drawn in the other colour of their side: where the 16-colour picture of
    the same screen has an outline, the reading is turned round."""
    scores = [score(px) for px in view.row(r)]
    if outlines is not None:
        scores = [-s if px in VGA_OUTLINES else s for s, px in zip(scores, outlines.row(r))]
    return scores


def find_moon(picture, view, without=None):
    """(x, y, width, height) of the Moon icon's visible box, or None."""
    if without is not None:
        points = [(x, y) for y in range(picture.height)
                  for x, (a, b) in enumerate(zip(picture.rows[y], without.rows[y])) if a != b]
    else:
        # Inside the map the icon's black shows; past the map's edges, where
        # the screen is black, only its greys (and white) do.
        colours = MOON_COLOURS_VGA if view.colours() & VGA_NIGHT else MOON_COLOURS
        def inside(x, y):
            return view.left <= x < view.left + view.width and view.top <= y < view.top + view.height
        points = [(x, y) for y in range(max(0, view.top - 20), min(picture.height, view.top + view.height + 20))
                  for x in range(max(0, view.left - 20), min(picture.width, view.left + view.width + 20))
                  if picture.rows[y][x] in colours and (inside(x, y) or picture.rows[y][x] != BLACK)]
        points = densest_square(points, 32)
    if len(points) < 30:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def densest_square(points, size):
    """The points inside the size by size square that holds the most."""
    if not points:
        return []
    cells = {}
    for p in points:
        cells.setdefault((p[0] // 8, p[1] // 8), []).append(p)
    best = []
    for (cx, cy) in cells:
        inside = [p for dx in range(-size // 8, size // 8 + 1) for dy in range(-size // 8, size // 8 + 1)
                  for p in cells.get((cx + dx, cy + dy), [])]
        ox, oy = cx * 8, cy * 8
        chosen = [p for p in inside if ox - size // 2 <= p[0] < ox + size // 2 + 8
                  and oy - size // 2 <= p[1] < oy + size // 2 + 8]
        if len(chosen) > len(best):
            best = chosen
    return best


def text_ink(picture, view):
    """(left, top, right, bottom) of the ink of the line above the map."""
    colours = {TEXT_GREEN} if view.colours() - {BLACK, WHITE} else {WHITE}
    box = None
    for y in range(max(0, view.top - 40), view.top):
        for x, px in enumerate(picture.rows[y]):
            if px in colours:
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


# ---- the check -------------------------------------------------------------

def check_picture(picture, when, map_width=None, outlines_from=None, without_moon=None,
                  moon_expected=True, slack_seconds=0, map_box=None):
    """The reasons why the picture disagrees with the sky at `when` (a
    datetime in UTC); empty when it agrees. `map_box` is the map's box as
    lumsnap reported it, for lumsnap's pictures."""
    failures = Failures()
    width = map_width or picture.width // 2
    if map_width is None and picture.height - width // 2 < 40:
        return ["the screen is too low to know the map's width; give --map-width"]
    if map_box is not None:
        found = map_box[0], map_box[1], map_box[2] - map_box[0], map_box[3] - map_box[1]
    else:
        found = find_map(outlines_from or picture, width)
    if found is None:
        return ["no map on the screen"]
    left, top, w, h = found
    if not failures.check(abs(w - width) <= 1 and abs(h - width // 2) <= 1,
                          "the map found is %d by %d at (%d, %d), not %d by %d" % (w, h, left, top, width, width // 2)):
        return failures
    view = MapView(picture, left, top, width, width // 2)
    base = MapView(without_moon, left, top, width, width // 2) if without_moon else view

    moon = find_moon(picture, view, without_moon)
    if not moon_expected:
        failures.check(moon is None, "a Moon is on the map at %s although it is turned off" % (moon,))

    # The sky over the instant, or over the span of seconds before it.
    skies = [sky_at(when - datetime.timedelta(seconds=s)) for s in sorted({0, slack_seconds})]
    sky = skies[0]
    score = day_scores(base)
    outlines = MapView(outlines_from, left, top, width, width // 2) if outlines_from else None
    hidden = moon if (moon and base is view) else None
    for latitude in LATITUDES:
        r = sample_row(latitude, width // 2, hidden, top)
        if r is None:
            continue
        row_latitude = 90.0 - (r + 0.5) * 180.0 / (width // 2)
        scores = row_scores(base, score, r, outlines)
        start, length = lit_span(scores)
        share = min(length, width) / float(width)
        low, high = share_range(row_latitude, sky["sun_declination"])
        failures.check(low <= share <= high,
                       "latitude %+.1f (row %d): %.3f of the row is lit, the Sun at declination %+.2f lights %.3f"
                       % (row_latitude, top + r, share, sky["sun_declination"],
                          lit_share(row_latitude, sky["sun_declination"])))
        if 0.15 < share < 0.95 and abs(row_latitude) <= 62:
            middle = signed((start + length / 2.0) * 360.0 / width - 180.0)
            off = min(abs(signed(middle - s["sun_longitude"])) for s in skies)
            failures.check(off <= LONGITUDE_TOLERANCE + 360.0 / width,
                           "latitude %+.1f (row %d): the day is centred on longitude %+.2f, the Sun stands over %+.2f"
                           % (row_latitude, top + r, middle, sky["sun_longitude"]))

    if moon_expected:
        if failures.check(moon is not None, "no Moon on the map"):
            check_moon(failures, moon, skies, left, top, width)

    ink = text_ink(picture, view)
    if failures.check(ink is not None, "no line of text above the map"):
        ink_left, ink_top, ink_right, ink_bottom = ink
        failures.check(top - 10 <= ink_bottom < top and ink_bottom - ink_top >= 5,
                       "the text above the map spans rows %d to %d, the map begins at row %d" % (ink_top, ink_bottom, top))
        centre = (ink_left + ink_right + 1) / 2.0
        failures.check(abs(centre - (left + width / 2.0)) <= 8 and ink_right - ink_left >= 100,
                       "the text above the map spans columns %d to %d, the map %d to %d"
                       % (ink_left, ink_right, left, left + width - 1))
    return failures


def check_moon(failures, moon, skies, left, top, width):
    mx, my, mw, mh = moon
    height = width // 2
    wanted = []
    for sky in skies:
        v = (sky["moon_longitude"] + 180.0) % 360.0
        wanted.append((left + (width + 1) * v / 360.0,
                       top + (height + 1) * (90.0 - sky["moon_latitude"]) / 180.0))
    if mw >= 24 and mh >= 22:
        centre = (mx + mw / 2.0, my + mh / 2.0)
        off = min(math.hypot(centre[0] - wx, centre[1] - wy) for wx, wy in wanted)
        failures.check(off <= MOON_TOLERANCE,
                       "the Moon's centre is at (%.1f, %.1f), the Moon stands over (%.1f, %.1f): %.1f pixels off"
                       % (centre[0], centre[1], wanted[0][0], wanted[0][1], off))
    else:
        # Part of the disc is the colour of the ground under it: the place
        # under the Moon lies inside what shows of it, or next to it.
        inside = any(mx - MOON_TOLERANCE <= wx <= mx + mw + MOON_TOLERANCE and
                     my - MOON_TOLERANCE <= wy <= my + mh + MOON_TOLERANCE for wx, wy in wanted)
        failures.check(inside and mw <= 30 and mh <= 30,
                       "the Moon shows at %d..%d, %d..%d; the Moon stands over (%.1f, %.1f)"
                       % (mx, mx + mw - 1, my, my + mh - 1, wanted[0][0], wanted[0][1]))


def parse_instant(text):
    return datetime.datetime.strptime(text.rstrip("Zz"), "%Y-%m-%dT%H:%M:%S").replace(tzinfo=None)


def main(argv):
    parser = argparse.ArgumentParser(description="Holds a picture of the saver against the sky.")
    parser.add_argument("picture")
    parser.add_argument("--at", required=True)
    parser.add_argument("--map-width", type=int)
    parser.add_argument("--map-facts")
    parser.add_argument("--outlines-from")
    parser.add_argument("--without-moon")
    parser.add_argument("--no-moon", action="store_true")
    parser.add_argument("--slack-seconds", type=int, default=0)
    args = parser.parse_args(argv)
    if ephem is None:
        print("PyEphem is not installed (Debian package python3-ephem); skipping")
        return 77
    failures = check_picture(read_png(args.picture), parse_instant(args.at), args.map_width,
                             read_png(args.outlines_from) if args.outlines_from else None,
                             read_png(args.without_moon) if args.without_moon else None,
                             not args.no_moon, args.slack_seconds,
                             map_place.reported_box(map_place.read_facts(args.map_facts)) if args.map_facts else None)
    for failure in failures:
        print("%s: %s" % (args.picture, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
